// Without a sound server the same player runs on a silent clock: nothing fails, and a
// synchronous sound still lasts as long as the sound.
#include "sound/SoundEngine.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sndfile.h>

#include <vector>

namespace {

TEST(SilentOutput, ASynchronousSoundLastsAsLongAsTheSound) {
    // No server to reach, before the media devices first look for one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/fareboard-no-server");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("half.wav"));
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    std::vector<float> samples(22050 / 2, 0.25f); // half a second
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);

    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    EXPECT_FALSE(output.hasDevice());
    EngineSoundPlayer player(mixer, output, systemDecoders(mixer.format()));
    QElapsedTimer t;
    t.start();
    player.PlaySnd(path, QStringLiteral("S2"), true, 0);
    EXPECT_GE(t.elapsed(), 480);
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_FALSE(mixer.isPlaying(1));
}

} // namespace
