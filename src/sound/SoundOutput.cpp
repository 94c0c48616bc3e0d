#include "sound/SoundOutput.h"

#include "reslib/Clock.h"
#include "reslib/ProgramData.h"
#include "sound/AudioStream.h"
#include "sound/OpenMpLimit.h"
#include "sound/SoundEngine.h"
#include "sound/SoundLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <dlfcn.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBufferMs = 50;
constexpr int kFeedMs = 5;
constexpr int kSilentTickMs = 10;
// A stream that took sound and then takes nothing for this long while there is sound to hear
// has stopped playing (a server that hangs, or one whose end the stream was not told of).
constexpr int kStalledMs = 1000;
// A stream started or resumed may take nothing for longer before its first sound: the server
// first plays out what its sink had rendered ahead while idle (up to 2 s) or wakes a suspended
// device. Only a server that takes nothing for this long has stopped.
constexpr int kFirstTakeMs = 5000;

// The module's entry; null with `why` when the module cannot be opened. It stays open.
OpenAudioStream openAudioModule(const QByteArray& path, std::string* why) {
    // Opened again by a second output, the module is only counted up.
    void* const handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        *why = std::string("the audio module does not open: ") + dlerror();
        return nullptr;
    }
    const auto open = reinterpret_cast<OpenAudioStream>(dlsym(handle, FAREBOARD_OPEN_AUDIO_STREAM));
    if (!open)
        *why = "the audio module has no " FAREBOARD_OPEN_AUDIO_STREAM;
    return open;
}

} // namespace

