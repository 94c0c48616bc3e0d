// The audio module: the default output device through Qt Multimedia's QAudioSink, pushed to.
#include "sound/AudioStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaMethod>
#include <QPointer>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Qt's PulseAudio engine connects to the server again 3 s after it lost it, once: when the
// server is not back by then, it never tries again, and every stream fails to open however long
// the server has been back. Qt 6.4 has two such engines, each with a connection of its own: the
// one its streams open on, and the one its device list comes from. They are private to Qt; each
// is found here by the one event it receives, its own report of the loss, and when a stream
// cannot open, every engine that is off the server and whose own try is over is asked to connect
// anew (its slot "prepare", which returns once connected or refused), so that the first sound
// after the server is back reaches it. Which of the two reports its loss first varies from run
// to run: asking only one of them left the streams' engine off the server.
class EngineState : public QObject {
    Q_OBJECT
public:
    explicit EngineState(QObject* engine) : m_engine(engine) { m_lostAt.start(); }

    QObject* engine() const { return m_engine; }

    // On the engine's thread after a stream failed to open: true when the engine was asked to
    // connect again.
    bool reconnect() {
        if (!m_engine || m_engine->thread() != QThread::currentThread() || m_connected.load())
            return false;
        // Its own try is still to come: a second connection beside it would be left behind.
        if (m_lostAt.elapsed() < kEngineRetryMs)
            return false;
        return QMetaObject::invokeMethod(m_engine, "prepare", Qt::DirectConnection);
    }

public slots:
    // The engine lost the server, or failed to reach it: it tries again itself 3 s later.
    void lost() {
        m_connected = false;
        m_lostAt.start();
    }
    // The engine listed the server's devices, as it does once connected (on its own thread of
    // the client library).
    void connected() { m_connected = true; }

private:
    // The engine's own delay, with room for its timer to be late on a busy machine.
    static constexpr int kEngineRetryMs = 3000 + 1000;

    const QPointer<QObject> m_engine; // null once Qt Multimedia has ended it
    QElapsedTimer m_lostAt;           // on the engine's thread: since it last lost the server
    // False from a loss until the engine is on the server again: asked then, it would open a
    // second connection and leave the first behind.
    std::atomic<bool> m_connected{false};
};

class EngineWatch {
public:
    static EngineWatch& instance() {
        static EngineWatch watch;
        return watch;
    }

    // On the output thread after a stream failed to open: true when an engine was asked to
    // connect again.
    bool reconnect() {
        bool asked = false;
        for (EngineState* const state : engines())
            asked = state->reconnect() || asked;
        return asked;
    }

    // On the output thread before a stream is paused or resumed: delivers the reports of a loss
    // that the engines have queued, so that the stream knows it failed. Qt 6.4 aborts the
    // process when it pauses or resumes a stream whose server is gone; a server that goes during
    // that very call is beyond this.
    void deliverLosses() {
        for (EngineState* const state : engines())
            if (QObject* const engine = state->engine();
                engine && engine->thread() == QThread::currentThread())
                QCoreApplication::sendPostedEvents(engine, QEvent::MetaCall);
    }

private:
    // Not locked while an engine runs: what it reports comes back here.
    std::vector<EngineState*> engines() {
        const std::lock_guard lock(m_mutex);
        std::vector<EngineState*> all;
        for (const auto& state : m_engines)
            all.push_back(state.get());
        return all;
    }

    EngineWatch() { QInternal::registerCallback(QInternal::EventNotifyCallback, &notified); }

    // Sees every event before it is delivered, on the receiver's thread; returns false to let it
    // go on. An engine's report of a loss is a queued call to itself.
    static bool notified(void** data) {
        if (static_cast<QEvent*>(data[1])->type() != QEvent::MetaCall)
            return false;
        auto* const receiver = static_cast<QObject*>(data[0]);
        const QMetaObject* const meta = receiver->metaObject();
        if (qstrcmp(meta->className(), "QPulseAudioEngine") != 0)
            return false;
        instance().watch(receiver);
        return false;
    }

    void watch(QObject* engine) {
        const std::lock_guard lock(m_mutex);
        for (const auto& state : m_engines)
            if (state->engine() == engine)
                return;
        const QMetaObject* const meta = engine->metaObject();
        const int failed = meta->indexOfSignal("contextFailed()");
        const int listed = meta->indexOfSignal("audioOutputsChanged()");
        const int prepare = meta->indexOfSlot("prepare()");
        if (failed < 0 || listed < 0 || prepare < 0)
            return; // another Qt: its engine is left alone
        auto state = std::make_unique<EngineState>(engine);
        const QMetaObject* const own = state->metaObject();
        QObject::connect(engine, meta->method(failed), state.get(),
                         own->method(own->indexOfSlot("lost()")), Qt::DirectConnection);
        QObject::connect(engine, meta->method(listed), state.get(),
                         own->method(own->indexOfSlot("connected()")), Qt::DirectConnection);
        m_engines.push_back(std::move(state));
    }

    // Guards m_engines, which only grows: its states live as long as the process.
    std::mutex m_mutex;
    std::vector<std::unique_ptr<EngineState>> m_engines;
};

class SinkStream : public AudioStream {
public:
    SinkStream(const QAudioDevice& device, const QAudioFormat& format, int bufferMs)
        : m_sink(std::make_unique<QAudioSink>(device, format)),
          m_float(format.sampleFormat() == QAudioFormat::Float) {
        // The duration is given in microseconds, hence the factor 1000, and it is widened first so
        // the product cannot overflow an int. For 40 ms of 48 kHz stereo floats that is 1920
        // frames of 8 bytes, 15360 bytes. The size has to be set before start() to take effect.
        m_sink->setBufferSize(format.bytesForDuration(qint64(bufferMs) * 1000));
    }
    ~SinkStream() override { m_sink->stop(); }

    bool takesFloat() const override { return m_float; }
    bool start() override {
        m_push = m_sink->start();
        if (!m_push && m_sink->error() == QAudio::FatalError && EngineWatch::instance().reconnect())
            m_push = m_sink->start();
        return m_push && m_sink->error() != QAudio::OpenError;
    }
    qint64 bytesFree() const override { return m_sink->bytesFree(); }
    void write(const char* data, qint64 bytes) override {
        if (m_push)
            m_push->write(data, bytes);
    }
    void suspend() override {
        EngineWatch::instance().deliverLosses();
        if (!failed())
            m_sink->suspend();
    }
    void resume() override {
        EngineWatch::instance().deliverLosses();
        if (!failed())
            m_sink->resume();
    }
    bool failed() const override {
        const QAudio::Error error = m_sink->error();
        return m_push && (error == QAudio::FatalError || error == QAudio::IOError ||
                          m_sink->state() == QAudio::StoppedState);
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_push = nullptr; // the sink's, once started
    bool m_float;
};

} // namespace

extern "C" Q_DECL_EXPORT AudioStream* fareboard_open_audio_stream(int rate, int bufferMs,
                                                                  const char** why) {
    EngineWatch::instance(); // before the engine can lose the server
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        *why = "no audio output device";
        return nullptr;
    }
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    if (!device.isFormatSupported(format))
        format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        *why = "the output device takes no 48 kHz stereo";
        return nullptr;
    }
    return new SinkStream(device, format, bufferMs);
}

#include "AudioStreamModule.moc"
