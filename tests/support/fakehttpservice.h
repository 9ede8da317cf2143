#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 service on 127.0.0.1 (port chosen by the system) for tests of the web
// client. It records every request with its form fields in the order sent and the verdict on
// their signature, recomputed with the test's own secret, and answers each path from a fixture:
// a status and body, after a delay, a dropped connection, or a huge body. GETs are answered
// from the same fixtures, for the tools that fetch plain files.
class FakeHttpService : public QObject
{
    Q_OBJECT

public:
    enum class Signature { Missing, Valid, Invalid };

    struct Request {
        QByteArray requestLine; // as it came: "GET /path?query HTTP/1.1"
        QByteArray method;
        QByteArray path;
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
        // The form body's fields, percent-decoded, in the order sent.
        QList<QPair<QString, QString>> fields;
        Signature signature = Signature::Missing;

        QStringList fieldNames() const;
        QString field(const QString &name) const;
        bool hasField(const QString &name) const;
    };

    struct Fixture {
        int status = 200;
        QByteArray body;
        QByteArray location; // a Location header, for redirects
        int delayMs = 0; // before the answer
        bool dropConnection = false; // reset the connection without an answer
        bool closeConnection = false; // close it (in order) without an answer
        // When above 0: the body is a valid envelope {"error":0,"msg":"xxx…"} of this many bytes.
        qint64 hugeBodyBytes = 0;
        // Answered only when the test says so (answerHeld), in the order the requests came: an
        // order of replies that no pace of the machine can change.
        bool held = false;
        QByteArray contentType = "application/json; charset=utf-8";
        // When 0 or above: the whole body's length is announced, this many bytes of it are sent
        // and the connection is closed.
        qint64 truncateAt = -1;
        // The header and half of the body are sent, then nothing more: the connection stays
        // open until the client gives up.
        bool stall = false;
    };

    explicit FakeHttpService(QObject *parent = nullptr);
    bool start();
    // HTTPS with a self-signed certificate made for this run, which no client should accept.
    bool startTls();
    QString baseUrl() const; // "http(s)://127.0.0.1:<port>": the site root of the tests
    quint16 port() const;

    void setReply(const QByteArray &path, const QByteArray &body, int status = 200);
    void setFixture(const QByteArray &path, const Fixture &fixture);
    // The secret that signatures are checked with.
    void setSigningSecret(const QString &secret) { m_secret = secret; }
    // Makes this service the program's web service (its site root), both sides signing with
    // the secret.
    void serveAsWebService(const QString &secret);

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QByteArray &path) const;
    void clearRequests()
    {
        m_requests.clear();
        m_held.clear();
    }
    // Waits (processing events) until at least `count` requests have arrived.
    bool waitForRequests(int count, int timeoutMs = 30000);
    // Answers the oldest request held back by its fixture whose connection is still open; false
    // when none is.
    bool answerHeld();

    // A reply of success whose message is the given text (a JSON object, as the service sends
    // its data), escaped into the envelope's string.
    static QByteArray successEnvelope(const QByteArray &message);
    // Form decoding as the service does it ("+" is a blank, %XX a byte, UTF-8).
    static QList<QPair<QString, QString>> parseForm(const QByteArray &body);
    // The signature over the fields other than "sign", in the order sent.
    static Signature checkSignature(const QList<QPair<QString, QString>> &fields, const QString &secret);

signals:
    void requestReceived();

private:
    void onConnection();
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server;
    QMap<QByteArray, Fixture> m_fixtures;
    // The answers held back, oldest first, with the connection each goes to.
    QList<QPair<QPointer<QTcpSocket>, std::function<void()>>> m_held;
    QList<Request> m_requests;
    QString m_secret;
    bool m_tls = false;
};

Q_DECLARE_METATYPE(FakeHttpService::Fixture)
