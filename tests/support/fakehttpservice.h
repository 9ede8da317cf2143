#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class QTcpServer;

// A small HTTP service on 127.0.0.1 for tests of the web client: it records every request
// and answers each path from a fixture body.
class FakeHttpService : public QObject
{
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    explicit FakeHttpService(QObject *parent = nullptr);
    bool start();
    QString baseUrl() const;
    void setReply(const QByteArray &path, const QByteArray &body, int status = 200);
    const QList<Request> &requests() const { return m_requests; }

signals:
    void requestReceived();

private:
    void onConnection();

    QTcpServer *m_server;
    QMap<QByteArray, QPair<int, QByteArray>> m_replies;
    QList<Request> m_requests;
};
