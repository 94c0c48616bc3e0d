// The sound player through a real sound server (a private PulseAudio with a null sink):
//   - from PlaySnd of a decoded-before WAV to its first samples handed to the output, starting
//     from an idle output and with the output already playing;
//   - the first sound of a program and the next two, each in a process of its own, with the
//     output not opened before (as at the first sound of a program that opens nothing before)
//     and prepared beforehand (opened and started idle, the wave decoder's libraries opened, as
//     the program does once its board has painted);
//   - the output's buffer;
//   - starting a MIDI file, the SoundFont load included (the first) and cached (the others),
//     and the first start after the SoundFont was loaded beforehand, as the program loads it
//     after its first paint when the options name a MIDI sound;
//   - CPU of this process while four aliases play and while all are silent.
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using Steady = std::chrono::steady_clock;

std::atomic<Steady::rep> g_firstRead{0};

// Passes a stream through and notes when the output first reads it.
class Timed : public SoundStream {
public:
    explicit Timed(std::unique_ptr<SoundStream> s) : m_s(std::move(s)) {}
    qint64 read(float* out, qint64 frames) override {
        Steady::rep zero = 0;
        g_firstRead.compare_exchange_strong(zero, Steady::now().time_since_epoch().count());
        return m_s->read(out, frames);
    }

private:
    std::unique_ptr<SoundStream> m_s;
};

QString tone(const QTemporaryDir& dir, const char* name, double freq, int ms, int rate) {
    const QString path = dir.filePath(QLatin1String(name));
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    std::vector<float> s(size_t(rate * ms / 1000));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.3 * std::sin(2 * 3.14159265 * freq * double(i) / rate));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
    return path;
}

double cpuMs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

void printMedianMax(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::printf("%-58s median %6.2f ms  max %6.2f ms  (%zu runs)\n", what, v[v.size() / 2],
                v.back(), v.size());
}

// In a process of its own: three sounds of `beep`, each from PlaySnd to its first samples, the
// output idle before each; the output prepared first when `prepared`. Prints their times.
int firstSounds(int argc, char** argv, bool prepared, const QString& beep) {
    QCoreApplication app(argc, argv);
    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    const SoundDecoders system = systemDecoders(mixer.format());
    SoundDecoders timed{[&](const QString& p) -> std::unique_ptr<SoundStream> {
                            auto s = system.wave(p);
                            return s ? std::make_unique<Timed>(std::move(s)) : nullptr;
                        },
                        system.midi};
    EngineSoundPlayer player(mixer, output, timed);
    if (prepared) {
        output.prepare();
        openWaveLibraries();
        output.hasDevice();
        // Started and paused again, as a while after the board's first paint.
        waitDroppingUserInput(500);
    }
    for (int i = 0; i < 3; ++i) {
        waitDroppingUserInputWhile([&] { return output.isPulling(); });
        g_firstRead = 0;
        const auto t0 = Steady::now();
        player.PlaySnd(beep, QStringLiteral("S1"), false, 0);
        waitDroppingUserInputWhile([&] { return g_firstRead == 0; }, 1);
        std::printf("%.3f\n", std::chrono::duration<double, std::milli>(
                                  Steady::duration(g_firstRead.load()) - t0.time_since_epoch())
                                  .count());
        waitDroppingUserInput(300);
    }
    return 0;
}

