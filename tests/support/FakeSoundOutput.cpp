/*
 * Pulls the mix on the calling thread, block by block, so a wait ends once enough frames are
 * pulled, with no real time spent.
 */
#include "support/FakeSoundOutput.h"

#include <algorithm>

void FakeSoundOutput::waitUntilHeard(const std::function<bool()>& playing, int limitMs) {
    // At 48000 frames a second, 500 ms would be 24000 frames.
    const qint64 limit = qint64(limitMs) * m_mixer.format().rate / 1000;
    for (qint64 pulled = 0; playing() && pulled < limit; pulled += m_block)
        pull(std::min(m_block, limit - pulled));
}

void FakeSoundOutput::pull(qint64 frames) {
    const size_t at = heard.size();
    heard.resize(at + size_t(frames * MixFormat::kChannels));
    m_mixer.mix(heard.data() + at, frames);
}
