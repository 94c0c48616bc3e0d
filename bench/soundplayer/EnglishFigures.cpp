// How soon the English sentence follows the Japanese line of one 送り, through a private
// PulseAudio server with a null sink whose monitor is recorded. Printed for several
// announcements after a warm-up (the median and the worst): the time from the speak to the
// first sound heard, to the first English word, the pause heard between the lines, and how much
// longer that pause is than the one the mix holds when nothing is late (the same line made
// offline, where the mix waits for the synthesis). The last figure is the wait the listener
// has for the English beyond the planned pause; the aim is under 50 ms.
#include "PulseRecorder.h"
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/JapaneseSpeech.h"
#include "sound/OfflineSoundOutput.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QString kJapanese = QStringLiteral("次は、市役所前です。");
const QString kEnglish = QStringLiteral("The next stop is Shiyakusho-mae.");
constexpr int kBlock = 480; // 10 ms at 48 kHz

struct Spans {
    int first = -1, last = -1, gapFrom = -1, gapTo = -1;
};

// Loud 10 ms blocks (peak above a tenth of the loudest) and the longest quiet run between the
// first and the last: the pause between the lines.
template <class At> Spans spansOf(qint64 frames, At at) {
    std::vector<float> peaks;
    for (qint64 b = 0; (b + 1) * kBlock <= frames; ++b) {
        float peak = 0;
        for (qint64 i = b * kBlock; i < (b + 1) * kBlock; ++i)
            peak = std::max(peak, std::fabs(at(i)));
        peaks.push_back(peak);
    }
    Spans s;
    if (peaks.empty())
        return s;
    const float threshold = *std::max_element(peaks.begin(), peaks.end()) / 10;
    for (int b = 0; b < int(peaks.size()); ++b)
        if (peaks[size_t(b)] > threshold) {
            if (s.first < 0)
                s.first = b;
            s.last = b;
        }
    int runFrom = -1;
    for (int b = s.first; b >= 0 && b <= s.last; ++b) {
        const bool quiet = peaks[size_t(b)] <= threshold;
        if (quiet && runFrom < 0)
            runFrom = b;
        if (!quiet && runFrom >= 0) {
            if (b - runFrom > s.gapTo - s.gapFrom) {
                s.gapFrom = runFrom;
                s.gapTo = b;
            }
            runFrom = -1;
        }
    }
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    PulseServer server;
    if (!server.ok()) {
        std::printf("no private sound server: %s\n", qPrintable(server.error()));
        return 0;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QCoreApplication app(argc, argv);
    const SpeechVoice voice;

    // The pause the mix holds when nothing is late: the line made offline.
    int plannedGapMs = -1;
    {
        SoundMixer mixer;
        OfflineSoundOutput offline(mixer, 100);
        JapaneseSpeech speech(mixer, offline);
        QString why;
        if (!speech.load(&why)) {
            std::printf("no speech: %s\n", qPrintable(why));
            return 0;
        }
        if (!speech.speaksEnglish()) {
            std::printf("no English voice\n");
            return 0;
        }
        speech.speak(kJapanese, voice, kEnglish);
        std::vector<float> mix;
        offline.step(1);
        while (mixer.isPlaying(JapaneseSpeech::kMixerVoice) && mix.size() < 48000u * 2 * 30) {
            const std::vector<float> part = offline.take();
            mix.insert(mix.end(), part.begin(), part.end());
            offline.step(10);
        }
        const std::vector<float> part = offline.take();
        mix.insert(mix.end(), part.begin(), part.end());
        const Spans s =
            spansOf(qint64(mix.size() / 2), [&](qint64 i) { return mix[size_t(2 * i)]; });
        plannedGapMs = (s.gapTo - s.gapFrom) * 10;
    }

    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    JapaneseSpeech speech(mixer, output);
    QString why;
    if (!speech.load(&why)) {
        std::printf("no speech: %s\n", qPrintable(why));
        return 0;
    }
    PulseRecorder recorder(server.address());
    if (!recorder.started() || !recorder.waitUntilRecording()) {
        std::printf("the monitor records nothing\n");
        return 0;
    }
    std::vector<double> firstSound, firstEnglish, gap, late;
    for (int i = 0; i < 7; ++i) {
        const qint64 before = recorder.frames();
        speech.speak(kJapanese, voice, kEnglish);
        waitDroppingUserInputWhile([&] {
            return speech.isSynthesizing() || mixer.isPlaying(JapaneseSpeech::kMixerVoice);
        });
        // What the device still holds reaches the monitor.
        const qint64 end = recorder.frames() + PulseRecorder::kRate * 3 / 10;
        waitDroppingUserInputWhile([&] { return recorder.frames() < end; });
        const Spans s =
            spansOf(recorder.frames() - before, [&](qint64 f) { return recorder.at(before + f); });
        if (i == 0 || s.gapFrom < 0)
            continue; // the warm-up
        firstSound.push_back(s.first * 10.0);
        firstEnglish.push_back(s.gapTo * 10.0);
        gap.push_back((s.gapTo - s.gapFrom) * 10.0);
        late.push_back((s.gapTo - s.gapFrom) * 10.0 - plannedGapMs);
    }
    if (late.empty()) {
        std::printf("no pause between the lines was heard\n");
        return 1;
    }
    std::printf("%-60s %8s %8s\n", "(10 ms blocks, after one warm-up)", "median", "worst");
    std::printf("%-60s %8.0f %8.0f ms\n", "speak to the first sound heard", median(firstSound),
                worst(firstSound));
    std::printf("%-60s %8.0f %8.0f ms\n", "speak to the first English word", median(firstEnglish),
                worst(firstEnglish));
    std::printf("%-60s %8.0f %8.0f ms\n", "pause heard between the Japanese and the English",
                median(gap), worst(gap));
    std::printf("%-60s %8d %8s ms\n", "pause the mix holds (made offline)", plannedGapMs, "");
    std::printf("%-60s %8.0f %8.0f ms\n", "English later than planned after the Japanese ends",
                median(late), worst(late));
    return 0;
}
