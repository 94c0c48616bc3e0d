#pragma once
// A small HTTP/1.1 server on 127.0.0.1 only, for the feed's tests: each path answers as the
// test sets it (a status, headers and a body; or a body cut short; or no answer at all), one
// request a connection, and every request is kept with its headers. With listenTls it speaks
// HTTPS with a self-signed certificate for 127.0.0.1 (trustTestCertificate makes the
// process's TLS trust it).

#include <QHostAddress>
#include <QMap>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <memory>
#include <vector>

namespace loopback {

inline constexpr qint64 kNoLength = -2;

// A self-signed certificate for IP 127.0.0.1 (P-256, valid to 2126) and its key.
inline constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUZeMvLc+eMebh+zSbHIlZawGuhv0wCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI3MDEwNDA4MzIxMVoYDzIxMjYxMjEx
MDgzMjExWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASTroBDrrFUY7QotUr410dM5+RZ5leYD8nGVjg4BmQUHNzq++UoywDe
hnllXfqmYUZad+LnyQpVU2VJVxzreRfno2QwYjAdBgNVHQ4EFgQUTjV8TextJJGk
cpI87zPOCmdAvd4wHwYDVR0jBBgwFoAUTjV8TextJJGkcpI87zPOCmdAvd4wDwYD
VR0RBAgwBocEfwAAATAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0kAMEYC
IQC/e5aplQa0awjZi+PuXC1OhwEhoiqhnICCad5eWYbW3QIhANi3zvYp/8J4IQ4J
Yu7bCQOjAGMfZKv4quNSb5RlAvIH
-----END CERTIFICATE-----
)";
inline constexpr char kKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgV6V0Gzl9o0n6KWFZ
I1vJa9wqB/mebiSVf5inPpKejoWhRANCAASTroBDrrFUY7QotUr410dM5+RZ5leY
D8nGVjg4BmQUHNzq++UoywDehnllXfqmYUZad+LnyQpVU2VJVxzreRfn
-----END PRIVATE KEY-----
)";

// The process's TLS trusts kCertificate from now on (the tests' own default configuration).
inline void trustTestCertificate() {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificate(QSslCertificate(QByteArray(kCertificate)));
    QSslConfiguration::setDefaultConfiguration(c);
}

struct Answer {
    int status = 200;
    QByteArray reason = "OK";
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    bool silent = false;  // never answers (a slow server)
    qint64 declared = -1; // Content-Length to declare when not the body's (a cut answer);
                          // kNoLength: none, the body runs to the close
};

struct Request {
    QByteArray path;
    QMap<QByteArray, QByteArray> headers; // names in lower case
};

class Server : public QObject {
public:
    bool listen() {
        m_server = std::make_unique<QTcpServer>();
        return start();
    }
    bool listenTls() {
        auto tls = std::make_unique<QSslServer>();
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(QSslCertificate(QByteArray(kCertificate)));
        c.setPrivateKey(QSslKey(QByteArray(kKey), QSsl::Ec));
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls->setSslConfiguration(c);
        m_scheme = QStringLiteral("https");
        m_server = std::move(tls);
        return start();
    }
    QUrl url(const QByteArray& path) const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_server->serverPort()) +
                    QString::fromLatin1(path));
    }
    quint16 port() const { return m_server->serverPort(); }
    void close() { m_server->close(); }

    std::map<QByteArray, Answer> answers; // by path; a path not here answers 404
    std::vector<Request> requests;

private:
    bool start() {
        // A TLS connection is pending once its handshake is done; either signal takes it.
        auto take = [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { read(s); });
                if (s->bytesAvailable() > 0)
                    read(s);
            }
        };
        QObject::connect(m_server.get(), &QTcpServer::newConnection, take);
        QObject::connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, take);
        return m_server->listen(QHostAddress::LocalHost, 0);
    }
    void read(QTcpSocket* s) {
        QByteArray& buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.clear();
        Request r;
        r.path = lines.value(0).split(' ').value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers[lines[i].left(colon).trimmed().toLower()] =
                    lines[i].mid(colon + 1).trimmed();
        }
        requests.push_back(r);
        const auto it = answers.find(r.path);
        Answer a = it != answers.end() ? it->second : Answer{404, "Not Found", {}, "missing"};
        if (a.silent)
            return;
        QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + a.reason + "\r\n";
        if (a.declared != kNoLength)
            out += "Content-Length: " +
                   QByteArray::number(a.declared >= 0 ? a.declared : a.body.size()) + "\r\n";
        out += "Connection: close\r\n";
        for (const auto& [name, value] : a.headers)
            out += name + ": " + value + "\r\n";
        out += "\r\n" + a.body;
        s->write(out);
        s->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QString m_scheme = QStringLiteral("http");
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace loopback
