// What the sound engine adds to the moment a sound starts, and what mixing costs while it
// plays: opening a small wave file (in the page cache) and reading its first 256 frames,
// opening a MIDI file with the SoundFont already loaded and with its load, and mixing
// 1024-frame blocks with 0 or 4 voices. The mix figures carry the CPU time a second of audio
// takes (cpu_per_audio_s).
#include "SoundFixtures.h"

#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <array>
#include <functional>
#include <vector>

namespace {

constexpr qint64 kFirstFrames = 256;
constexpr qint64 kMixBlock = 1024;

// A chime-sized wave file: 1.5 s of tone at `rate`, mono unless `stereo`.
QString writeChime(const QTemporaryDir& dir, int rate, bool stereo) {
    const QString path = dir.filePath(QStringLiteral("chime_%1_%2.wav").arg(rate).arg(stereo));
    const std::vector<double> tones = stereo ? std::vector<double>{440, 660} : std::vector{440.0};
    fixtures::writeTone(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, tones, 1.5);
    return path;
}

// Streams opened in the timed part and closed outside it, a batch at a time, so that the
// figure is the opening and the first read only.
class OpenedStreams {
public:
    OpenedStreams(benchmark::State& state, size_t batch) : m_state(state), m_batch(batch) {}
    // False when `stream` is null or gives fewer than the first frames.
    bool keep(std::unique_ptr<SoundStream> stream) {
        float frames[2 * kFirstFrames];
        if (!stream || stream->read(frames, kFirstFrames) != kFirstFrames)
            return false;
        benchmark::DoNotOptimize(frames[0]);
        m_open.push_back(std::move(stream));
        if (m_open.size() == m_batch) {
            m_state.PauseTiming();
            m_open.clear();
            m_state.ResumeTiming();
        }
        return true;
    }

private:
    benchmark::State& m_state;
    size_t m_batch;
    std::vector<std::unique_ptr<SoundStream>> m_open;
};

// Args: the file's rate, and 1 for stereo.
void BM_OpenWaveAndReadFirstFrames(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = writeChime(dir, int(state.range(0)), state.range(1) != 0);
    OpenedStreams opened(state, 64);
    for (auto _ : state) {
        if (!opened.keep(openWaveStream(path, MixFormat{}))) {
            state.SkipWithError("the wave file does not open");
            break;
        }
    }
}
BENCHMARK(BM_OpenWaveAndReadFirstFrames)
    ->ArgNames({"rate", "stereo"})
    ->Args({22050, 0})
    ->Args({44100, 1})
    ->Args({48000, 1})
    ->Unit(benchmark::kMicrosecond);

// Arg: 1 to load the SoundFont in each iteration, 0 to find it loaded.
void BM_OpenMidiAndReadFirstFrames(benchmark::State& state) {
    const QString font = systemSoundFont();
    if (font.isEmpty()) {
        state.SkipWithError("no General MIDI SoundFont installed");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chime.mid"));
    fixtures::writeBytes(path, fixtures::oneNoteMidi(11, 76, 480));
    const bool load = state.range(0) != 0;
    cachedSoundFont(font);
    // With the load, each stream is closed before the next opens, which frees its SoundFont.
    OpenedStreams opened(state, load ? 1 : 16);
    for (auto _ : state) {
        if (load) {
            state.PauseTiming();
            releaseCachedSoundFont();
            state.ResumeTiming();
        }
        if (!opened.keep(openMidiStream(path, MixFormat{}, font))) {
            state.SkipWithError("the MIDI file does not open");
            break;
        }
    }
    state.SetLabel(font.toStdString());
}
BENCHMARK(BM_OpenMidiAndReadFirstFrames)
    ->ArgName("load")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

// Args: the number of voices, and 1 for MIDI voices (a held organ note) instead of wave ones
// (a 22050 Hz file resampled). A voice that ends is started again outside the timing.
void BM_MixBlock(benchmark::State& state) {
    const int voices = int(state.range(0));
    const bool midi = state.range(1) != 0;
    QTemporaryDir dir;
    const QString wave = writeChime(dir, 22050, false);
    const QString organ = dir.filePath(QStringLiteral("organ.mid"));
    fixtures::writeBytes(organ, fixtures::oneNoteMidi(19, 60, 4800, false));
    const QString font = systemSoundFont();
    const std::function<std::unique_ptr<SoundStream>()> open = [&] {
        return midi ? openMidiStream(organ, MixFormat{}, font) : openWaveStream(wave, MixFormat{});
    };
    SoundMixer mixer;
    std::array<float, 2 * kMixBlock> out{};
    for (auto _ : state) {
        for (int v = 0; v < voices; ++v) {
            if (!mixer.isPlaying(v)) {
                state.PauseTiming();
                mixer.start(v, open());
                state.ResumeTiming();
            }
        }
        mixer.mix(out.data(), kMixBlock);
        benchmark::DoNotOptimize(out[0]);
    }
    const double audioSeconds = double(kMixBlock) / MixFormat{}.rate;
    state.counters["cpu_per_audio_s"] = benchmark::Counter(
        audioSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MixBlock)
    ->ArgNames({"voices", "midi"})
    ->Args({0, 0})
    ->Args({4, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

} // namespace
