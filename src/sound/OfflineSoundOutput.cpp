/*
 * Counts video frames and turns each into a span of the mix, appended to one buffer that take()
 * empties; waitUntilHeard() advances the same count.
 */
#include "sound/OfflineSoundOutput.h"

#include "sound/SoundEngine.h"

#include <algorithm>

OfflineSoundOutput::OfflineSoundOutput(SoundMixer& mixer, int framesPerSecond)
    : m_mixer(mixer), m_fps(std::clamp(framesPerSecond, 1, 240)) {}

qint64 OfflineSoundOutput::mixFrameAt(qint64 frame) const {
    // Multiplied before dividing: at 44100 Hz and 24 fps, frames 1 and 2 begin at 1837 and 3675,
    // so spans are 1837, then 1838.
    return frame * m_mixer.format().rate / m_fps;
}

void OfflineSoundOutput::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const qint64 end = mixFrameAt(m_frames + 1);
        const qint64 span = end - m_mixFrames;
        m_mixer.waitUntilMade(span, kMadeLimitMs);
        // An index, not a pointer, because the resize may move the buffer.
        const size_t at = m_kept.size();
        m_kept.resize(at + size_t(span * MixFormat::kChannels));
        m_mixer.mix(m_kept.data() + at, span);
        m_mixFrames = end;
        ++m_frames;
    }
}

std::vector<float> OfflineSoundOutput::take() {
    return std::exchange(m_kept, {});
}

void OfflineSoundOutput::setFrameHandler(std::function<void()> handler) {
    m_frameHandler = std::move(handler);
}

void OfflineSoundOutput::waitUntilHeard(const std::function<bool()>& playing, int limitMs) {
    // Rounded up: 1 ms at 30 fps allows one frame, zero or less allows none.
    const qint64 until = m_frames + (qint64(std::max(limitMs, 0)) * m_fps + 999) / 1000;
    while (playing() && m_frames < until) {
        const qint64 before = m_frames;
        if (m_frameHandler)
            m_frameHandler();
        if (m_frames == before)
            step(1);
    }
}
