#include "sound/SoundOutput.h"

#include "reslib/Clock.h"
#include "sound/SoundEngine.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int kBufferMs = 50;
constexpr int kFeedMs = 5;
constexpr int kSilentTickMs = 10;

} // namespace

// Lives on the output thread: the sink, fed every few milliseconds with as much of the mix as
// it has room for, or the silent clock; and the switch between pulling and idling.
class DeviceSoundOutput::Worker : public QObject {
public:
    explicit Worker(SoundMixer& mixer) : m_mixer(mixer), m_feed(this), m_silentTick(this) {
        moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("sound output"));
        m_thread.start(QThread::HighPriority);
        // The device is looked up on the user-interface thread (the media devices answer only
        // there); the sink is made and run on the output thread.
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        QMetaObject::invokeMethod(
            this, [this, device] { setUp(device); }, Qt::BlockingQueuedConnection);
    }
    ~Worker() override {
        QMetaObject::invokeMethod(
            this, [this] { tearDown(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    void wake() {
        QMetaObject::invokeMethod(
            this, [this] { startPulling(); }, Qt::QueuedConnection);
    }

    bool hasDevice() const { return m_hasDevice; }
    int bufferMs() const { return m_bufferMs; }
    bool isPulling() const { return m_pulling; }

private:
    void setUp(const QAudioDevice& device) {
        m_feed.setTimerType(Qt::PreciseTimer);
        m_feed.setInterval(kFeedMs);
        QObject::connect(&m_feed, &QTimer::timeout, this, [this] { feed(); });
        m_silentTick.setTimerType(Qt::PreciseTimer);
        m_silentTick.setInterval(kSilentTickMs);
        QObject::connect(&m_silentTick, &QTimer::timeout, this, [this] { pullSilently(); });
        if (device.isNull()) {
            soundOff("no audio output device");
            return;
        }
        QAudioFormat format;
        format.setSampleRate(m_mixer.format().rate);
        format.setChannelCount(MixFormat::kChannels);
        format.setSampleFormat(QAudioFormat::Float);
        if (!device.isFormatSupported(format))
            format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            soundOff("the output device takes no 48 kHz stereo");
            return;
        }
        m_format = format;
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        m_hasDevice = true;
        m_bufferMs = kBufferMs;
    }

    void tearDown() {
        stopPulling();
        if (m_sink)
            m_sink->stop();
        m_push = nullptr;
        m_sink.reset();
    }

    void soundOff(const char* why) {
        std::fprintf(stderr, "fareboard: sound is off: %s; sounds play silently\n", why);
        m_hasDevice = false;
        m_bufferMs = 0;
    }

    void startPulling() {
        m_idleSince = -1;
        if (m_pulling)
            return;
        m_pulling = true;
        if (m_sink && m_push) {
            // Idle since the last sound: the stream is only paused.
            m_sink->resume();
            feed();
            m_feed.start();
            return;
        }
        if (m_sink) {
            m_push = m_sink->start();
            if (!m_push || m_sink->error() == QAudio::OpenError) {
                // The sound server refused the output after all: the silent clock takes over.
                m_sink.reset();
                m_push = nullptr;
                soundOff("the sound server refused the output");
            } else {
                feed();
                m_feed.start();
                return;
            }
        }
        m_sinceTick.start();
        m_pulledSilently = 0;
        m_silentTick.start();
    }

    // Idles: the sink's stream is paused (no wake-ups), to go on at the next sound without
    // being opened anew.
    void stopPulling() {
        m_pulling = false;
        m_feed.stop();
        m_silentTick.stop();
        if (m_sink && m_push)
            m_sink->suspend();
    }

    // As much of the mix as the sink has room for. Once the mixer is idle nothing more is
    // written, so the buffer runs empty; a buffer's length later the stream is paused, empty,
    // and the next sound goes straight in.
    void feed() {
        if (!m_push)
            return;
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
        const int frameBytes = m_format.bytesPerFrame();
        const qint64 frames = m_sink->bytesFree() / frameBytes;
        if (frames <= 0)
            return;
        m_scratch.resize(size_t(frames * MixFormat::kChannels));
        m_mixer.mix(m_scratch.data(), frames);
        if (m_format.sampleFormat() == QAudioFormat::Float) {
            m_push->write(reinterpret_cast<const char*>(m_scratch.data()), frames * frameBytes);
        } else {
            m_int16.resize(m_scratch.size());
            for (size_t i = 0; i < m_scratch.size(); ++i)
                m_int16[i] = qint16(std::lround(m_scratch[i] * 32767.0f));
            m_push->write(reinterpret_cast<const char*>(m_int16.data()), frames * frameBytes);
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
    QAudioFormat m_format;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_push = nullptr; // the sink's, while it plays
    // Children, so that they move to the output thread with the worker.
    QTimer m_feed;
    QTimer m_silentTick;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_idleClock;
    qint64 m_idleSince = -1;
    qint64 m_pulledSilently = 0;
    std::vector<float> m_scratch;
    std::vector<qint16> m_int16;
    std::atomic<bool> m_hasDevice{false};
    std::atomic<int> m_bufferMs{0};
    std::atomic<bool> m_pulling{false};
};

DeviceSoundOutput::DeviceSoundOutput(SoundMixer& mixer)
    : m_worker(std::make_unique<Worker>(mixer)) {}

DeviceSoundOutput::~DeviceSoundOutput() = default;

void DeviceSoundOutput::wake() {
    m_worker->wake();
}

void DeviceSoundOutput::waitUntilHeard(const std::function<bool()>& playing) {
    waitDroppingUserInputWhile(playing);
    // What the device still holds is heard during this time.
    waitDroppingUserInput(bufferMs());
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

void FakeSoundOutput::waitUntilHeard(const std::function<bool()>& playing) {
    while (playing())
        pull(m_block);
}

void FakeSoundOutput::pull(qint64 frames) {
    const size_t at = heard.size();
    heard.resize(at + size_t(frames * MixFormat::kChannels));
    m_mixer.mix(heard.data() + at, frames);
}
