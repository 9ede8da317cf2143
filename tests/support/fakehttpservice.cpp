#include "tests/support/fakehttpservice.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>

#include <memory>

FakeHttpService::FakeHttpService(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpService::onConnection);
}

bool FakeHttpService::start()
{
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString FakeHttpService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void FakeHttpService::setReply(const QByteArray &path, const QByteArray &body, int status)
{
    m_replies.insert(path, qMakePair(status, body));
}

void FakeHttpService::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer]() {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (headerEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            request.method = first.value(0);
            request.path = first.value(1);
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                if (colon > 0)
                    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const int length = request.headers.value("content-length").toInt();
            if (buffer->size() < headerEnd + 4 + length)
                return;
            request.body = buffer->mid(headerEnd + 4, length);
            m_requests.append(request);
            const QByteArray path = request.path.split('?').value(0);
            const auto reply = m_replies.value(path, qMakePair(404, QByteArray("not found")));
            QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.first)
                + " OK\r\n"
                  "Content-Type: application/json; charset=utf-8\r\n"
                  "Connection: close\r\nContent-Length: "
                + QByteArray::number(reply.second.size()) + "\r\n\r\n" + reply.second;
            socket->write(answer);
            socket->disconnectFromHost();
            emit requestReceived();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
