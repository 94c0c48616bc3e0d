#pragma once
// A small HTTP/1.1 server on 127.0.0.1 only, for the feed's tests: each path answers as the
// test sets it (a status, headers and a body; or a body cut short; or no answer at all), one
// request a connection, and every request is kept with its headers.

#include <QHostAddress>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>
#include <vector>

namespace loopback {

inline constexpr qint64 kNoLength = -2;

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
    Server() {
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { read(s); });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl url(const QByteArray& path) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()) +
                    QString::fromLatin1(path));
    }
    quint16 port() const { return m_server.serverPort(); }
    void close() { m_server.close(); }

    std::map<QByteArray, Answer> answers; // by path; a path not here answers 404
    std::vector<Request> requests;

private:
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

    QTcpServer m_server;
    QMap<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace loopback
