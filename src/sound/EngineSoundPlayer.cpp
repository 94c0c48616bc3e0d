/*
 * Plays WAV and MIDI files on four mixer voices, each picked by its alias. PlaySnd() turns the
 * alias into a voice, stops that voice, lets the decoder for the file's ending open a stream, and
 * gives the stream to the mixer before waking the output.
 */
#include "reslib/Clock.h"
#include "reslib/FileExists.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"
#include "sound/SoundOutput.h"
#include "sound/mdlSndAPI.h"

namespace {

const QString kAliases[4] = {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"),
                             QStringLiteral("S4")};

// The ending that decides how a file plays.
QString endingOf(const QString& file) {
    return file.right(3).toUpper().trimmed();
}

} // namespace

SoundDecoders systemDecoders(const MixFormat& format) {
    // Looked up once and captured by value, so every MIDI file opened through these decoders gets
    // the same sound font.
    const QString soundFont = systemSoundFont();
    return {[format](const QString& path) { return openWaveStream(path, format); },
            [format, soundFont](const QString& path) {
                return openMidiStream(path, format, soundFont);
            }};
}

// In SndfileOnDemand.cpp and SoxrOnDemand.cpp.
void openSndfile();
void openSoxr();

void openWaveLibraries() {
    openSndfile();
    openSoxr();
}

bool isMidiSoundFile(const QString& file) {
    return endingOf(file) == QLatin1String("MID");
}

void openMidiSoundFont() {
    if (const QString soundFont = systemSoundFont(); !soundFont.isEmpty())
        (void)cachedSoundFont(soundFont);
}

EngineSoundPlayer::EngineSoundPlayer(SoundMixer& mixer, SoundOutput& output, SoundDecoders decoders)
    : m_mixer(mixer), m_output(output), m_decoders(std::move(decoders)) {}

// The alias's place in kAliases is the voice number: "S3" gives 2, an unknown alias -1.
int EngineSoundPlayer::voiceOf(const QString& alias) {
    for (int v = 0; v < 4; ++v) {
        if (alias == kAliases[v])
            return v;
    }
    return -1;
}

void EngineSoundPlayer::PlaySnd(const QString& file, const QString& alias, bool synchronous,
                                int pause) {
    if (!FileExists(file))
        return;
    const int voice = voiceOf(alias);
    if (voice < 0)
        return;
    // From here the voice is silent even if the new file fails to open; a missing file or unknown
    // alias has already returned and leaves it playing.
    m_mixer.stop(voice);
    const QString ending = endingOf(file);
    std::unique_ptr<SoundStream> stream;
    // An empty decoder counts as a failed open, since calling an empty std::function would throw.
    if (ending == QLatin1String("WAV"))
        stream = m_decoders.wave ? m_decoders.wave(file) : nullptr;
    else if (isMidiSoundFile(file))
        stream = m_decoders.midi ? m_decoders.midi(file) : nullptr;
    else
        return;
    if (!stream)
        return;
    m_mixer.start(voice, std::move(stream));
    m_output.wake();
    if (synchronous) {
        m_output.waitUntilHeard([this, voice] { return m_mixer.isPlaying(voice); },
                                kLongestSynchronousWaitMs);
        // The pause applies to synchronous calls alone.
        appClock().wait(pause);
    }
}

void EngineSoundPlayer::CloseAllSnd() {
    for (int v = 0; v < 4; ++v)
        m_mixer.stop(v);
}
