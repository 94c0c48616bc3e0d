// The sound player through a real sound server (a private PulseAudio with a null sink):
//   - from PlaySnd of a decoded-before WAV to its first samples handed to the output, starting
//     from an idle output and with the output already playing;
//   - the output's buffer;
//   - starting a MIDI file, the SoundFont load included (the first) and cached (the others);
//   - CPU of this process while four aliases play and while all are silent.
#include "PulseServer.h"

#include "reslib/Clock.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sndfile.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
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
