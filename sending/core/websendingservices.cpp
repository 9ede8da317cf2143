#include "sending/core/websendingservices.h"

#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/ownedrequest.h"

WebSendingServices::WebSendingServices(TypingSession &session, Score successScore, Score failScore, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_successScore(std::move(successScore))
    , m_failScore(std::move(failScore))
{
}

WebReply WebSendingServices::replyOf(bool ok, const QList<QPair<int, QString>> &results)
{
    WebReply reply;
    if (!ok || results.isEmpty())
        return reply;
    reply.ok = true;
    reply.error = results.last().first;
    reply.message = results.last().second;
    return reply;
}

void WebSendingServices::getTxt(const QString &mode, WebReplyHandler done)
{
    EndpointSources sources = EndpointSources::fromStore();
    sources.sendingWindowMode = mode;
    request(m_listRequest, &HttpAPI::getTxt, sources, std::move(done));
}

void WebSendingServices::getContentByOptions(const QString &title, WebReplyHandler done)
{
    EndpointSources sources = EndpointSources::fromStore();
    sources.formSourceTitle = title;
    request(m_contentRequest, &HttpAPI::getContentByOptions, sources, std::move(done));
}

void WebSendingServices::request(
    HttpAPI *&member, EndpointCall call, const EndpointSources &sources, WebReplyHandler done)
{
    startOwnedRequest(
        this, member, call, [done](bool ok, QList<ApiResult> results) { done(replyOf(ok, results)); }, sources);
}

int WebSendingServices::challengeSuccessScore() const
{
    return m_successScore ? m_successScore() : 0;
}

int WebSendingServices::challengeFailScore() const
{
    return m_failScore ? m_failScore() : 0;
}

void WebSendingServices::setResultUploadAllowed(bool allowed)
{
    m_session.resultUploadAllowed = allowed;
}

void WebSendingServices::setChallengeFlag(const QString &flag)
{
    m_session.text.challengeFlag = flag;
}
