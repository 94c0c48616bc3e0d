// Without the library a feature opens at its first use, the feature fails as it does for its
// own bad input, and one line on standard error names the library: a ticket leaves its barcode
// out, the speech is off with its message.
#include "TicketFixtures.h"
#include "sound/JapaneseSpeech.h"
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/SpeechReading.h"
#include "support/FakeSoundOutput.h"
#include "video/VideoWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// Equal pixels show that a failed barcode leaves no mark and does not move the text. The ink check
// below is needed because two blank images would be equal too.
TEST(AbsentLibraries, TicketIsDrawnWithoutItsBarcode) {
    const QByteArray text = "text 10 10 180 40 IPAGothic 30 bold centre 整理券\n";
    QStringList problems;
    const auto withBarcode = ticket::readTicketPlugin(
        ticketfixtures::plugin(text + "barcode code128 10 60 180 80 No.{ticket:3}\n"), &problems);
    const auto textOnly = ticket::readTicketPlugin(ticketfixtures::plugin(text), &problems);
    ASSERT_TRUE(withBarcode && textOnly) << problems.join(u'\n').toStdString();
    ticket::TicketArgs args;
    args.ticketNo = 7;
    // Capture covers the first draw alone, since that draw tries the library and reports it. The
    // text-only plugin is drawn after the capture has ended.
    testing::internal::CaptureStderr();
    const QImage drawn = ticketfixtures::drawTicket(*withBarcode, args);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(drawn, ticketfixtures::drawTicket(*textOnly, args));
    EXPECT_FALSE(ticketfixtures::inkBounds(drawn).isEmpty()) << "the text is drawn";
    EXPECT_THAT(said, HasSubstr("tickets have no barcodes: libzint.so.absent"));
    // Asked again, the barcode is left out as quietly as an unencodable value.
    testing::internal::CaptureStderr();
    // Must follow the first draw in the same process: the silence expected here depends on the
    // library having been reported already.
    EXPECT_EQ(ticketfixtures::drawTicket(*withBarcode, args), drawn);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(AbsentLibraries, ReadingsSayMeCabsLibraryIsMissing) {
    const QString dic = SpeechReader::systemDicDir();
    // Opening can fail for want of a dictionary as well, with another reason in `why`. Skipping
    // keeps such a machine from looking like a wrong message.
    if (!QFileInfo::exists(dic + QStringLiteral("/sys.dic")))
        GTEST_SKIP() << "no MeCab dictionary in " << dic.toStdString() << " (mecab-ipadic-utf8)";
    QString why;
    testing::internal::CaptureStderr();
    EXPECT_EQ(SpeechReader::open(dic, {}, &why), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(why, QStringLiteral("MeCab: libmecab.so.absent could not be opened"));
    EXPECT_THAT(said, HasSubstr("speech is off: libmecab.so.absent"));
}

TEST(AbsentLibraries, SpeechIsOffAndTheLineNamesEspeakNg) {
    SoundMixer mixer;
    // The order of these locals matters: the output takes the mixer and the speech takes both, and
    // C++ destroys them in reverse, so the speech goes first.
    FakeSoundOutput output{mixer};
    JapaneseSpeech speech{mixer, output};
    QString why;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(speech.load(&why));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(speech.isLoaded());
    // The caller's reason speaks of espeak-ng not starting, while the file name of the library
    // appears on standard error. Both texts are checked because neither stands in for the other.
    EXPECT_EQ(why, QStringLiteral("espeak-ng did not start (espeak-ng-data missing?)"));
    EXPECT_THAT(said, HasSubstr("speech is off: libespeak-ng.so.absent"));
    // Speaking then is silent and harmless.
    speech.speak(QStringLiteral("次は市役所前です"), {});
    EXPECT_FALSE(mixer.isPlaying(JapaneseSpeech::kMixerVoice));
    EXPECT_EQ(speech.reading(QStringLiteral("市役所")), QString());
}

TEST(AbsentLibraries, RecordingSaysWhichOfFfmpegsLibrariesIsMissing) {
    QTemporaryDir dir;
    video::VideoWriter writer;
    testing::internal::CaptureStderr();
    const video::VideoResult r =
        writer.open(dir.filePath(QStringLiteral("ride.mp4")), {QSize(64, 48)});
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.status, video::VideoStatus::LibrariesMissing);
    // The result carries the plain library name, which videoMessage puts into its sentence; the
    // line on standard error has the full file name.
    EXPECT_EQ(r.seen, QStringLiteral("libavcodec"));
    EXPECT_THAT(said, HasSubstr("recording is off: libavcodec.so.absent"));
    EXPECT_THAT(video::videoMessage(r, QStringLiteral("ride.mp4")).toStdString(),
                HasSubstr("FFmpeg's libavcodec cannot be opened"));
    EXPECT_FALSE(writer.isOpen());
    // Hidden entries are counted too, so a failed open may not leave even a dot-named temporary
    // file behind.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
