#include "online/core/baseapi.h"

#include "online/core/webservice.h"

#include <QtCore/QIODevice>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

namespace
{

// A request body that can be read once. When the connection ends before the reply, Qt's HTTP
// stack sends the request again on its own; for an upload that the service may have counted
// already, that would count it twice. A body it cannot rewind ends such a request as a network
// failure (QNetworkReply::ContentReSendError) instead, and the caller's next attempt carries
// what it held.
class OneShotBody : public QIODevice
{
public:
    OneShotBody(QByteArray bytes, QObject *parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_at + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_bytes.size() - m_at);
        memcpy(data, m_bytes.constData() + m_at, size_t(n));
        m_at += int(n);
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    int m_at = 0;
};

} // namespace

BaseAPI::BaseAPI()
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
}

BaseAPI::~BaseAPI()
{
    // No reply may reach a half-destroyed object while the manager aborts what is in flight.
    if (m_manager)
        m_manager->disconnect();
}

void BaseAPI::post(const QString &url, const QByteArray &body)
{
    const QUrl address(url, QUrl::TolerantMode);
    const QString refusal = WebService::refusalReason(address);
    if (!refusal.isEmpty()) {
        failWithoutSending(refusal);
        return;
    }
    request.setUrl(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(m_transferTimeoutMs);
    // Streamed as it is, not buffered by Qt (a buffer could be sent again), with its length.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        connect(m_manager, &QNetworkAccessManager::finished, this, &BaseAPI::serviceRequestFinished);
    }
    auto *device = new OneShotBody(body, this);
    QNetworkReply *reply = m_manager->post(request, device);
    device->setParent(reply);
    // A service that answers without end must not fill the memory: the network stack holds
    // only a small buffer, the body is gathered here, and past the cap the reply is aborted and
    // ends as a network failure.
    reply->setReadBufferSize(64 * 1024);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply]() {
        QByteArray &gathered = m_bodies[reply];
        gathered += reply->readAll();
        if (gathered.size() > maxReplyBytes)
            reply->abort();
    });
}

void BaseAPI::serviceRequestFinished(QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body = m_bodies.take(reply);
    if (reply->error() == QNetworkReply::NoError)
        body += reply->readAll();
    else
        body.clear();
    onReplyFinished(reply, body, status);
    reply->deleteLater();
}

void BaseAPI::failWithoutSending(const QString &reason)
{
    WebService::reportRefusalOnce(reason);
    QTimer::singleShot(0, this, [this]() { onReplyFinished(nullptr, QByteArray(), 0); });
}
