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

// Half a second of sound at 22050 Hz mono in `dir`.
QString writeHalfSecond(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("half.wav"));
    SF_INFO info{};
    info.samplerate = 22050;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return {};
    std::vector<float> samples(22050 / 2, 0.25f);
    sf_writef_float(f, samples.data(), sf_count_t(samples.size()));
    sf_close(f);
    return path;
}

void expectSilentClock(DeviceSoundOutput& output, SoundMixer& mixer, const QString& sound) {
    EXPECT_FALSE(output.hasDevice());
    EXPECT_EQ(output.bufferMs(), 0);
    EngineSoundPlayer player(mixer, output, systemDecoders(mixer.format()));
    QElapsedTimer t;
    t.start();
    player.PlaySnd(sound, QStringLiteral("S2"), true, 0);
    EXPECT_GE(t.elapsed(), 480);
    EXPECT_LT(t.elapsed(), 900);
    EXPECT_FALSE(mixer.isPlaying(1));
}

TEST(SilentOutput, ASynchronousSoundLastsAsLongAsTheSound) {
    // No server to reach, before the media devices first look for one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/fareboard-no-server");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = writeHalfSecond(dir);
    ASSERT_FALSE(sound.isEmpty());
    SoundMixer mixer;
    DeviceSoundOutput output(mixer);
    expectSilentClock(output, mixer, sound);
}

// A missing or damaged audio module is no worse than a missing sound server.
TEST(SilentOutput, WithoutTheAudioModuleSoundsPlaySilently) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sound = writeHalfSecond(dir);
    ASSERT_FALSE(sound.isEmpty());
    QFile notALibrary(dir.filePath(QStringLiteral("text.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library\n");
    notALibrary.close();
    // A real library that is not the module: it has no entry.
    for (const QString& module :
         {dir.filePath(QStringLiteral("missing.so")), notALibrary.fileName(),
          QStringLiteral("libz.so.1")}) {
        SCOPED_TRACE(module.toStdString());
        SoundMixer mixer;
        DeviceSoundOutput output(mixer, module);
        expectSilentClock(output, mixer, sound);
    }
}

} // namespace
