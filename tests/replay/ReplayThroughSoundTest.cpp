// One short replay at 20x through the program as it runs: its own sound output and speech on a
// private PulseAudio server with a null sink, its windows on the X server (run under xvfb-run),
// the system clock. Each step shows the stop's fares and name on the board, and the sink's
// recording holds, for each step, the pre-announcement tone and the spoken line, spaced as
// the steps are.
#include "farepanel/FarePanelFixture.h"
#include "soundplayer/PulseRecorder.h"
#include "soundplayer/PulseServer.h"

#include "app/Program.h"
#include "faredata/TapeFile.h"
#include "faredata/TimetableFile.h"
#include "ride/Replay.h"
#include "sound/SystemSpeech.h"

#include <QElapsedTimer>
#include <QTest>

#include <sndfile.h>

#include <cmath>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
constexpr double kToneHz = 880;
constexpr int kToneMs = 150;
constexpr int kSpeed = 20;

void writeTone(const QString& path) {
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> s(size_t(kRate * kToneMs / 1000));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = float(0.5 * std::sin(2 * kPi * kToneHz * double(i) / kRate));
    sf_writef_float(f, s.data(), sf_count_t(s.size()));
    sf_close(f);
}

// Per 10 ms block of the recording: the tone's strength (Goertzel) and the loudness (RMS).
struct Block {
    double tone;
    double rms;
};

// A block of the pure tone: its strength near all of the block's loudness (a sine's strength
// is its RMS times the square root of 2); speech spreads over many frequencies.
bool isTone(const Block& b) {
    return b.tone > 0.3 && b.tone > 1.3 * b.rms;
}

std::vector<Block> blocks(const PulseRecorder& r) {
    const qint64 n = kRate / 100;
    const double w = 2 * kPi * kToneHz / kRate;
    std::vector<Block> out;
    for (qint64 b = 0; (b + 1) * n <= r.frames(); ++b) {
        double s1 = 0, s2 = 0, sum = 0;
        for (qint64 i = b * n; i < (b + 1) * n; ++i) {
            const double x = r.at(i);
            const double s = x + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s;
            sum += x * x;
        }
        const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
        out.push_back({2 * std::sqrt(power) / double(n), std::sqrt(sum / double(n))});
    }
    return out;
}

