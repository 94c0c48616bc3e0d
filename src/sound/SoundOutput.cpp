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
#include <cstdio>
#include <vector>

namespace {

constexpr int kBufferMs = 30;
constexpr int kSilentTickMs = 10;

// The mixer as a device the sink reads from: the mix, converted to the sink's sample format.
class MixDevice : public QIODevice {
public:
    MixDevice(SoundMixer& mixer, QAudioFormat::SampleFormat format)
        : m_mixer(mixer), m_format(format) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override {
        const qint64 frameBytes = MixFormat::kChannels * sampleBytes();
        const qint64 frames = maxlen / frameBytes;
        if (frames <= 0)
            return 0;
        if (m_format == QAudioFormat::Float) {
            m_mixer.mix(reinterpret_cast<float*>(data), frames);
        } else {
            m_scratch.resize(size_t(frames * MixFormat::kChannels));
            m_mixer.mix(m_scratch.data(), frames);
            auto* out = reinterpret_cast<qint16*>(data);
            for (size_t i = 0; i < m_scratch.size(); ++i)
                out[i] = qint16(std::lround(m_scratch[i] * 32767.0f));
        }
        return frames * frameBytes;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 sampleBytes() const { return m_format == QAudioFormat::Float ? 4 : 2; }

    SoundMixer& m_mixer;
    QAudioFormat::SampleFormat m_format;
    std::vector<float> m_scratch;
};

} // namespace

// Lives on the output thread: the sink, or the silent clock, and the switch between pulling
// and idling.
class DeviceSoundOutput::Worker : public QObject {
public:
    explicit Worker(SoundMixer& mixer) : m_mixer(mixer) {
        moveToThread(&m_thread);
        m_thread.setObjectName(QStringLiteral("sound output"));
        m_thread.start(QThread::HighPriority);
        QMetaObject::invokeMethod(
            this, [this] { setUp(); }, Qt::BlockingQueuedConnection);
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
    void setUp() {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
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
        m_device = std::make_unique<MixDevice>(m_mixer, format.sampleFormat());
        m_sink = std::make_unique<QAudioSink>(device, format);
        m_sink->setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, this,
                         [this](QAudio::State) { checkSink(); });
        m_hasDevice = true;
        m_bufferMs = kBufferMs;
        // Idle output: the sink stops once the mixer has nothing to play and the buffer is out.
        m_idleCheck.setInterval(kBufferMs);
        QObject::connect(&m_idleCheck, &QTimer::timeout, this, [this] {
            if (m_mixer.isIdle() && ++m_idleTicks >= 3)
                stopPulling();
        });
    }

    void tearDown() {
        m_idleCheck.stop();
        m_silentTick.stop();
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_device.reset();
    }

    void soundOff(const char* why) {
        std::fprintf(stderr, "fareboard: sound is off: %s; sounds play silently\n", why);
        m_hasDevice = false;
        m_silentTick.setInterval(kSilentTickMs);
        m_silentTick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_silentTick, &QTimer::timeout, this, [this] { pullSilently(); });
    }

    // The sink could not open the device after all: the silent clock takes over.
    void checkSink() {
        if (!m_sink || m_sink->error() != QAudio::OpenError)
            return;
        m_sink.reset();
        m_device.reset();
        m_idleCheck.stop();
        soundOff("the sound server refused the output");
        m_pulling = false;
        startPulling();
    }

    void startPulling() {
        m_idleTicks = 0;
        if (m_pulling)
            return;
        m_pulling = true;
        if (m_sink) {
            m_sink->start(m_device.get());
            m_idleCheck.start();
        } else {
            m_sinceTick.start();
            m_silentTick.start();
        }
    }

    void stopPulling() {
        m_pulling = false;
        m_idleCheck.stop();
        m_silentTick.stop();
        if (m_sink)
            m_sink->stop();
    }

    // The silent clock: as many frames as the time since the last tick holds.
    void pullSilently() {
        const qint64 due = m_sinceTick.nsecsElapsed() * m_mixer.format().rate / 1000000000;
        const qint64 frames = due - m_pulledSilently;
        if (frames > 0) {
            m_scratch.resize(size_t(frames * MixFormat::kChannels));
            m_mixer.mix(m_scratch.data(), frames);
            m_pulledSilently = due;
        }
        if (m_mixer.isIdle()) {
            stopPulling();
            m_pulledSilently = 0;
        }
    }

    SoundMixer& m_mixer;
    QThread m_thread;
    std::unique_ptr<MixDevice> m_device;
    std::unique_ptr<QAudioSink> m_sink;
    QTimer m_idleCheck;
    QTimer m_silentTick;
    QElapsedTimer m_sinceTick;
    qint64 m_pulledSilently = 0;
    std::vector<float> m_scratch;
    int m_idleTicks = 0;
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
