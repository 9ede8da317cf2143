#include "online/core/onlineaccount.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/resultline.h"
#include "online/core/baseinfo.h"
#include "online/core/httpapi.h"
#include "online/core/loginreply.h"
#include "online/core/ownedrequest.h"
#include "online/core/webservice.h"

#include <QtCore/QTimer>
#include <QtCore/QUuid>

namespace
{

const QString networkError = QStringLiteral("网络错误！");

void writeAccountRecord()
{
    warnIfNotWritten(myApp::WriteAccountRecord(), QStringLiteral("统计记录"));
}

} // namespace

OnlineAccountHost::~OnlineAccountHost() = default;

OnlineAccount::OnlineAccount(OnlineState &state, OnlineAccountHost &host, QObject *parent)
    : QObject(parent)
    , m_state(state)
    , m_host(host)
{
    initActionTexts();
}

OnlineAccount::~OnlineAccount()
{
    // A request in flight ends with the account, as its reply would find no one to tell.
    // Deferred: the account may go while one of them delivers its reply.
    for (HttpAPI *api : { baseInfoApi, signApi }) {
        if (api)
            api->deleteLater();
    }
}

void OnlineAccount::initUuid()
{
    if (!myApp::Uuid.isEmpty())
        return;
    myApp::Uuid = QUuid::createUuid().toString();
    writeAccountRecord();
}

void OnlineAccount::initActionTexts()
{
    const AccountActionTexts texts = AccountActionTexts::forStoredAccount(myApp::Token, myApp::CurrentUserName);
    m_state.loginActionText = texts.login;
    m_state.registerActionText = texts.registerText;
}

void OnlineAccount::getBaseInfo()
{
    startOwnedRequest(this, baseInfoApi, &HttpAPI::getBaseInfo,
        [this](bool ok, QList<ApiResult> results) { onBaseInfoReply(ok, results); });
}

void OnlineAccount::onBaseInfoReply(bool ok, QList<ApiResult> results)
{
    // Only a reply that the service gave can tell that it no longer accepts the token: a start
    // without network keeps the account.
    m_state.tokenRefused = false;
    const int code = ok && !results.isEmpty() ? results.constLast().first : -1;
    if (code == -1) {
        m_host.showTitleNotice(networkError, 1500);
    } else if (code == 1) {
        m_host.showTitleNotice(results.constLast().second.toHtmlEscaped(), -1);
    } else if (code == 0) {
        RecordFigures figures = RecordFigures::fromStore();
        BaseInfo::apply(myApp::QStringToJson(results.constLast().second), m_state, figures);
        figures.toStore();
        // The result line names them for the whole run.
        ::versionSuffix = m_state.versionSuffix;
        ::detailsBaseUrl = m_state.detailsBaseUrl;
        if (m_state.isLogin == 1)
            m_state.loginActionText = AccountActionTexts::loggedIn(myApp::CurrentUserName).login;
        if (m_state.baseInfoRefreshOnly == 0 && myApp::Pattern == 3)
            m_host.startVoiceTyping();
    }
    syncData();
}

void OnlineAccount::syncData()
{
    if (!m_host.windowReady()) {
        // The reply came before the window was built: it is applied once the window is ready.
        if (!m_retryPending) {
            m_retryPending = true;
            QTimer::singleShot(syncRetryMs, this, [this]() {
                m_retryPending = false;
                syncData();
            });
        }
        return;
    }
    if (m_state.currentVersionStatus == 1) {
        if (!m_host.askQuestion(QStringLiteral("版本更新啦！是否下载最新版本？")))
            m_host.showInfo(QStringLiteral("旧版本已不再推荐使用，请下载最新版本"));
        m_host.openUrl(QUrl(WebService::siteRoot() + QStringLiteral("/xs.7z")));
        m_host.closeProgram();
    }
    const int flag = m_state.baseInfoRefreshOnly;
    m_state.baseInfoRefreshOnly = 0;
    if (flag == 1) {
        if (m_state.isLogin == 1)
            m_host.showTitleNotice(BaseInfo::standingLine(m_state), -1);
    } else if (flag == 0) {
        fullUpdate();
    }
}

