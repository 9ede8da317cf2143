#include "online/core/baseapi.h"

#include "online/core/webservice.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkReply>

BaseAPI::BaseAPI()
{
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    connect(&manager, &QNetworkAccessManager::finished, this, &BaseAPI::serviceRequestFinished);
}

BaseAPI::~BaseAPI()
{
    // No reply may reach a half-destroyed object while the manager aborts what is in flight.
    manager.disconnect();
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
    QNetworkReply *reply = manager.post(request, body);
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
