#pragma once
// A private PulseAudio server with one null sink, for tests that play through the real
// output and record what the sink heard. Runs in a folder of its own and ends with the test.

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

class PulseServer {
public:
    static constexpr const char* kSink = "fareboard_test";

    // Starts the server; `error()` says why when it could not.
    PulseServer() {
        const QString pulse = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulse.isEmpty()) {
            m_error = QStringLiteral("pulseaudio is not installed");
            return;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()) {
            m_error = QStringLiteral("parec (pulseaudio-utils) is not installed");
            return;
        }
        start(pulse);
    }
    ~PulseServer() { kill(); }

    // Ends the server at once, as a crash would.
    void kill() {
        m_server.kill();
        m_server.waitForFinished(3000);
    }
    // Starts it again at the same address; false with `error()` when it did not come up.
    bool restart() {
        kill();
        m_error.clear();
        start(QStandardPaths::findExecutable(QStringLiteral("pulseaudio")));
        return ok();
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    // The value of PULSE_SERVER that reaches it.
    const QString& address() const { return m_address; }

private:
    void start(const QString& pulse) {
        const QString socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.path());
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(pulse, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                               QStringLiteral("--exit-idle-time=-1"),
                               QStringLiteral("--load=module-null-sink sink_name=%1 rate=48000")
                                   .arg(QLatin1String(kSink)),
                               QStringLiteral("--load=module-native-protocol-unix "
                                              "auth-anonymous=1 socket=%1")
                                   .arg(socket)});
        if (!m_server.waitForStarted(5000)) {
            m_error = QStringLiteral("pulseaudio did not start");
            return;
        }
        m_address = QStringLiteral("unix:") + socket;
        for (int i = 0; i < 100 && !ready(); ++i)
            QThread::msleep(50);
        if (!ready())
            m_error = QStringLiteral("pulseaudio did not answer: ") +
                      QString::fromLocal8Bit(m_server.readAll());
    }

    bool ready() {
        QProcess info;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), m_address);
        info.setProcessEnvironment(env);
        info.start(QStringLiteral("pactl"),
                   {QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sinks")});
        return info.waitForFinished(2000) && info.exitCode() == 0 && info.readAll().contains(kSink);
    }

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_address;
    QString m_error;
};
