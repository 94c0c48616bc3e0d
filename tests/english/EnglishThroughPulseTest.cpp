// One 送り of a route with English names, through the program's speech on its real output: a
// private PulseAudio server with a null sink, whose monitor is recorded. The recording holds
// the Japanese line, a pause, then the English sentence, each about as long as espeak-ng's own
// command makes it with the same voice, speed, pitch and volume.
#include "farepanel/RideTestData.h"
#include "soundplayer/PulseRecorder.h"
#include "soundplayer/PulseServer.h"

#include "faredata/EnglishFile.h"
#include "faredata/Hy3File.h"
#include "faredata/TapeFile.h"
#include "ride/FarePanel.h"
#include "settings/OptionsModel.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SpeechReading.h"
#include "sound/SystemSpeech.h"
#include "sound/mdlK_Tape.h"
#include "support/FakeBoard.h"
#include "support/FakeConsole.h"
#include "support/FakeSeirikenPreview.h"
#include "support/FakeSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sndfile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kBlock = 480; // 10 ms at 48 kHz

// Speech spans in 10 ms blocks of a signal: a block is loud when its peak passes `threshold`.
struct Spans {
    int first = -1; // first loud block
    int last = -1;  // last loud block
    // The longest run of quiet blocks between them: [gapFrom, gapTo).
    int gapFrom = -1;
    int gapTo = -1;
    int lengthMs() const { return first < 0 ? 0 : (last - first + 1) * 10; }
};

Spans spansOf(const std::vector<float>& peaks, float threshold) {
    Spans s;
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

template <class At> std::vector<float> blockPeaks(qint64 frames, At at) {
    std::vector<float> peaks;
    for (qint64 b = 0; (b + 1) * kBlock <= frames; ++b) {
        float peak = 0;
        for (qint64 i = b * kBlock; i < (b + 1) * kBlock; ++i)
            peak = std::max(peak, std::fabs(at(i)));
        peaks.push_back(peak);
    }
    return peaks;
}

// The length in ms of what espeak-ng's command speaks of `text` with `voice` and the rest of
// `v`, measured as the recording is: first to last loud 10 ms block at a tenth of its peak.
// -1 when the command is not there or fails.
int referenceMs(const QString& voice, const SpeechVoice& v, const QString& text,
                const QTemporaryDir& dir) {
    const QString wav = dir.filePath(QStringLiteral("ref-%1.wav").arg(voice));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), voice, QStringLiteral("-s"), QString::number(v.rate),
                  QStringLiteral("-p"), QString::number(v.pitch), QStringLiteral("-a"),
                  QString::number(v.volume), QStringLiteral("-w"), wav, text});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return -1;
    SF_INFO info{};
    SNDFILE* f = sf_open(QFile::encodeName(wav).constData(), SFM_READ, &info);
    if (!f)
        return -1;
    std::vector<float> s(size_t(info.frames) * size_t(info.channels));
    sf_readf_float(f, s.data(), info.frames);
    sf_close(f);
    // To 48 kHz by the nearest sample: only the lengths are compared.
    const double step = double(info.samplerate) / 48000.0;
    const qint64 frames = qint64(double(info.frames) / step);
    const std::vector<float> peaks = blockPeaks(frames, [&](qint64 i) {
        return s[size_t(qint64(double(i) * step)) * size_t(info.channels)];
    });
    const float top = *std::max_element(peaks.begin(), peaks.end());
    return spansOf(peaks, top / 10).lengthMs();
}

} // namespace

