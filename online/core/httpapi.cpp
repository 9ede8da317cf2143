#include "online/core/httpapi.h"

#include "app/core/myapp.h"
#include "online/core/envelope.h"
#include "online/core/webservice.h"

HttpAPI::HttpAPI() = default;

HttpAPI::~HttpAPI() = default;

void HttpAPI::call(Endpoint endpoint, ApiCallback cb, const EndpointSources &sources)
{
    callback = std::move(cb);
    const EndpointSpec &spec = endpointSpec(endpoint);
    const std::optional<QString> body
        = WebService::signer().signedBody(spec.params(sources), myApp::Token, myApp::Uuid);
    if (!body) {
        failWithoutSending(
            QStringLiteral("the signing material of the web service is missing or does not decipher: nothing is sent"));
        return;
    }
    post(WebService::webBase() + spec.path, body->toUtf8());
}

void HttpAPI::onReplyFinished(QNetworkReply *, const QByteArray &body, int status)
{
    // A copy: the callback may start another call on this object, which replaces the member.
    const ApiCallback cb = callback;
    m_replyConfirmed = Envelope::confirms(status, body);
    if (!cb)
        return;
    const std::optional<ApiResult> result = Envelope::read(status, body);
    if (result)
        cb(true, { *result });
    else
        cb(false, {});
}

void HttpAPI::sign(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::sign, std::move(cb), s);
}
void HttpAPI::loadTextFromWebGroup(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::loadTextFromWebGroup, std::move(cb), s);
}
void HttpAPI::getBaseInfo(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getBaseInfo, std::move(cb), s);
}
void HttpAPI::sendToWebGroup(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::sendToWebGroup, std::move(cb), s);
}
void HttpAPI::getNormalCompetitionText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getNormalCompetitionText, std::move(cb), s);
}
void HttpAPI::getVoiceCompetitionText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getVoiceCompetitionText, std::move(cb), s);
}
void HttpAPI::getTournamentText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getTournamentText, std::move(cb), s);
}
void HttpAPI::getKeyGodText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getKeyGodText, std::move(cb), s);
}
void HttpAPI::getMasterCompetitionText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getMasterCompetitionText, std::move(cb), s);
}
void HttpAPI::login(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::login, std::move(cb), s);
}
void HttpAPI::getTxt(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getTxt, std::move(cb), s);
}
void HttpAPI::getContentByOptions(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getContentByOptions, std::move(cb), s);
}
void HttpAPI::doSearch(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::doSearch, std::move(cb), s);
}
void HttpAPI::updateSetting(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::updateSetting, std::move(cb), s);
}
void HttpAPI::getTextInfo(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getTextInfo, std::move(cb), s);
}
void HttpAPI::getRandomText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getRandomText, std::move(cb), s);
}
void HttpAPI::getSectChallengeList(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getSectChallengeList, std::move(cb), s);
}
void HttpAPI::sectChallenge(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::sectChallenge, std::move(cb), s);
}
void HttpAPI::uploadLog(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::uploadLog, std::move(cb), s);
}
void HttpAPI::loadQQGroupText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::loadQQGroupText, std::move(cb), s);
}
void HttpAPI::incrUserRecord(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::incrUserRecord, std::move(cb), s);
}
void HttpAPI::getCurrentAirdropText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getCurrentAirdropText, std::move(cb), s);
}
void HttpAPI::getGameLevelText(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getGameLevelText, std::move(cb), s);
}
void HttpAPI::skipGameLevel(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::skipGameLevel, std::move(cb), s);
}
void HttpAPI::addHeatMapInfo(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::addHeatMapInfo, std::move(cb), s);
}
void HttpAPI::getMusic(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::getMusic, std::move(cb), s);
}
void HttpAPI::uploadResult(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::uploadResult, std::move(cb), s);
}
void HttpAPI::uploadRecord(ApiCallback cb, const EndpointSources &s)
{
    call(Endpoint::uploadRecord, std::move(cb), s);
}
