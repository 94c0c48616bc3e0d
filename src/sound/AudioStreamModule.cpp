// The audio module: the default output device through Qt Multimedia's QAudioSink, pushed to.
#include "sound/AudioStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QEvent>
#include <QIODevice>
#include <QMediaDevices>
#include <QMetaMethod>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// Qt's PulseAudio engine, one for the process, connects to the server again 3 s after it lost
// it, once: when the server is not back by then, it never tries again, and every stream fails
// to open however long the server has been back. The engine is private to Qt; it is found here
// by the one event it receives, its own report of the loss, and asked to connect anew (its
// slot "prepare") when a stream cannot open and the engine's own try is over, so that the
// first sound after the server is back reaches it.
class EngineWatch : public QObject {
    Q_OBJECT
public:
    static EngineWatch& instance() {
        static EngineWatch watch;
        return watch;
    }

    // On the engine's thread (the output thread) after a stream failed to open: true when the
    // engine was asked to connect again.
    bool reconnect() {
        QObject* const engine = m_engine.load();
        if (!engine || engine->thread() != QThread::currentThread())
            return false;
        // Its own try is still to come: a second connection beside it would be left behind.
        if (m_lostAt.isValid() && m_lostAt.elapsed() < kEngineRetryMs)
            return false;
        return QMetaObject::invokeMethod(engine, "prepare", Qt::DirectConnection);
    }

public slots:
    // The engine lost the server, or failed to reach it: it tries again itself 3 s later.
    void lost() { m_lostAt.start(); }

private:
    // The engine's own delay, with room for its timer to be late on a busy machine.
    static constexpr int kEngineRetryMs = 3000 + 1000;

    EngineWatch() { QInternal::registerCallback(QInternal::EventNotifyCallback, &notified); }

    // Sees every event before it is delivered; returns false to let it go on. The engine's
    // report of a loss is a queued call to itself, made on the thread it lives on.
    static bool notified(void** data) {
        EngineWatch& watch = instance();
        if (watch.m_engine.load())
            return false;
        auto* const receiver = static_cast<QObject*>(data[0]);
        if (static_cast<QEvent*>(data[1])->type() != QEvent::MetaCall ||
            qstrcmp(receiver->metaObject()->className(), "QPulseAudioEngine") != 0)
            return false;
        const QMetaObject* const meta = receiver->metaObject();
        const int failed = meta->indexOfSignal("contextFailed()");
        const int prepare = meta->indexOfSlot("prepare()");
        if (failed < 0 || prepare < 0)
            return false; // another Qt: its engine is left alone
        watch.m_lostAt.start();
        QObject::connect(receiver, meta->method(failed), &watch,
                         watch.metaObject()->method(watch.metaObject()->indexOfSlot("lost()")),
                         Qt::DirectConnection);
        watch.m_engine.store(receiver);
        return false;
    }

    std::atomic<QObject*> m_engine{nullptr};
    QElapsedTimer m_lostAt; // on the engine's thread: since it last lost the server
};

class SinkStream : public AudioStream {
public:
    SinkStream(const QAudioDevice& device, const QAudioFormat& format, int bufferMs)
        : m_sink(std::make_unique<QAudioSink>(device, format)),
          m_float(format.sampleFormat() == QAudioFormat::Float) {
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
    void suspend() override { m_sink->suspend(); }
    void resume() override { m_sink->resume(); }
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
