#pragma once

#include "mainwindow/core/commandtable.h"
#include "mainwindow/feature.h"
#include "online/core/onlineaccount.h"
#include "online/core/onlinestate.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QTimer>

class frmLogin;

// The account on the web service and its base information: the login, register and sign-in
// entries of the menu bar, the login dialog, the daily sync of the records, and the cloud-group
// and game-map menus. The rules are OnlineAccount's; this feature shows what it decides in the
// main window. Other features read the base information through the context's onlineState.
class OnlineFeature : public Feature, private OnlineAccountHost
{
    Q_OBJECT

public:
    explicit OnlineFeature(MainWindowContext &context);
    ~OnlineFeature() override;
    void attach(FeatureStage stage) override;

    OnlineState &state() { return m_state; }
    OnlineAccount &account() { return m_account; }
    // The login dialog opened last, while it is open.
    QPointer<frmLogin> loginWindow;
    // The base-information request of the start, armed by the window's first paint.
    QTimer startRequest;

public slots:
    void initUuid();
    void getBaseInfo();
    void syncData();
    void buildCloudMenus();
    void signSlot();
    void loginSlot();
    void loginRecv(const QString &s);
    void regSlot();
    void logout();

private:
    // The account entries as the state says: their texts, and 签到 only while logged in.
    void showAccountActions();
    void setActionsText(Command command, const QString &text);

    bool windowReady() const override;
    void showTitleNotice(const QString &markup, int ms) override;
    void setLoginActionText(const QString &text) override;
    void setRegisterActionText(const QString &text) override;
    void setSignActionText(const QString &text) override;
    void setSignActionVisible(bool visible) override;
    bool askQuestion(const QString &text) override;
    void showInfo(const QString &text) override;
    void openUrl(const QUrl &url) override;
    void closeProgram() override;
    void showRecords(int recordDays) override;
    void fillCloudMenus(const QList<MenuEntry> &cloudGroups, const QList<MenuEntry> &gameMaps) override;
    void showUpdateNotice() override;
    void startVoiceTyping() override;
    void openLoginWindow() override;

    OnlineState m_state;
    OnlineAccount m_account;
    bool m_ready = false;
};
