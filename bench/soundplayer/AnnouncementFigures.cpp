// The cost of one announcement as the demo settings make it, through a private PulseAudio
// server with a null sink: the pre-announcement MIDI chime played synchronously on S3, then a
// spoken line, heard to its end. Printed: the process's CPU time (all threads), the wall time,
// the threads at the end, and the wake-ups of the user-interface thread while it waits (its
// voluntary context switches). Each figure is the median of several announcements after one
// warm-up (SoundFont load, espeak-ng and MeCab start).
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

long threadWakeUps() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_nvcsw;
}

int threads() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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
    const QString chime = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                          QStringLiteral("/../../data/sounds/chime.mid"));
    if (!QFile::exists(chime)) {
        std::printf("no %s: build the data first\n", qPrintable(chime));
        return 0;
    }
    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    EngineSoundPlayer player(mixer, output, systemDecoders(mixer.format()));
    JapaneseSpeech speech(mixer, output);
    QString why;
    const bool speaks = speech.load(&why);
    std::printf("output: %s; speech: %s\n", output.hasDevice() ? "the sound server" : "silent",
                speaks ? "on" : qPrintable(why));
    const QString line = QStringLiteral("次は、港町１丁目です。お降りの方はお知らせください。");

    std::vector<double> cpu, wall, chimeWall, wakeUps;
    int threadsAfter = 0;
    for (int i = 0; i < 6; ++i) {
        const double c0 = processCpuMs();
        const long w0 = threadWakeUps();
        const auto t0 = std::chrono::steady_clock::now();
        player.PlaySnd(chime, QStringLiteral("S3"), true, 0);
        const auto t1 = std::chrono::steady_clock::now();
        const long w1 = threadWakeUps();
        if (speaks) {
            speech.speak(line, SpeechVoice{});
            waitDroppingUserInputWhile(
                [&] { return mixer.isPlaying(JapaneseSpeech::kMixerVoice); });
        }
        waitDroppingUserInputWhile([&] { return output.isPulling(); });
        const auto t2 = std::chrono::steady_clock::now();
        const double c1 = processCpuMs();
        if (i == 0)
            continue; // the warm-up
        cpu.push_back(c1 - c0);
        wall.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
        chimeWall.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        wakeUps.push_back(double(w1 - w0) * 1000.0 /
                          std::chrono::duration<double, std::milli>(t1 - t0).count());
        threadsAfter = threads();
    }
    std::printf("%-56s %8.1f ms\n", "CPU of one announcement (all threads)", median(cpu));
    std::printf("%-56s %8.1f ms\n", "wall time of one announcement", median(wall));
    std::printf("%-56s %8.1f ms\n", "of which the synchronous chime", median(chimeWall));
    std::printf("%-56s %8.1f /s\n", "user-interface thread wake-ups during the chime",
                median(wakeUps));
    std::printf("%-56s %8d\n", "threads of the process afterwards", threadsAfter);
    return 0;
}