void OnlineAccount::fullUpdate()
{
    if (!m_state.loginActionText.isEmpty())
        m_host.setLoginActionText(m_state.loginActionText);
    m_state.latestVersionTitle = QStringLiteral("星梭跟打器") + m_state.newVersion;
    const QString webBase = WebService::webBase();
    const bool loggedIn = m_state.isLogin == 1;
    const QString signedQuery = loggedIn ? myApp::BuildBaseSignedQuery() : QString();
    m_host.showTitleNotice(BaseInfo::activityNotice(m_state, webBase, signedQuery), -1);
    if (loggedIn) {
        m_state.recordDays = m_state.recordDay;
        if (m_state.recordIsClear == 1)
            myApp::TempJilu = 0;
        m_state.signActionText = m_state.isSign == 1 ? QStringLiteral("已签到") : QStringLiteral("签到");
        m_host.setSignActionText(m_state.signActionText);
        if (m_state.unreadInfoNum > 0)
            m_host.showTitleNotice(BaseInfo::unreadNotice(m_state, webBase, signedQuery), -1);
    } else {
        m_state.recordDays = BaseInfo::keepLocalDays(today());
        if (!myApp::Token.isEmpty() && m_state.tokenRefused)
            logout();
    }
    writeAccountRecord();
    m_host.showRecords(m_state.recordDays);
    buildCloudMenus();
    m_host.showUpdateNotice();
}

void OnlineAccount::buildCloudMenus()
{
    if (m_state.baseMenusBuilt)
        return;
    m_host.fillCloudMenus(
        CloudMenus::cloudGroupEntries(m_state), CloudMenus::gameMapEntries(m_state, myApp::AutoChangeAnce));
    m_state.baseMenusBuilt = true;
}

void OnlineAccount::signSlot()
{
    startOwnedRequest(
        this, signApi, &HttpAPI::sign, [this](bool ok, QList<ApiResult> results) { onSignReply(ok, results); });
}

void OnlineAccount::onSignReply(bool ok, QList<ApiResult> results)
{
    if (!ok || results.isEmpty() || results.constLast().first == -1) {
        m_host.showTitleNotice(networkError, 1500);
        return;
    }
    if (results.constLast().first == 0) {
        m_state.signActionText = QStringLiteral("已签到");
        m_host.setSignActionText(m_state.signActionText);
    }
    m_host.showTitleNotice(results.constLast().second.toHtmlEscaped(), 1500);
}

void OnlineAccount::loginSlot()
{
    if (myApp::Token.isEmpty()) {
        m_host.openLoginWindow();
        return;
    }
    m_state.baseInfoRefreshOnly = 1;
    getBaseInfo();
}

void OnlineAccount::loginRecv(const QString &s)
{
    if (s != QStringLiteral("1"))
        return;
    const AccountActionTexts texts = AccountActionTexts::loggedIn(myApp::CurrentUserName);
    m_state.loginActionText = texts.login;
    m_state.registerActionText = texts.registerText;
    m_host.setLoginActionText(texts.login);
    m_host.setRegisterActionText(texts.registerText);
    getBaseInfo();
    m_host.setSignActionVisible(true);
    m_host.showTitleNotice(QStringLiteral("登录成功！"), 1000);
}

void OnlineAccount::regSlot()
{
    if (m_state.registerActionText == QStringLiteral("注册"))
        m_host.openUrl(QUrl(WebService::siteRoot()));
    else
        logout();
}

void OnlineAccount::logout()
{
    const AccountActionTexts texts = AccountActionTexts::loggedOut();
    m_state.loginActionText = texts.login;
    m_state.registerActionText = texts.registerText;
    m_host.setLoginActionText(texts.login);
    m_host.setRegisterActionText(texts.registerText);
    myApp::CurrentUserId.clear();
    myApp::CurrentUserName.clear();
    myApp::CurrentUserPwd.clear();
    myApp::Token.clear();
    writeAccountRecord();
    m_host.setSignActionVisible(false);
    m_host.showTitleNotice(QStringLiteral("退出成功！"), 1000);
}