// The first sounds of `runs` processes: the medians of the first and of the two after it.
void printFirstSounds(const char* self, const QString& beep, bool prepared, int runs) {
    std::vector<double> first, later;
    for (int r = 0; r < runs; ++r) {
        QProcess child;
        child.start(QString::fromLocal8Bit(self),
                    {QStringLiteral("--first-sounds"),
                     prepared ? QStringLiteral("prepared") : QStringLiteral("cold"), beep});
        child.waitForFinished(60000);
        const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
        if (lines.size() != 3) {
            std::printf("first sounds: the child said %s\n", lines.join(' ').constData());
            return;
        }
        first.push_back(lines[0].toDouble());
        later.push_back(lines[1].toDouble());
        later.push_back(lines[2].toDouble());
    }
    const char* how = prepared ? "prepared before" : "not opened before";
    printMedianMax(
        qPrintable(QStringLiteral("First sound of a program, output %1").arg(QLatin1String(how))),
        first);
    printMedianMax(
        qPrintable(
            QStringLiteral("Its second and third sounds, output %1").arg(QLatin1String(how))),
        later);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--first-sounds") == 0)
        return firstSounds(argc, argv, std::strcmp(argv[2], "prepared") == 0,
                           QString::fromLocal8Bit(argv[3]));
    PulseServer server;
    if (!server.ok()) {
        std::printf("no private sound server: %s\n", qPrintable(server.error()));
        return 0;
    }
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString beep = tone(dir, "beep.wav", 1760, 60, 48000);
    const QString hold = tone(dir, "hold.wav", 440, 30000, 22050);

    printFirstSounds(argv[0], beep, false, 8);
    printFirstSounds(argv[0], beep, true, 8);

    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    const SoundDecoders system = systemDecoders(mixer.format());
    // Only the beep is timed; the held tone plays alongside untimed.
    SoundDecoders timed{[&](const QString& p) -> std::unique_ptr<SoundStream> {
                            auto s = system.wave(p);
                            if (s && p == beep)
                                return std::make_unique<Timed>(std::move(s));
                            return s;
                        },
                        system.midi};
    EngineSoundPlayer player(mixer, output, timed);
    std::printf("output: %s, buffer %d ms\n", output.hasDevice() ? "the sound server" : "silent",
                output.bufferMs());
    player.PlaySnd(beep, QStringLiteral("S1"), true, 0); // the file is in the page cache

    auto latency = [&](bool idleFirst) {
        std::vector<double> ms;
        for (int i = 0; i < 40; ++i) {
            if (idleFirst)
                waitDroppingUserInputWhile([&] { return output.isPulling(); });
            g_firstRead = 0;
            const auto t0 = Steady::now();
            player.PlaySnd(beep, QStringLiteral("S1"), false, 0);
            waitDroppingUserInputWhile([&] { return g_firstRead == 0; }, 1);
            ms.push_back(std::chrono::duration<double, std::milli>(
                             Steady::duration(g_firstRead.load()) - t0.time_since_epoch())
                             .count());
            waitDroppingUserInput(80);
        }
        return ms;
    };
    printMedianMax("PlaySnd to first samples, output idle before", latency(true));
    player.PlaySnd(hold, QStringLiteral("S4"), false, 0);
    waitDroppingUserInput(300);
    printMedianMax("PlaySnd to first samples, output already playing", latency(false));
    player.CloseAllSnd();

    const QString midi =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../../data/sounds/chime.mid");
    if (QFile::exists(midi)) {
        std::vector<double> starts;
        for (int i = 0; i < 10; ++i) {
            const auto t0 = Steady::now();
            player.PlaySnd(midi, QStringLiteral("S3"), false, 0);
            starts.push_back(std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
            waitDroppingUserInput(50);
        }
        std::printf("%-58s %6.2f ms\n", "MIDI start, SoundFont load included (first)", starts[0]);
        starts.erase(starts.begin());
        printMedianMax("MIDI start, SoundFont cached", starts);
        player.CloseAllSnd();
        releaseCachedSoundFont();
        openMidiSoundFont();
        const auto t0 = Steady::now();
        player.PlaySnd(midi, QStringLiteral("S3"), false, 0);
        std::printf("%-58s %6.2f ms\n", "MIDI start, SoundFont loaded beforehand (first)",
                    std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
        waitDroppingUserInput(50);
        player.CloseAllSnd();
    }

    waitDroppingUserInputWhile([&] { return output.isPulling(); });
    double c0 = cpuMs();
    waitDroppingUserInput(2000);
    std::printf("%-58s %6.2f %% of one core\n", "CPU, all aliases silent", (cpuMs() - c0) / 20.0);
    for (const char* alias : {"S1", "S2", "S3", "S4"})
        player.PlaySnd(hold, QString::fromLatin1(alias), false, 0);
    c0 = cpuMs();
    waitDroppingUserInput(2000);
    std::printf("%-58s %6.2f %% of one core\n", "CPU, four aliases playing (22.05 kHz resampled)",
                (cpuMs() - c0) / 20.0);
    player.CloseAllSnd();
    return 0;
}