TEST(EnglishThroughPulse, OneStepSaysTheJapaneseLineThenTheEnglishOneEachAtItsLength) {
    PulseServer server;
    if (!server.ok())
        GTEST_SKIP() << "no private sound server: " << server.error().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("espeak-ng")).isEmpty())
        GTEST_SKIP() << "no espeak-ng command for the reference lengths";
    qputenv("PULSE_SERVER", server.address().toUtf8());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    ASSERT_TRUE(output.hasDevice()) << "the output did not reach the private server";
    SystemSpeech speech(mixer, output);
    const SpeechVoice voice{QStringLiteral("ja"), 175, 50, 100};
    speech.setVoice(voice);
    speech.open();
    waitDroppingUserInputWhile([&] { return !speech.isOpen(); });
    AnnouncementTape tape(speech);
    tape.CreateSpeech();
    if (!tape.SpeechAvailable())
        GTEST_SKIP() << "no speech component (espeak-ng, MeCab)";

    // Route 10: 本町, then 市役所前 with its English name; one line that steps to it.
    QList<DataIo::StopRecord> stops = sampleStops(2);
    stops[0].StopName = QStringLiteral("本町");
    stops[1].StopName = QStringLiteral("市役所前");
    ASSERT_TRUE(DataIo::writeHy3File(dir.filePath(QStringLiteral("10.hy3")), stops).ok());
    const QString japanese = QStringLiteral("次は、市役所前です。");
    QByteArray bytes;
    ASSERT_TRUE(DataIo::encodeTape({{japanese, 1, 0}}, bytes).ok());
    QFile tp(dir.filePath(QStringLiteral("10tp.csv")));
    ASSERT_TRUE(tp.open(QIODevice::WriteOnly));
    tp.write(bytes);
    tp.close();
    ASSERT_TRUE(
        DataIo::encodeEnglish(
            {{QStringLiteral("Hommachi"), QStringLiteral("Shiyakusho-mae City Hall")}, {}}, bytes)
            .ok());
    QFile en(dir.filePath(QStringLiteral("10en.csv")));
    ASSERT_TRUE(en.open(QIODevice::WriteOnly));
    en.write(bytes);
    en.close();

    OptionsModel model;
    {
        mdlIniIoEx::OptionInfo record = model.record();
        record.Text2[0] = dir.path() + u'/';
        record.Text2[1] = dir.path() + u'/';
        model.setRecord(record);
    }
    model.setEnglishShown(true);
    FakeBoard board;
    FakeConsole console;
    FakeSoundPlayer sound;
    FakeSeirikenPreview preview;
    FarePanel panel(board, console, model, sound, tape, preview);
    {
        // The lamp test's three seconds pass on a clock of the test's.
        HookClock clock;
        ClockInstalled installed(clock);
        const PressResult r =
            panel.Reset({QStringLiteral("10"), QStringLiteral("1")}, console.given);
        ASSERT_FALSE(r.refusal);
        ASSERT_FALSE(r.englishRefusal) << r.englishRefusal->text.toStdString();
    }

    PulseRecorder recorder(server.address());
    ASSERT_TRUE(recorder.started() && recorder.waitUntilRecording());
    const qint64 before = recorder.frames();
    panel.Announce(TapeStep::Next, console.given);
    EXPECT_EQ(board.name, QStringLiteral("市役所前"));
    EXPECT_EQ(board.english, QStringLiteral("Shiyakusho-mae City Hall"));
    EXPECT_EQ(tape.EnglishText(1), QStringLiteral("The next stop is Shiyakusho-mae City Hall."));
    // Both lines heard out, then a quiet longer than the pause between them.
    ASSERT_TRUE(recorder.waitUntilHeardFor(500));
    waitDroppingUserInputWhile([&] { return panel.lineBeingSpoken(); });
    ASSERT_TRUE(recorder.waitUntilQuietAfterSound(800));

    const std::vector<float> peaks =
        blockPeaks(recorder.frames() - before, [&](qint64 i) { return recorder.at(before + i); });
    const float top = *std::max_element(peaks.begin(), peaks.end());
    ASSERT_GT(top, 0.05f) << "nothing was heard";
    const Spans heard = spansOf(peaks, top / 10);
    ASSERT_GE(heard.gapFrom, 0) << "one sound without a pause";
    const int japaneseMs = (heard.gapFrom - heard.first) * 10;
    const int englishMs = (heard.last - heard.gapTo + 1) * 10;
    const int gapMs = (heard.gapTo - heard.gapFrom) * 10;

    // The references: the Japanese line as the engine reads it (katakana, the marks as
    // espeak-ng's pauses), the English sentence as it stands.
    QString why;
    const auto reader =
        SpeechReader::open(SpeechReader::systemDicDir(), SpeechReader::builtUserDic(), &why);
    ASSERT_TRUE(reader) << why.toStdString();
    QString kana = reader->read(japanese);
    kana.replace(u'、', QStringLiteral(", ")).replace(u'。', QStringLiteral(". "));
    const int japaneseRef = referenceMs(QStringLiteral("ja"), voice, kana, dir);
    const int englishRef =
        referenceMs(QStringLiteral("en"), voice,
                    QStringLiteral("The next stop is Shiyakusho-mae City Hall."), dir);
    ASSERT_GT(japaneseRef, 0);
    ASSERT_GT(englishRef, 0);
    // Distinct enough that the order shows.
    ASSERT_GT(std::abs(englishRef - japaneseRef), 200) << japaneseRef << " " << englishRef;

    const auto near = [](int ms, int ref) { return std::abs(ms - ref) <= std::max(80, ref / 8); };
    EXPECT_TRUE(near(japaneseMs, japaneseRef))
        << "the Japanese line: " << japaneseMs << " ms heard, " << japaneseRef
        << " ms of espeak-ng";
    EXPECT_TRUE(near(englishMs, englishRef))
        << "the English line: " << englishMs << " ms heard, " << englishRef << " ms of espeak-ng";
    EXPECT_GE(gapMs, 300) << "the pause between the lines";
    EXPECT_LT(gapMs, 1500) << "the pause between the lines";
    EXPECT_FALSE(panel.lineBeingSpoken());
}
