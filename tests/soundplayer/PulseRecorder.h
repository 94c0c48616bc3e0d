#pragma once
// A recording of the private PulseAudio server's null sink (PulseServer.h), for the tests that
// hear what the program plays: parec on the sink's monitor, with the waits for what was heard.

#include "PulseServer.h"

#include "reslib/Clock.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// parec on the null sink's monitor, float stereo at 48 kHz. A stream of silence keeps the
// sink running meanwhile, so that the monitor records from the start, not from the first
// sound.
class PulseRecorder {
public:
    static constexpr int kRate = 48000;
    explicit PulseRecorder(const QString& server) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), server);
        m_silence.setProcessEnvironment(env);
        m_silence.setStandardInputFile(QStringLiteral("/dev/zero"));
        m_silence.start(QStringLiteral("pacat"),
                        {QStringLiteral("-d"), QLatin1String(PulseServer::kSink),
                         QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                         QStringLiteral("--latency-msec=10")});
        m_parec.setProcessEnvironment(env);
        QObject::connect(&m_parec, &QProcess::readyReadStandardOutput, [this] {
            m_bytes += m_parec.readAllStandardOutput();
            m_arrivals.emplace_back(std::chrono::steady_clock::now(), frames());
            scan();
        });
        m_parec.start(QStringLiteral("parec"),
                      {QStringLiteral("-d"),
                       QLatin1String(PulseServer::kSink) + QStringLiteral(".monitor"),
                       QStringLiteral("--raw"), QStringLiteral("--format=float32le"),
                       QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                       QStringLiteral("--latency-msec=5")});
    }
    ~PulseRecorder() {
        for (QProcess* p : {&m_parec, &m_silence}) {
            p->kill();
            p->waitForFinished(2000);
        }
    }
    bool started() { return m_parec.waitForStarted(3000) && m_silence.waitForStarted(3000); }
    // Until the recording holds a sound and then `quietMs` of silence after it, so that all of
    // the sound has arrived. False when that never comes (the limit only turns a fault into a
    // failure instead of a hang).
    bool waitUntilQuietAfterSound(int quietMs = 150) {
        return waitFor(
            [&] { return m_lastLoud >= 0 && frames() - m_lastLoud >= kRate * quietMs / 1000; });
    }
    // Until `ms` of sound have been recorded from its first loud frame on.
    bool waitUntilHeardFor(int ms) {
        return waitFor(
            [&] { return m_firstLoud >= 0 && frames() - m_firstLoud >= kRate * ms / 1000; });
    }
    // Until the monitor's silence flows: then what is played next is recorded from its start.
    bool waitUntilRecording() {
        QElapsedTimer t;
        t.start();
        waitDroppingUserInputWhile([&] { return frames() < kRate / 4 && t.elapsed() < 5000; });
        return frames() >= kRate / 4;
    }
    qint64 frames() const { return m_bytes.size() / 8; }
    // The first and last frame louder than the threshold of loudSpan(), -1 before any.
    qint64 firstLoud() const { return m_firstLoud; }
    // Left channel at frame i.
    float at(qint64 i) const { return reinterpret_cast<const float*>(m_bytes.constData())[2 * i]; }
    // The first frame from `from` on louder than `threshold`, -1 before any.
    qint64 firstLoudFrom(qint64 from, float threshold = kLoud) const {
        for (qint64 i = std::max<qint64>(from, 0); i < frames(); ++i)
            if (std::fabs(at(i)) > threshold)
                return i;
        return -1;
    }
    // When frame i was read from the monitor (the read that brought it): at most the monitor's
    // latency (some milliseconds, the same for every sound) after the sink played it.
    std::chrono::steady_clock::time_point readAt(qint64 i) const {
        const auto at =
            std::upper_bound(m_arrivals.begin(), m_arrivals.end(), i,
                             [](qint64 frame, const auto& a) { return frame < a.second; });
        return at == m_arrivals.end() ? std::chrono::steady_clock::time_point::max() : at->first;
    }

private:
    static constexpr float kLoud = 0.05f;

    bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer t;
        t.start();
        waitDroppingUserInputWhile([&] { return !done() && t.elapsed() < 20000; });
        return done();
    }
    // Follows the first and last loud frame as the recording grows.
    void scan() {
        for (; m_scanned < frames(); ++m_scanned) {
            if (std::fabs(at(m_scanned)) > kLoud) {
                if (m_firstLoud < 0)
                    m_firstLoud = m_scanned;
                m_lastLoud = m_scanned;
            }
        }
    }

    QProcess m_silence;
    QProcess m_parec;
    QByteArray m_bytes;
    // Each read's arrival and the frames recorded by then.
    std::vector<std::pair<std::chrono::steady_clock::time_point, qint64>> m_arrivals;
    qint64 m_scanned = 0;
    qint64 m_firstLoud = -1;
    qint64 m_lastLoud = -1;
};
