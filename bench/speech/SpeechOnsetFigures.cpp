// The time from speak() to the line's first sound at the sink, through a private PulseAudio
// server with a null sink whose monitor is recorded, as 送り speaks a line: the output prepared
// and paused, as it is after the start and between lines. Beside it, the same reading spoken
// by an espeak-ng process of its own, from its start to its first sound on the same server.
// The end of each is the read of the monitor that brought the first sound, so the monitor's
// latency (some milliseconds) is in every figure alike. Printed: median,
// quartiles and range of each, in milliseconds.
#include "PulseRecorder.h"
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTrials = 20;
// A sample above this (-60 dB) is sound: the line's first, quiet consonant counts, resampling's
// ripple does not.
constexpr float kSound = 0.001f;

// Waits until the recording has been quiet for `quietMs` (and `ready` holds); false after 20 s.
bool settle(const PulseRecorder& recorder, int quietMs, const std::function<bool()>& ready) {
    QElapsedTimer limit;
    limit.start();
    auto quiet = [&] {
        const qint64 last =
            std::max<qint64>(0, recorder.frames() - PulseRecorder::kRate * quietMs / 1000);
        return recorder.firstLoudFrom(last, kSound) < 0 && recorder.frames() > last;
    };
    waitDroppingUserInputWhile([&] { return !(ready() && quiet()) && limit.elapsed() < 20000; });
    return ready() && quiet();
}

// Starts `begin` and returns the milliseconds until the first sound recorded after it, or NaN
// when none came within 10 s.
double onsetAfter(PulseRecorder& recorder, const std::function<void()>& begin) {
    const qint64 from = recorder.frames();
    const Clock::time_point start = Clock::now();
    begin();
    QElapsedTimer limit;
    limit.start();
    waitDroppingUserInputWhile(
        [&] { return recorder.firstLoudFrom(from, kSound) < 0 && limit.elapsed() < 10000; }, 1);
    const qint64 loud = recorder.firstLoudFrom(from, kSound);
    if (loud < 0)
        return std::nan("");
    return std::chrono::duration<double, std::milli>(recorder.readAt(loud) - start).count();
}

// A chime too quiet for the onset's threshold: 200 ms of a 440 Hz sine at 1/50 of full scale.
QString writeQuietChime(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("chime.wav"));
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> s(48000 / 5);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.02 * std::sin(2 * 3.14159265358979 * 440 * double(i) / 48000));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
    return path;
}

void print(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    std::printf("%-44s n=%2zu  median %6.1f  quartiles %6.1f..%-6.1f  range %6.1f..%-6.1f ms\n",
                what, n, v[n / 2], v[n / 4], v[(3 * n) / 4], v.front(), v.back());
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
    PulseRecorder recorder(server.address());
    if (!recorder.started() || !recorder.waitUntilRecording()) {
        std::printf("the sink's monitor does not record\n");
        return 0;
    }
    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    JapaneseSpeech speech(mixer, output);
    QString why;
    if (!speech.load(&why)) {
        std::printf("speech is off: %s\n", qPrintable(why));
        return 0;
    }
    output.prepare();
    if (!output.hasDevice()) {
        std::printf("the output did not reach the private server\n");
        return 0;
    }
    const QString line = QStringLiteral("次は、港町１丁目です。お降りの方はお知らせください。");

    std::vector<double> ours;
    for (int i = 0; i < kTrials; ++i) {
        if (!settle(recorder, 150, [&] { return !output.isPulling(); })) {
            std::printf("the output did not idle\n");
            return 1;
        }
        const double ms = onsetAfter(recorder, [&] { speech.speak(line, SpeechVoice{}); });
        speech.stop();
        if (std::isnan(ms)) {
            std::printf("the line was not heard (trial %d, %lld frames recorded)\n", i,
                        qint64(recorder.frames()));
            return 1;
        }
        ours.push_back(ms);
    }
    print("speak() to first sound, output paused", ours);

    // As 送り does with a pre-announcement sound: the line right after a synchronous chime,
    // while the output still pulls.
    QTemporaryDir dir;
    const QString chime = writeQuietChime(dir);
    EngineSoundPlayer player(mixer, output, systemDecoders(mixer.format()));
    std::vector<double> afterChime;
    for (int i = 0; i < kTrials; ++i) {
        if (!settle(recorder, 150, [&] { return !output.isPulling(); }))
            return 1;
        player.PlaySnd(chime, QStringLiteral("S3"), true, 0);
        const double ms = onsetAfter(recorder, [&] { speech.speak(line, SpeechVoice{}); });
        speech.stop();
        if (std::isnan(ms))
            return 1;
        afterChime.push_back(ms);
    }
    print("speak() to first sound, after a chime", afterChime);

    const QString espeak = QStandardPaths::findExecutable(QStringLiteral("espeak-ng"));
    if (espeak.isEmpty()) {
        std::printf("no espeak-ng program (package espeak-ng): no reference\n");
        return 0;
    }
    // The words espeak-ng speaks for the line, as the engine hands them to it.
    QString reading = speech.reading(line);
    reading.replace(u'、', QStringLiteral(", ")).replace(u'。', QStringLiteral(". "));
    std::vector<double> theirs;
    for (int i = 0; i < kTrials; ++i) {
        if (!settle(recorder, 150, [] { return true; }))
            return 1;
        QProcess process;
        const double ms = onsetAfter(recorder, [&] {
            process.start(espeak, {QStringLiteral("-v"), QStringLiteral("ja"), reading});
        });
        process.kill();
        process.waitForFinished(3000);
        if (std::isnan(ms)) {
            std::printf("espeak-ng was not heard\n");
            return 1;
        }
        theirs.push_back(ms);
    }
    print("espeak-ng process start to first sound", theirs);
    return 0;
}
