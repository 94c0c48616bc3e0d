// The sample sounds the demo settings play before an announcement, as the build makes them:
// each is a chime of one to two seconds, heard from its start to its end.
#include "sound/SoundEngine.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Heard {
    double seconds = 0;        // the whole stream
    double audibleSeconds = 0; // to its last sample above -60 dBFS
};

Heard listen(SoundStream& stream, int rate) {
    std::vector<float> block(480 * 2);
    qint64 frames = 0, lastAudible = 0;
    for (qint64 got; (got = stream.read(block.data(), 480)) > 0 && frames < 60 * rate;) {
        for (qint64 i = 0; i < got; ++i)
            if (std::fabs(block[size_t(2 * i)]) > 0.001f)
                lastAudible = frames + i + 1;
        frames += got;
    }
    return {double(frames) / rate, double(lastAudible) / rate};
}

class DemoSounds : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoSounds, APreAnnouncementSoundIsAChimeOfOneToTwoSeconds) {
    const QString path = QStringLiteral(FAREBOARD_BUILT_SOUNDS "/") + QLatin1String(GetParam());
    ASSERT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    const MixFormat format;
    std::unique_ptr<SoundStream> stream;
    if (path.endsWith(QLatin1String(".mid"))) {
        const QString font = systemSoundFont();
        if (font.isEmpty())
            GTEST_SKIP() << "no General MIDI SoundFont installed";
        stream = openMidiStream(path, format, font);
    } else {
        stream = openWaveStream(path, format);
    }
    ASSERT_NE(stream, nullptr);
    const Heard heard = listen(*stream, format.rate);
    EXPECT_GE(heard.audibleSeconds, 1.0);
    EXPECT_LE(heard.seconds, 2.0) << "the stream ends soon after it is no longer heard";
    EXPECT_LE(heard.seconds - heard.audibleSeconds, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Built, DemoSounds,
                         ::testing::Values("chime.mid", "tape1.wav", "tape2.wav", "tape3.wav"),
                         [](const auto& info) {
                             std::string s = info.param;
                             return s.substr(0, s.find('.'));
                         });

} // namespace
