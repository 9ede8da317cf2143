#pragma once

#include "online/core/apiresult.h"
#include "online/core/baseapi.h"
#include "online/core/endpoints.h"

// One request to the web service: one endpoint operation with one callback, called exactly
// once when the reply has been read (or the request could not go out). Made with new and no
// parent; the callback's owner disposes of it (see startOwnedRequest).
class HttpAPI : public BaseAPI
{
public:
    HttpAPI();
    ~HttpAPI() override;

    // Stores the callback (replacing one stored before), signs the endpoint's parameters from
    // the sources with the common fields and posts them to the service's base address + the
    // endpoint's path. Without a signature nothing is sent and the callback gets ok = false.
    void call(Endpoint endpoint, ApiCallback callback, const EndpointSources &sources = EndpointSources());

    // One operation per endpoint, by its name.
    void sign(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void loadTextFromWebGroup(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getBaseInfo(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void sendToWebGroup(ApiCallback cb, const EndpointSources &s);
    void getNormalCompetitionText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getVoiceCompetitionText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getTournamentText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getKeyGodText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getMasterCompetitionText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void login(ApiCallback cb, const EndpointSources &s);
    void getTxt(ApiCallback cb, const EndpointSources &s);
    void getContentByOptions(ApiCallback cb, const EndpointSources &s);
    void doSearch(ApiCallback cb, const EndpointSources &s);
    void updateSetting(ApiCallback cb, const EndpointSources &s);
    void getTextInfo(ApiCallback cb, const EndpointSources &s);
    void getRandomText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getSectChallengeList(ApiCallback cb, const EndpointSources &s);
    void sectChallenge(ApiCallback cb, const EndpointSources &s);
    void uploadLog(ApiCallback cb, const EndpointSources &s);
    void loadQQGroupText(ApiCallback cb, const EndpointSources &s);
    void incrUserRecord(ApiCallback cb, const EndpointSources &s);
    void getCurrentAirdropText(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void getGameLevelText(ApiCallback cb, const EndpointSources &s);
    void skipGameLevel(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void addHeatMapInfo(ApiCallback cb, const EndpointSources &s);
    void getMusic(ApiCallback cb, const EndpointSources &s = EndpointSources());
    void uploadResult(ApiCallback cb, const EndpointSources &s);
    void uploadRecord(ApiCallback cb, const EndpointSources &s);

    ApiCallback callback;
    // Whether the last reply confirms what was sent (Envelope::confirms); set before the
    // callback runs.
    bool replyConfirmed() const { return m_replyConfirmed; }

protected:
    void onReplyFinished(QNetworkReply *reply, const QByteArray &body, int status) override;

private:
    bool m_replyConfirmed = false;
};