// Lives on the output thread: the stream, fed every few milliseconds with as much of the mix
// as it has room for, or the silent clock; and the switch between pulling and idling.
class DeviceSoundOutput::Worker : public QObject {
public:
    Worker(SoundMixer& mixer, const QString& modulePath)
        : m_mixer(mixer), m_feed(this), m_silentTick(this) {
        moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("sound output"));
        m_thread.start(QThread::HighPriority);
        m_modulePath = QFile::encodeName(modulePath);
    }
    ~Worker() override {
        QMetaObject::invokeMethod(
            this, [this] { tearDown(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void wake() {
        open();
        QMetaObject::invokeMethod(
            this, [this] { startPulling(); }, Qt::QueuedConnection);
    }

    // The stream is opened at the first need, on the output thread: loading the audio module
    // (Qt Multimedia and the sound server's client libraries) and reaching the server take
    // milliseconds that a start need not spend, and a run that plays nothing never does. A
    // sound woken meanwhile is queued behind the opening.
    void open() {
        if (!m_requested.exchange(true))
            QMetaObject::invokeMethod(
                this, [this] { setUp(m_modulePath); }, Qt::QueuedConnection);
    }
    void waitUntilOpen() {
        open();
        m_open.wait(false);
    }
    bool hasDevice() {
        waitUntilOpen();
        return m_hasDevice;
    }
    int bufferMs() {
        waitUntilOpen();
        return m_bufferMs;
    }
    bool isPulling() const { return m_pulling; }

private:
    void setUp(const QByteArray& modulePath) {
        limitOpenMpToOneThread(); // mix() renders MIDI and resamples on this thread
        m_feed.setTimerType(Qt::PreciseTimer);
        m_feed.setInterval(kFeedMs);
        QObject::connect(&m_feed, &QTimer::timeout, this, [this] { feed(); });
        m_silentTick.setTimerType(Qt::PreciseTimer);
        m_silentTick.setInterval(kSilentTickMs);
        QObject::connect(&m_silentTick, &QTimer::timeout, this, [this] { pullSilently(); });
        std::string why;
        m_openStream = openAudioModule(modulePath, &why);
        if (m_openStream && !openStream(&why))
            m_lost = true; // a server that comes later is tried at a later sound
        if (m_stream) {
            m_hasDevice = true;
            m_bufferMs = kBufferMs;
        } else {
            soundOff(why.c_str());
        }
        m_open = true;
        m_open.notify_all();
    }

    bool openStream(std::string* why) {
        const char* said = "no audio output device";
        m_stream.reset(m_openStream(m_mixer.format().rate, kBufferMs, &said));
        m_started = false;
        if (!m_stream)
            *why = said;
        return m_stream != nullptr;
    }

    // After a lost server (or none at the start, with the module there), every later sound
    // tries it again, so that the first one after the server is back is heard. A try that
    // fails costs a connection refused.
    void retryServer() {
        if (m_stream || !m_openStream || !m_lost)
            return;
        std::string why;
        if (!openStream(&why) || !m_stream->start() || m_stream->failed()) {
            m_stream.reset();
            return;
        }
        m_started = true;
        m_lost = false;
        m_hasDevice = true;
        m_bufferMs = kBufferMs;
        if (m_saidOff) {
            qCInfo(lcSound, "sound is back: sounds are heard again");
            m_saidOff = false;
        }
    }

    // The stream broke: the mix under way goes on on the silent clock.
    void loseStream(const char* why) {
        m_feed.stop();
        m_stream.reset();
        m_started = false;
        m_lost = true;
        soundOff(why);
        startSilentClock();
    }

    void startSilentClock() {
        m_sinceTick.start();
        m_pulledSilently = 0;
        m_silentTick.start();
    }

    void tearDown() {
        stopPulling();
        m_stream.reset();
        m_started = false;
    }

    // Said once until sound is back.
    void soundOff(const char* why) {
        if (!m_saidOff)
            qCWarning(lcSound, "sound is off: %s; sounds play silently", why);
        m_saidOff = true;
        m_hasDevice = false;
        m_bufferMs = 0;
    }

    void startPulling() {
        m_idleSince = -1;
        if (m_pulling)
            return;
        m_pulling = true;
        retryServer();
        if (m_stream && m_started && m_stream->failed()) {
            // The server went away while the output idled.
            m_stream.reset();
            m_started = false;
            m_lost = true;
            soundOff("the sound server went away");
            retryServer();
        }
        if (m_stream && m_started) {
            // Idle since the last sound: the stream is only paused.
            m_stream->resume();
            awaitFirstTake();
            feed();
            m_feed.start();
            return;
        }
        if (m_stream) {
            if (m_stream->start()) {
                m_started = true;
                awaitFirstTake();
                feed();
                m_feed.start();
                return;
            }
            // The sound server refused the output after all: the silent clock takes over.
            m_stream.reset();
            m_lost = true;
            soundOff("the sound server refused the output");
        }
        startSilentClock();
    }

    // A stream started or resumed: what it is given next fills its buffer; until the server
    // has taken some of it, the stream is not yet playing.
    void awaitFirstTake() {
        m_tookAt.start();
        m_given = false;
        m_taking = false;
    }

    // Idles: the stream is paused (no wake-ups), to go on at the next sound without being
    // opened anew.
    void stopPulling() {
        m_pulling = false;
        m_feed.stop();
        m_silentTick.stop();
        if (m_stream && m_started)
            m_stream->suspend();
    }

    // As much of the mix as the stream has room for. Once the mixer is idle nothing more is
    // written, so the buffer runs empty; a buffer's length later the stream is paused, empty,
    // and the next sound goes straight in.
    void feed() {
        if (!m_started)
            return;
        if (m_stream->failed()) {
            loseStream("the sound server went away");
            return;
        }
        if (m_mixer.isIdle()) {
            if (m_idleSince < 0) {
                m_idleClock.start();
                m_idleSince = 0;
            } else if (m_idleClock.elapsed() > 2 * kBufferMs) {
                stopPulling();
            }
            return;
        }
        m_idleSince = -1;
        // A voice that has made nothing yet (the speech's synthesis under way) is waited for
        // with the buffer as it is: the silence it would read would go ahead of its first frame.
        if (!m_mixer.hasSound())
            return;
        const bool asFloat = m_stream->takesFloat();
        const qint64 frameBytes =
            MixFormat::kChannels * qint64(asFloat ? sizeof(float) : sizeof(qint16));
        const qint64 frames = m_stream->bytesFree() / frameBytes;
        if (frames <= 0) {
            if (m_tookAt.elapsed() > (m_taking ? kStalledMs : kFirstTakeMs))
                loseStream("the sound server stopped taking sound");
            return;
        }
        // Room after the buffer was filled: the server took some of it.
        m_taking = m_taking || m_given;
        m_given = true;
        m_tookAt.start();
        m_scratch.resize(size_t(frames * MixFormat::kChannels));
        m_mixer.mix(m_scratch.data(), frames);
        if (asFloat) {
            m_stream->write(reinterpret_cast<const char*>(m_scratch.data()), frames * frameBytes);
        } else {
            m_int16.resize(m_scratch.size());
            for (size_t i = 0; i < m_scratch.size(); ++i)
                m_int16[i] = qint16(std::lround(m_scratch[i] * 32767.0f));
            m_stream->write(reinterpret_cast<const char*>(m_int16.data()), frames * frameBytes);
        }
    }

    // The silent clock: as many frames as the time since the start holds.
    void pullSilently() {
        const qint64 due = m_sinceTick.nsecsElapsed() * m_mixer.format().rate / 1000000000;
        const qint64 frames = due - m_pulledSilently;
        if (frames > 0) {
            m_scratch.resize(size_t(frames * MixFormat::kChannels));
            m_mixer.mix(m_scratch.data(), frames);
            m_pulledSilently = due;
        }
        if (m_mixer.isIdle())
            stopPulling();
    }

    SoundMixer& m_mixer;
    QThread m_thread;
    QByteArray m_modulePath;
    std::atomic<bool> m_requested{false};
    OpenAudioStream m_openStream = nullptr; // the module's entry, null without the module
    std::unique_ptr<AudioStream> m_stream;
    bool m_lost = false;    // from a loss of the server (or none at the start) until it is back
    QElapsedTimer m_tookAt; // since the stream last took sound, or was given its first
    bool m_given = false;   // the stream was given sound since it was started or resumed
    bool m_taking = false;  // and the server has taken some of it
    bool m_saidOff = false;
    bool m_started = false; // the stream plays or is paused
    // Children, so that they move to the output thread with the worker.
    QTimer m_feed;
    QTimer m_silentTick;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_idleClock;
    qint64 m_idleSince = -1;
    qint64 m_pulledSilently = 0;
    std::vector<float> m_scratch;
    std::vector<qint16> m_int16;
    std::atomic<bool> m_open{false};
    std::atomic<bool> m_hasDevice{false};
    std::atomic<int> m_bufferMs{0};
    std::atomic<bool> m_pulling{false};
};

QString DeviceSoundOutput::modulePathFor(const QString& programFolder,
                                         const QString& installedRelative,
                                         const QString& buildPath) {
    const QString installed = programdata::installedPath(programFolder, installedRelative);
    return !installed.isEmpty() && QFileInfo::exists(installed) ? installed : buildPath;
}

QString DeviceSoundOutput::installedModuleRelative() {
    return QStringLiteral(FAREBOARD_AUDIO_MODULE_RELATIVE);
}

QString DeviceSoundOutput::modulePath() {
    // Only a program run from this build's tree falls back to the build's module.
    return modulePathFor(QCoreApplication::applicationDirPath(), installedModuleRelative(),
                         QStringLiteral(FAREBOARD_AUDIO_MODULE_BUILD));
}

DeviceSoundOutput::DeviceSoundOutput(SoundMixer& mixer) : DeviceSoundOutput(mixer, modulePath()) {}

DeviceSoundOutput::DeviceSoundOutput(SoundMixer& mixer, const QString& modulePath)
    : m_mixer(mixer), m_worker(std::make_unique<Worker>(mixer, modulePath)) {
    m_mixer.setVoiceEndedHandler([this] { nudgeWait(); });
}

DeviceSoundOutput::~DeviceSoundOutput() {
    m_mixer.setVoiceEndedHandler(nullptr);
}

void DeviceSoundOutput::nudgeWait() {
    const std::lock_guard lock(m_waitMutex);
    if (m_wait)
        m_wait->nudge();
}

void DeviceSoundOutput::wake() {
    m_worker->wake();
}

void DeviceSoundOutput::prepare() {
    // With the mixer idle, the stream is started, finds nothing to play and pauses.
    m_worker->wake();
}

void DeviceSoundOutput::waitUntilHeard(const std::function<bool()>& playing, int limitMs) {
    QElapsedTimer waited;
    waited.start();
    DroppingWait wait;
    DroppingWait* outer = nullptr; // a wait that a timer's sound began this one inside
    {
        const std::lock_guard lock(m_waitMutex);
        outer = std::exchange(m_wait, &wait);
    }
    const bool ended = wait.run(playing, limitMs);
    {
        const std::lock_guard lock(m_waitMutex);
        m_wait = outer;
        if (outer) // its voice may have ended meanwhile, told to this wait only
            outer->nudge();
    }
    // What the device still holds is heard during this time.
    if (ended)
        waitDroppingUserInput(std::min<qint64>(bufferMs(), limitMs - waited.elapsed()));
}

bool DeviceSoundOutput::hasDevice() const {
    return m_worker->hasDevice();
}

int DeviceSoundOutput::bufferMs() const {
    return m_worker->bufferMs();
}

bool DeviceSoundOutput::isPulling() const {
    return m_worker->isPulling();
}
