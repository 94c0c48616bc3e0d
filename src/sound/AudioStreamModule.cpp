// The audio module: the default output device through Qt Multimedia's QAudioSink, pushed to.
#include "sound/AudioStream.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <memory>

namespace {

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
        // A sink that was never started is also in StoppedState, so m_push must be set before that
        // state counts as a failure. Suspended and idle sinks, and an underrun, do not count.
        return m_push && (error == QAudio::FatalError || error == QAudio::IOError ||
                          m_sink->state() == QAudio::StoppedState);
    }

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice* m_push = nullptr; // the sink's, once started
    bool m_float;
};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up by the string in
// FAREBOARD_OPEN_AUDIO_STREAM.
extern "C" Q_DECL_EXPORT AudioStream* fareboard_open_audio_stream(int rate, int bufferMs,
                                                                  const char** why) {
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
    // Tests whichever format is left: floats again, or the 16-bit fallback.
    if (!device.isFormatSupported(format)) {
        *why = "the output device takes no 48 kHz stereo";
        return nullptr;
    }
    // Ownership passes to the caller.
    return new SinkStream(device, format, bufferMs);
}
