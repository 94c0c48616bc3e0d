// The mixer's lock guards only the voice slots and the playing bits, never a decode. mix()
// takes a voice's stream out of its slot under the lock, reads it without the lock (a wave
// stream may wait on the disk, a MIDI stream renders), and puts it back under the lock unless
// start() or stop() acted on the voice meanwhile: then the stream is dropped and its frames
// are not mixed. So the user-interface thread waits at most for a few slot moves, never for a
// read, and a stream being read is never destroyed under its reader. Streams are destroyed
// outside the lock as well, since closing a file or a synthesizer takes time of its own.
#include "sound/SoundEngine.h"

#include <algorithm>
#include <cmath>

namespace {

// Frames mixed per pass over the voices: the scratch buffer lives on the mixing thread's
// stack, so concurrent calls to mix() share nothing but the slots.
constexpr qint64 kChunkFrames = 512;

int bitOf(int voice) {
    return 1 << voice;
}

bool isVoice(int voice) {
    return voice >= 0 && voice < SoundMixer::kVoices;
}

// -1..1; NaN (a float file can hold it) becomes silence rather than reaching the output.
float clip(float x) {
    if (std::fabs(x) <= 1.0f)
        return x;
    return x > 0 ? 1.0f : x < 0 ? -1.0f : 0.0f;
}

} // namespace

SoundMixer::SoundMixer(MixFormat format) : m_format(format) {}

SoundMixer::~SoundMixer() = default;

void SoundMixer::start(int voice, std::unique_ptr<SoundStream> stream) {
    if (!isVoice(voice))
        return;
    if (!stream) {
        stop(voice);
        return;
    }
    std::unique_ptr<SoundStream> old;
    {
        const std::lock_guard lock(m_mutex);
        old = std::exchange(m_voices[size_t(voice)], std::move(stream));
        m_playing |= bitOf(voice);
    }
}

void SoundMixer::stop(int voice) {
    if (!isVoice(voice))
        return;
    std::unique_ptr<SoundStream> old;
    bool was = false;
    {
        const std::lock_guard lock(m_mutex);
        old = std::move(m_voices[size_t(voice)]);
        was = (m_playing.load() & bitOf(voice)) != 0;
        m_playing &= ~bitOf(voice);
    }
    if (was)
        voiceEnded();
}

void SoundMixer::setVoiceEndedHandler(std::function<void()> handler) {
    std::function<void()> old;
    {
        const std::lock_guard lock(m_handlerMutex);
        old = std::exchange(m_voiceEnded, std::move(handler));
    }
}

void SoundMixer::voiceEnded() {
    const std::lock_guard lock(m_handlerMutex);
    if (m_voiceEnded)
        m_voiceEnded();
}

bool SoundMixer::isPlaying(int voice) const {
    return isVoice(voice) && (m_playing.load() & bitOf(voice)) != 0;
}

bool SoundMixer::isIdle() const {
    return m_playing.load() == 0;
}

bool SoundMixer::hasSound() const {
    const int playing = m_playing.load();
    if (playing == 0)
        return false;
    const std::lock_guard lock(m_mutex);
    for (int v = 0; v < kVoices; ++v) {
        // An empty slot of a playing voice is being read or waited on: it has sound.
        if ((playing & bitOf(v)) && (!m_voices[size_t(v)] || m_voices[size_t(v)]->hasBegun()))
            return true;
    }
    return false;
}

void SoundMixer::waitUntilMade(qint64 frames, int limitMs) {
    // As in mix(): the stream leaves its slot while it is waited on, without the lock.
    for (int v = 0; v < kVoices; ++v) {
        std::unique_ptr<SoundStream> stream;
        {
            const std::lock_guard lock(m_mutex);
            stream = std::move(m_voices[size_t(v)]);
        }
        if (!stream)
            continue;
        stream->waitUntilMade(frames, limitMs);
        const std::lock_guard lock(m_mutex);
        // Put back unless start() or stop() acted on the voice meanwhile; else it is destroyed
        // after the lock is let go (it was declared before it).
        if (!m_voices[size_t(v)] && (m_playing.load() & bitOf(v)))
            m_voices[size_t(v)] = std::move(stream);
    }
}

void SoundMixer::mix(float* out, qint64 frames) {
    if (!out || frames <= 0)
        return;
    constexpr int ch = MixFormat::kChannels;
    std::fill_n(out, frames * ch, 0.0f);
    float scratch[kChunkFrames * ch];
    bool ended = false;
    for (qint64 at = 0; at < frames; at += kChunkFrames) {
        const qint64 n = std::min(kChunkFrames, frames - at);
        float* chunk = out + at * ch;
        for (int v = 0; v < kVoices; ++v) {
            std::unique_ptr<SoundStream> stream;
            {
                const std::lock_guard lock(m_mutex);
                stream = std::move(m_voices[size_t(v)]);
            }
            if (!stream)
                continue;
            if (!stream->hasBegun()) {
                // Not read: its first frame is mixed once it is made.
                const std::lock_guard lock(m_mutex);
                if (!m_voices[size_t(v)] && (m_playing.load() & bitOf(v)))
                    m_voices[size_t(v)] = std::move(stream);
                continue;
            }
            const qint64 got = std::clamp<qint64>(stream->read(scratch, n), 0, n);
            bool keep = false;
            {
                const std::lock_guard lock(m_mutex);
                // An empty slot with the bit still set: nobody touched the voice meanwhile.
                keep = !m_voices[size_t(v)] && (m_playing.load() & bitOf(v));
                if (keep && got < n) {
                    m_playing &= ~bitOf(v); // the stream's last frames are the ones below
                    ended = true;
                }
                if (keep && got == n)
                    m_voices[size_t(v)] = std::move(stream);
            }
            if (keep)
                for (qint64 i = 0; i < got * ch; ++i)
                    chunk[i] += scratch[i];
        }
        for (qint64 i = 0; i < n * ch; ++i)
            chunk[i] = clip(chunk[i]);
    }
    if (ended)
        voiceEnded();
}
