#pragma once

#include "online/core/ownedrequest.h"
#include "sending/core/sendingports.h"

#include <QtCore/QObject>

#include <functional>

class HttpAPI;
class TypingSession;

// The sending window's services in the running program: its web texts from the web service
// (one HttpAPI per request, released once it has answered), the challenge scores of the base
// information, and the upload and challenge marks of the typing session.
class WebSendingServices : public QObject, public SendingWindowServices
{
    Q_OBJECT

public:
    using Score = std::function<int()>;
    WebSendingServices(TypingSession &session, Score successScore, Score failScore, QObject *parent = nullptr);

    void getTxt(const QString &mode, WebReplyHandler done) override;
    void getContentByOptions(const QString &title, WebReplyHandler done) override;
    int challengeSuccessScore() const override;
    int challengeFailScore() const override;
    void setResultUploadAllowed(bool allowed) override;
    void setChallengeFlag(const QString &flag) override;

    // The reply as the sending window reads it: the last (error, message) pair of a reply that
    // arrived, or not ok.
    static WebReply replyOf(bool ok, const QList<QPair<int, QString>> &results);

private:
    void request(HttpAPI *&member, EndpointCall call, const EndpointSources &sources, WebReplyHandler done);

    TypingSession &m_session;
    Score m_successScore;
    Score m_failScore;
    HttpAPI *m_listRequest = nullptr;
    HttpAPI *m_contentRequest = nullptr;
};
