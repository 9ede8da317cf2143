#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtNetwork/QNetworkRequest>

class QNetworkAccessManager;
class QNetworkReply;

// The network side of one request object: one request description with the form content
// type, one network manager of its own (made when a request goes out: making one loads Qt's
// network plugins), the finished-reply slot. A request that must not go
// out (no site root, an address that is neither https nor loopback, no signature) ends as a
// network failure from the event loop, as a refused connection would.
class BaseAPI : public QObject
{
    Q_OBJECT

public:
    // A request without progress for this long ends as a network failure.
    static constexpr int defaultTransferTimeoutMs = 30000;
    // A reply body past this size is cut off as a network failure.
    static constexpr qint64 maxReplyBytes = 16 * 1024 * 1024;

    BaseAPI();
    ~BaseAPI() override;

    // Posts the body to the address, unless the address is refused (see above). Redirects are
    // not followed; certificate errors end the request.
    void post(const QString &url, const QByteArray &body);
    // Tests shorten it.
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }
    int transferTimeout() const { return m_transferTimeoutMs; }

public slots:
    void serviceRequestFinished(QNetworkReply *reply);

protected:
    // The reply handler of the derived class: reply is null for a request that was not sent.
    virtual void onReplyFinished(QNetworkReply *reply, const QByteArray &body, int status) = 0;
    // Ends the request without sending it: onReplyFinished(null, empty, 0) from the event loop,
    // after the log has said why (once per reason and process).
    void failWithoutSending(const QString &reason);

    QNetworkRequest request;

private:
    QNetworkAccessManager *m_manager = nullptr; // a child, made with the first request sent
    int m_transferTimeoutMs = defaultTransferTimeoutMs;
    QHash<QNetworkReply *, QByteArray> m_bodies; // what each reply has delivered so far
};
