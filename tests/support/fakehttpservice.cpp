#include "tests/support/fakehttpservice.h"

#include "online/core/webservice.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QTest>

#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace
{

struct SelfSigned {
    QSslCertificate certificate;
    QSslKey key;
};

// A certificate for 127.0.0.1, signed by its own key, valid for an hour.
SelfSigned makeSelfSigned()
{
    SelfSigned made;
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    if (!key || !cert)
        return made;
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    X509_sign(cert, key, EVP_sha256());
    const auto pem = [](auto write) {
        BIO *bio = BIO_new(BIO_s_mem());
        write(bio);
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        QByteArray bytes(data, int(size));
        BIO_free(bio);
        return bytes;
    };
    made.certificate = QSslCertificate(pem([cert](BIO *bio) { PEM_write_bio_X509(bio, cert); }));
    made.key = QSslKey(
        pem([key](BIO *bio) { PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr); }), QSsl::Ec);
    X509_free(cert);
    EVP_PKEY_free(key);
    return made;
}

// Hands out connections that speak TLS with the self-signed certificate.
class TlsServer : public QTcpServer
{
public:
    explicit TlsServer(QObject *parent)
        : QTcpServer(parent)
        , m_identity(makeSelfSigned())
    {
    }
    bool ready() const { return !m_identity.certificate.isNull() && !m_identity.key.isNull(); }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_identity.certificate);
        socket->setPrivateKey(m_identity.key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    SelfSigned m_identity;
};

} // namespace

QStringList FakeHttpService::Request::fieldNames() const
{
    QStringList names;
    for (const auto &field : fields)
        names << field.first;
    return names;
}

QString FakeHttpService::Request::field(const QString &name) const
{
    for (const auto &field : fields) {
        if (field.first == name)
            return field.second;
    }
    return QString();
}

bool FakeHttpService::Request::hasField(const QString &name) const
{
    return fieldNames().contains(name);
}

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

bool FakeHttpService::startTls()
{
    if (!QSslSocket::supportsSsl())
        return false;
    auto *server = new TlsServer(this);
    if (!server->ready()) {
        delete server;
        return false;
    }
    delete m_server;
    m_server = server;
    m_tls = true;
    connect(m_server, &QTcpServer::newConnection, this, &FakeHttpService::onConnection);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString FakeHttpService::baseUrl() const
{
    return (m_tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1"))
        .arg(m_server->serverPort());
}

quint16 FakeHttpService::port() const
{
    return m_server->serverPort();
}

void FakeHttpService::setReply(const QByteArray &path, const QByteArray &body, int status)
{
    Fixture fixture;
    fixture.status = status;
    fixture.body = body;
    m_fixtures.insert(path, fixture);
}

void FakeHttpService::setFixture(const QByteArray &path, const Fixture &fixture)
{
    m_fixtures.insert(path, fixture);
}

void FakeHttpService::serveAsWebService(const QString &secret)
{
    m_secret = secret;
    WebService::configure(
        baseUrl(), RequestSigner(RequestSigner::systemClock, [secret] { return std::optional<QString>(secret); }));
}

QList<FakeHttpService::Request> FakeHttpService::requestsTo(const QByteArray &path) const
{
    QList<Request> found;
    for (const Request &request : m_requests) {
        if (request.path.split('?').value(0) == path)
            found << request;
    }
    return found;
}

bool FakeHttpService::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < count && !deadline.hasExpired())
        QTest::qWait(5);
    return m_requests.size() >= count;
}

QList<QPair<QString, QString>> FakeHttpService::parseForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    if (body.isEmpty())
        return fields;
    const auto decode = [](QByteArray part) {
        part.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(part));
    };
    for (const QByteArray &pair : body.split('&')) {
        const int equals = pair.indexOf('=');
        if (equals < 0)
            fields.append({ decode(pair), QString() });
        else
            fields.append({ decode(pair.left(equals)), decode(pair.mid(equals + 1)) });
    }
    return fields;
}

FakeHttpService::Signature FakeHttpService::checkSignature(
    const QList<QPair<QString, QString>> &fields, const QString &secret)
{
    QString text;
    QString sign;
    bool signed_ = false;
    for (const auto &field : fields) {
        if (field.first == QStringLiteral("sign")) {
            sign = field.second;
            signed_ = true;
            continue;
        }
        text += field.first + QLatin1Char('=') + field.second + QLatin1Char('&');
    }
    if (!signed_)
        return Signature::Missing;
    text.chop(1);
    const QByteArray digest = QCryptographicHash::hash((text + secret).toUtf8(), QCryptographicHash::Md5).toHex();
    return sign == QString::fromLatin1(digest) ? Signature::Valid : Signature::Invalid;
}

void FakeHttpService::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        auto done = std::make_shared<bool>(false);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, done]() {
            buffer->append(socket->readAll());
            const int headerEnd = buffer->indexOf("\r\n\r\n");
            if (*done || headerEnd < 0)
                return;
            Request request;
            const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
            request.requestLine = lines.value(0).trimmed();
            const QList<QByteArray> first = request.requestLine.split(' ');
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
            *done = true;
            request.body = buffer->mid(headerEnd + 4, length);
            if (request.method == "POST") {
                request.fields = parseForm(request.body);
                request.signature = checkSignature(request.fields, m_secret);
            }
            m_requests.append(request);
            emit requestReceived();
            answer(socket, request);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void FakeHttpService::answer(QTcpSocket *socket, const Request &request)
{
    const QByteArray path = request.path.split('?').value(0);
    Fixture fixture;
    if (m_fixtures.contains(path)) {
        fixture = m_fixtures.value(path);
    } else {
        fixture.status = 404;
        fixture.body = "not found";
    }
    const auto send = [socket, fixture]() {
        if (fixture.dropConnection) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        if (fixture.closeConnection) {
            socket->disconnectFromHost();
            return;
        }
        QByteArray body = fixture.body;
        if (fixture.hugeBodyBytes > 0) {
            const QByteArray head = "{\"error\":0,\"msg\":\"";
            const QByteArray tail = "\"}";
            body = head + QByteArray(int(fixture.hugeBodyBytes) - head.size() - tail.size(), 'x') + tail;
        }
        QByteArray header = "HTTP/1.1 " + QByteArray::number(fixture.status) + " Fixture\r\n"
            + "Content-Type: " + fixture.contentType + "\r\n" + "Connection: close\r\n";
        if (!fixture.location.isEmpty())
            header += "Location: " + fixture.location + "\r\n";
        header += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
        if (fixture.stall) {
            socket->write(header + body.left(body.size() / 2));
            return;
        }
        if (fixture.truncateAt >= 0)
            body.truncate(int(fixture.truncateAt));
        socket->write(header + body);
        socket->disconnectFromHost();
    };
    if (fixture.held) {
        m_held.append({ QPointer<QTcpSocket>(socket), send });
    } else if (fixture.delayMs > 0) {
        QTimer::singleShot(fixture.delayMs, socket, send);
    } else {
        send();
    }
}

bool FakeHttpService::answerHeld()
{
    while (!m_held.isEmpty()) {
        const auto held = m_held.takeFirst();
        if (held.first) {
            held.second();
            return true;
        }
    }
    return false;
}

QByteArray FakeHttpService::successEnvelope(const QByteArray &message)
{
    QByteArray escaped = message;
    escaped.replace('\\', "\\\\").replace('"', "\\\"");
    return "{\"error\":0,\"msg\":\"" + escaped + "\"}";
}
