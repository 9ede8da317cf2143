#include "online/core/cloudtexts.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/httpapi.h"
#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"
#include "online/core/ownedrequest.h"

namespace
{

const int shortNoticeMs = 1500;

QString withoutLineBreaks(QString text)
{
    return text.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

} // namespace

CloudTexts::CloudTexts(TypingSession &session, OnlineTextsHost &host, QObject *parent)
    : QObject(parent)
    , m_session(session)
    , m_host(host)
{
}

QString CloudTexts::siteGroupSegmentText(const QString &title, const QString &content, int number)
{
    return QStringLiteral("\n") + title + QStringLiteral("\n") + content + QStringLiteral("\n-----第")
        + QString::number(number) + QStringLiteral("段\n");
}

// ---- the site group ----

void CloudTexts::loadTextFromWebGroup()
{
    startOwnedRequest(this, webGroupApi, &HttpAPI::loadTextFromWebGroup,
        [this](bool ok, QList<ApiResult> results) { onWebGroupReply(ok, results); });
}

void CloudTexts::onWebGroupReply(bool ok, const QList<ApiResult> &results)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply || reply->first == -1) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    if (reply->first == 1)
        m_host.showTitleNotice(plainText(reply->second), -1);
    if (reply->first != 0)
        return;
    const QJsonObject text = ServiceReply::object(reply->second);
    const QString title = ServiceReply::text(text, "title");
    const QString content = ServiceReply::text(text, "content");
    const std::optional<int> number = ServiceReply::integer(text, "dh");
    if (number)
        m_host.setClipboardText(siteGroupSegmentText(title, content, *number));
    // Loaded from the fields themselves: a content of several lines, or one holding a header
    // of its own, is typed whole, as the service sent it.
    if (!number || content.isEmpty()) {
        m_host.showTitleNotice(noSegmentTextNotice(), shortNoticeMs);
        return;
    }
    m_host.loadSegmentText(*number, withoutLineBreaks(title), content);
}

// ---- the cloud groups ----

void CloudTexts::loadQQGroupText(int textType)
{
    const QString group = m_session.origin.currentGroupNumber;
    if (group.isEmpty()) {
        m_host.showErrorBox(QStringLiteral("请先选择云跟打群！"));
        return;
    }
    m_host.showTitleNotice(QStringLiteral("正在载文中，请稍后……"), -1);
    EndpointSources sources;
    sources.cloudGroupNumber = group;
    sources.groupTextType = QString::number(textType);
    startOwnedRequest(
        this, groupTextApi, &HttpAPI::loadQQGroupText,
        [this](bool ok, QList<ApiResult> results) { onGroupTextReply(ok, results); }, sources);
}

void CloudTexts::onGroupTextReply(bool ok, const QList<ApiResult> &results)
{
    if (!ok) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    for (const ApiResult &result : results) {
        if (result.first == 0) {
            if (m_host.parseSegmentText(result.second))
                m_host.showTitleNotice(QStringLiteral("载文成功！"), -1);
            else
                m_host.showTitleNotice(noSegmentTextNotice(), shortNoticeMs);
            continue;
        }
        // The introduction again: it also ends a competition or challenge being typed.
        m_host.loadText(1, m_session.savedTitle, m_session.savedText);
        m_host.showTitleNotice(plainText(result.second), shortNoticeMs);
    }
}

void CloudTexts::systemGroupMenuActionClick(const MenuEntry &entry)
{
    switch (entry.kind) {
    case MenuEntry::CloudRanking:
        m_host.openPage(WebPage::GroupCompetitionRank);
        return;
    case MenuEntry::CloudRules:
        m_host.showTitleNotice(QStringLiteral("默认设置下切换云跟打列表后会自动载入赛文，或按下%1载入赛文，"
                                              "参赛后点击查看云跟打排行即可查看排行！")
                                   .arg(plainText(myApp::Kjsw)),
            -1);
        return;
    case MenuEntry::TypingClub:
        m_host.openPage(WebPage::TypingClub);
        return;
    case MenuEntry::ServiceName:
        break;
    case MenuEntry::Separator:
    case MenuEntry::AutoSwitchOn:
    case MenuEntry::AutoSwitchOff:
    case MenuEntry::HowToPlay:
    case MenuEntry::SkipLevel:
        return;
    }
    const OnlineState *state = m_host.onlineState();
    TextOrigin &origin = m_session.origin;
    origin.cloudGroupName = entry.text;
    origin.currentGroupNumber = state ? state->cloudGroupNumbers.value(entry.text) : QString();
    m_host.releaseChatWindow();
    m_host.refreshTextInfoLabels();
    if (myApp::Gdhq == QStringLiteral("载入文本"))
        loadQQGroupText(1);
    else if (myApp::Gdhq == QStringLiteral("载入赛文"))
        loadQQGroupText(2);
}

// ---- the check of a certified text ----

void CloudTexts::getTextInfo()
{
    const QString title = m_session.text.textTitle;
    const QString text = m_session.text.currentText;
    EndpointSources sources;
    sources.textTitle = title;
    startOwnedRequest(
        this, textInfoApi, &HttpAPI::getTextInfo,
        [this, title, text](bool ok, QList<ApiResult> results) { onTextInfoReply(ok, results, title, text); }, sources);
}

void CloudTexts::onTextInfoReply(bool ok, const QList<ApiResult> &results, const QString &title, const QString &text)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    if (!reply || reply->first != 0)
        return;
    // A reply that comes after another text was loaded says nothing about that one.
    const CurrentTextState &current = m_session.text;
    if (current.textTitle != title || current.currentText != text)
        return;
    if (ServiceReply::text(ServiceReply::object(reply->second), "content") == text)
        m_session.text.systemText = true;
}

// ---- a random text ----

void CloudTexts::getRandomTextSlot()
{
    getRandomText();
}

void CloudTexts::getRandomText()
{
    startOwnedRequest(this, randomTextApi, &HttpAPI::getRandomText,
        [this](bool ok, QList<ApiResult> results) { onRandomTextReply(ok, results); });
}

void CloudTexts::onRandomTextReply(bool ok, const QList<ApiResult> &results)
{
    const std::optional<ApiResult> reply = ServiceReply::last(ok, results);
    const QJsonObject text = reply && reply->first == 0 ? ServiceReply::object(reply->second) : QJsonObject();
    const QString content = ServiceReply::text(text, "content");
    if (content.isEmpty()) {
        m_host.showTitleNotice(ServiceReply::networkErrorNotice(), shortNoticeMs);
        return;
    }
    m_host.loadText(1, ServiceReply::text(text, "name"), content);
    m_session.text.systemText = true;
}
