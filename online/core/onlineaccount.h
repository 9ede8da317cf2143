#pragma once

#include "online/core/apiresult.h"
#include "online/core/cloudmenus.h"
#include "online/core/onlinestate.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include <functional>

class HttpAPI;

// What the account and the daily sync need of the main window. Texts given to
// showTitleNotice are markup in which every text of the service is escaped.
class OnlineAccountHost
{
public:
    virtual ~OnlineAccountHost();
    // The main window's constructor has finished.
    virtual bool windowReady() const = 0;
    virtual void showTitleNotice(const QString &markup, int ms) = 0;
    virtual void setLoginActionText(const QString &text) = 0;
    virtual void setRegisterActionText(const QString &text) = 0;
    virtual void setSignActionText(const QString &text) = 0;
    virtual void setSignActionVisible(bool visible) = 0;
    // A question box: true for 是.
    virtual bool askQuestion(const QString &text) = 0;
    virtual void showInfo(const QString &text) = 0;
    virtual void openUrl(const QUrl &url) = 0;
    // Ends the program through its normal closing sequence (records and collections saved).
    virtual void closeProgram() = 0;
    // The records summary and the records label, with these record days.
    virtual void showRecords(int recordDays) = 0;
    // Fills the cloud-group and game-map menus (once per run).
    virtual void fillCloudMenus(const QList<MenuEntry> &cloudGroups, const QList<MenuEntry> &gameMaps) = 0;
    virtual void showUpdateNotice() = 0;
    // Listen-and-type, which needs the voice token of the base information.
    virtual void startVoiceTyping() = 0;
    // A new login dialog whose successful login reaches loginRecv("1").
    virtual void openLoginWindow() = 0;
};

// The account and the base information: login state, the daily sync of the typing records with
// the service, the menus of the service, the sign-in. Each operation is one of the main
// window's slots of the same name.
class OnlineAccount : public QObject
{
public:
    OnlineAccount(OnlineState &state, OnlineAccountHost &host, QObject *parent = nullptr);
    ~OnlineAccount() override;

    // Tests set the date and the retry delay.
    std::function<QDate()> today = &QDate::currentDate;
    int syncRetryMs = 3000;

    // A new installation identifier when none is stored.
    void initUuid();
    // The action texts of the stored account (at construction, before the menus are built).
    void initActionTexts();

    void getBaseInfo();
    void onBaseInfoReply(bool ok, QList<ApiResult> results);
    void syncData();
    void buildCloudMenus();
    void signSlot();
    void onSignReply(bool ok, QList<ApiResult> results);
    void loginSlot();
    void loginRecv(const QString &s);
    void regSlot();
    void logout();

    HttpAPI *baseInfoApi = nullptr;
    HttpAPI *signApi = nullptr;

private:
    void fullUpdate();

    OnlineState &m_state;
    OnlineAccountHost &m_host;
    bool m_retryPending = false;
};
