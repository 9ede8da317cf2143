#pragma once

#include "online/core/apiresult.h"
#include "online/core/cloudmenus.h"

#include <QtCore/QObject>
#include <QtCore/QString>

class HttpAPI;
class OnlineTextsHost;
class TypingSession;

// Texts of the web service's groups: the site group's current text (星梭打字网), the cloud groups'
// text and competition text (云跟打) and a random text; and the check that makes a certified
// group text a system text when the service holds the same text. Each operation is the main
// window's slot of the same name.
class CloudTexts : public QObject
{
public:
    CloudTexts(TypingSession &session, OnlineTextsHost &host, QObject *parent = nullptr);

    // The site group's text as the clipboard gets it: "\n" + title + "\n" + content + "\n-----第"
    // + number + "段\n".
    static QString siteGroupSegmentText(const QString &title, const QString &content, int number);

    void loadTextFromWebGroup();
    // 1 the group's text, 2 its competition text.
    void loadQQGroupText(int textType);
    // An entry of the 云跟打 menu, known by its kind.
    void systemGroupMenuActionClick(const MenuEntry &entry);
    void getTextInfo();
    void getRandomTextSlot();
    void getRandomText();

    HttpAPI *webGroupApi = nullptr;
    HttpAPI *groupTextApi = nullptr;
    HttpAPI *textInfoApi = nullptr;
    HttpAPI *randomTextApi = nullptr;

private:
    void onWebGroupReply(bool ok, const QList<ApiResult> &results);
    void onGroupTextReply(bool ok, const QList<ApiResult> &results);
    void onTextInfoReply(bool ok, const QList<ApiResult> &results, const QString &title, const QString &text);
    void onRandomTextReply(bool ok, const QList<ApiResult> &results);

    TypingSession &m_session;
    OnlineTextsHost &m_host;
};