TEST(ReplayThroughSound, EachStepOnTheBoardWithItsToneAndLineInTheRecording) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "runs on an X server (xvfb-run), not on "
                     << QGuiApplication::platformName().toStdString();
    PulseServer server;
    if (!server.ok())
        GTEST_SKIP() << "no private sound server: " << server.error().toStdString();
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("tape"));

    // Five stops; the bus leaves them 60, 80 and 70 s apart: 3, 4 and 3.5 s at 20x, longer
    // than a line.
    ASSERT_TRUE(DataIo::writeHy3File(dir.filePath(QStringLiteral("10.hy3")), sampleStops(5)).ok());
    const int t = 9 * 3600;
    const QList<DataIo::TimetableStop> times = {{DataIo::kNoTime, t},
                                                {t + 60, t + 60},
                                                {t + 140, t + 140},
                                                {t + 210, t + 210},
                                                {t + 300, DataIo::kNoTime}};
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTimetable(times, bytes).ok());
    QFile tt(dir.filePath(QStringLiteral("10tt.csv")));
    ASSERT_TRUE(tt.open(QIODevice::WriteOnly));
    tt.write(bytes);
    tt.close();
    QList<DataIo::TapeRecord> lines;
    for (int k = 2; k <= 5; ++k)
        lines.append({QStringLiteral("次は、停留所%1です。").arg(k), 1, 1});
    ASSERT_TRUE(DataIo::encodeTape(lines, bytes).ok());
    QFile tp(dir.filePath(QStringLiteral("tape/10tp.csv")));
    ASSERT_TRUE(tp.open(QIODevice::WriteOnly));
    tp.write(bytes);
    tp.close();
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    writeTone(tone);

    Program program;
    program.startUp();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.started(); }));
    frmOption* options = program.options();
    ASSERT_NE(options, nullptr);
    options->Text2[0]->setText(dir.path());
    options->Text2[1]->setText(dir.path() + QStringLiteral("/tape"));
    options->txtSelectSound[4]->setText(tone);
    options->Option2[3]->setChecked(true); // the pre-announcement sound by flag
    // The speech opens on its own thread after the board's first paint, and then answers the
    // console's creation of it.
    SystemSpeech* speech = program.systemSpeech();
    ASSERT_NE(speech, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(speech->isOpen(), 60000);
    if (!program.tape().SpeechAvailable())
        GTEST_SKIP() << "no speech component (espeak-ng, MeCab)";

    PulseRecorder recorder(server.address());
    ASSERT_TRUE(recorder.started() && recorder.waitUntilRecording());
    QElapsedTimer sinceRecording;
    sinceRecording.start();
    const qint64 recordedAtStart = recorder.frames();

    Replay* replay = program.replay();
    Form1& board = program.board();
    struct Seen {
        qint64 ms; // since sinceRecording started
        int stop;
        qint64 fare;
        QString name;
    };
    std::vector<Seen> seen;
    int last = 0;
    QObject::connect(replay, &Replay::changed, [&] {
        const int stop = program.farePanel()->route().CurrentStop + 1;
        if (stop == last)
            return;
        last = stop;
        seen.push_back({sinceRecording.elapsed(), stop, board.Degit[3]->Value().toLongLong(),
                        board.ChimeiCtl->chimei()});
    });
    QString why;
    ASSERT_TRUE(program.startReplay(QStringLiteral("10"), {}, kSpeed, &why)) << why.toStdString();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return replay->status().phase == RidePhase::Finished; }, 60000));
    // What was played last reaches the recording.
    QTest::qWait(2500);

    ASSERT_EQ(seen.size(), 5u); // stop 1 at the start, then four steps
    for (size_t i = 0; i < seen.size(); ++i) {
        const int k = int(i) + 1;
        EXPECT_EQ(seen[i].stop, k);
        EXPECT_EQ(seen[i].fare, sampleFare(k, 3)) << "stop " << k;
        EXPECT_EQ(seen[i].name, QStringLiteral("停留所%1").arg(k));
    }

    // The tone's onsets in the recording, and speech (loud, without the tone) after each.
    const std::vector<Block> b = blocks(recorder);
    const size_t startBlock = size_t(recordedAtStart / (kRate / 100));
    std::vector<size_t> onsets;
    for (size_t i = std::max<size_t>(startBlock, 1); i < b.size(); ++i)
        if (isTone(b[i]) && !isTone(b[i - 1]) &&
            (onsets.empty() || i > onsets.back() + kToneMs / 10 + 5))
            onsets.push_back(i);
    ASSERT_EQ(onsets.size(), 4u) << "one tone a step";
    for (size_t s = 0; s < onsets.size(); ++s) {
        // A spoken line in the second after the tone.
        int spoken = 0;
        for (size_t i = onsets[s] + kToneMs / 10 + 2; i < std::min(b.size(), onsets[s] + 120); ++i)
            spoken += b[i].rms > 0.01 && b[i].tone < 0.05;
        EXPECT_GT(spoken, 20) << "step " << s + 1 << ": 10 ms blocks of speech";
    }
    // Spaced as the steps: within a few blocks of the board's own intervals.
    for (size_t s = 1; s < onsets.size(); ++s) {
        const qint64 heard = qint64(onsets[s] - onsets[s - 1]) * 10;
        const qint64 shown = seen[s + 1].ms - seen[s].ms;
        EXPECT_NEAR(double(heard), double(shown), 80.0)
            << "between steps " << s << " and " << s + 1;
    }
    // The board's steps at the departures over the speed.
    const qint64 gaps[] = {60, 80, 70};
    for (size_t s = 0; s < 3; ++s)
        EXPECT_NEAR(double(seen[s + 2].ms - seen[s + 1].ms), gaps[s] * 1000.0 / kSpeed, 100.0)
            << "step " << s + 2;
}

} // namespace
