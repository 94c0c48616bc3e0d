// MIDI files rendered by FluidSynth on demand: its player runs on the sample clock, so each
// read() advances the file by exactly the frames it renders, as fast as the reader asks.
#include "sound/MidiFile.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFontCache.h"

#include <QFile>
#include <QFileInfo>

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>

namespace {

// Larger files are not chimes or announcements; the whole file is read into memory.
constexpr qint64 kMaxMidiBytes = 16 << 20;
// Frames rendered under one hold of fluidSynthMutex(), and the step at which the end is seen.
constexpr int kRenderFrames = 256;
// How long voices may still sound after the last event of the file: a note that is never
// released stops here.
constexpr int kTailSeconds = 10;
// After the last event, the stream ends once its sound has stayed below this peak (-60 dBFS,
// some 50 dB under a chime) for kQuietMs: a bell's voices ring on for seconds after that, far
// below hearing, and rendering them costs as much as rendering the chime.
constexpr float kInaudible = 0.001f;
constexpr int kQuietMs = 50;
// FluidSynth's default of 0.2 leaves a single General MIDI note peaking near -24 dBFS; this
// brings a typical two-note chime to about -6 dBFS with TimGM6mb.
constexpr double kGain = 1.6;

class MidiStream final : public SoundStream {
public:
    MidiStream(std::shared_ptr<LoadedSoundFont> font, int rate)
        : m_font(std::move(font)), m_rate(rate) {}
    ~MidiStream() override {
        const std::lock_guard lock(fluidSynthMutex());
        if (m_player)
            delete_fluid_player(m_player);
        if (m_synth) {
            // The SoundFont is the cache's: out of the synthesizer before it is deleted.
            if (m_fontAdded)
                fluid_synth_remove_sfont(m_synth, m_font->sfont());
            delete_fluid_synth(m_synth);
        }
        if (m_settings)
            delete_fluid_settings(m_settings);
    }
    MidiStream(const MidiStream&) = delete;
    MidiStream& operator=(const MidiStream&) = delete;

    // Builds the synthesizer and the player and starts `midi` (already checked) on it.
    bool start(const QByteArray& midi) {
        const std::lock_guard lock(fluidSynthMutex());
        m_settings = new_fluid_settings();
        if (!m_settings)
            return false;
        fluid_settings_setnum(m_settings, "synth.sample-rate", m_rate);
        fluid_settings_setnum(m_settings, "synth.gain", kGain);
        fluid_settings_setstr(m_settings, "player.timing-source", "sample");
        // One thread renders: a chime is cheap, and a team of threads a render costs more.
        fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
        m_synth = new_fluid_synth(m_settings);
        if (!m_synth)
            return false;
        m_fontAdded = fluid_synth_add_sfont(m_synth, m_font->sfont()) != FLUID_FAILED;
        if (!m_fontAdded)
            return false;
        m_player = new_fluid_player(m_synth);
        return m_player &&
               fluid_player_add_mem(m_player, midi.constData(), size_t(midi.size())) == FLUID_OK &&
               fluid_player_play(m_player) == FLUID_OK;
    }

    qint64 read(float* out, qint64 frames) override {
        qint64 done = 0;
        while (done < frames && !m_ended) {
            const int n = int(std::min<qint64>(frames - done, kRenderFrames));
            float* at = out + done * MixFormat::kChannels;
            const std::lock_guard lock(fluidSynthMutex());
            if (fluid_synth_write_float(m_synth, n, at, 0, 2, at, 1, 2) != FLUID_OK) {
                m_ended = true;
                break;
            }
            done += n;
            m_rendered += n;
            if (m_lastTickAt < 0 && lastTickPlayed())
                m_lastTickAt = m_rendered;
            if (m_lastTickAt >= 0) {
                float peak = 0;
                for (int i = 0; i < n * MixFormat::kChannels; ++i)
                    peak = std::max(peak, std::fabs(at[i]));
                m_quietFrames = peak < kInaudible ? m_quietFrames + n : 0;
                if (m_quietFrames >= qint64(kQuietMs) * m_rate / 1000) {
                    m_ended = true;
                    break;
                }
            }
            // The player itself reports its end only two seconds after the last voice (for
            // the reverb), and never while a note is held.
            if (fluid_player_get_status(m_player) == FLUID_PLAYER_DONE ||
                (m_lastTickAt >= 0 && (fluid_synth_get_active_voice_count(m_synth) == 0 ||
                                       m_rendered >= m_lastTickAt + qint64(kTailSeconds) * m_rate)))
                m_ended = true;
        }
        return done;
    }

private:
    // The player has sent every event of the file. It loads the file in the first render, so
    // the total is known by the time this is asked.
    bool lastTickPlayed() const {
        return fluid_player_get_current_tick(m_player) >= fluid_player_get_total_ticks(m_player);
    }

    std::shared_ptr<LoadedSoundFont> m_font;
    int m_rate;
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
    fluid_player_t* m_player = nullptr;
    bool m_fontAdded = false;
    qint64 m_rendered = 0;
    qint64 m_lastTickAt = -1; // frames rendered when the player had sent the last event
    qint64 m_quietFrames = 0; // below hearing since the last event, in a row
    bool m_ended = false;
};

} // namespace

std::unique_ptr<SoundStream> openMidiStream(const QString& path, const MixFormat& format,
                                            const QString& soundFont) {
    if (format.rate <= 0 || soundFont.isEmpty() || !QFileInfo(path).isFile())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMidiBytes)
        return nullptr;
    const QByteArray midi = file.readAll();
    if (!MidiFile::check(midi).ok())
        return nullptr;
    std::shared_ptr<LoadedSoundFont> font = cachedSoundFont(soundFont);
    if (!font)
        return nullptr;
    auto stream = std::make_unique<MidiStream>(std::move(font), format.rate);
    if (!stream->start(midi))
        return nullptr;
    return stream;
}

QString systemSoundFont() {
    // fluid-soundfont-gm's file first, then the link Debian's General MIDI SoundFonts share.
    for (const char* path :
         {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        const QString p = QString::fromLatin1(path);
        if (QFileInfo(p).isFile())
            return p;
    }
    return {};
}
