#pragma once

#include "features/core/chatdriver.h"
#include "features/core/chatwindows.h"
#include "mainwindow/feature.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>

class ChatGroupMenu;
class QAction;
class QMenu;

// The chat groups: windows of a chat program found by their titles, chosen in the 换群 menu
// or one after the other, and driven as a user would to copy their text in (载文) and to post
// result lines and shared segments (发送成绩, 分享发文, and after every text). The rules are
// ChatWindows' and ChatDriver's; here they get the settings, the window services and the
// typing session, and their notices go to the title.
class ChatWindowFeature : public Feature
{
    Q_OBJECT

public:
    explicit ChatWindowFeature(MainWindowContext &context);
    ~ChatWindowFeature() override;
    void attach(FeatureStage stage) override;

    ChatWindowState state;
    QString officialGroupNumber; // what 加入官方群 copies

    // The 换群 menu of the context: its fixed entries 刷新, 潜水 and 星梭打字网 (those the menus
    // have not made are made here) and every entry of it to qmenuActionClick.
    void useGroupMenu();
    // Other window services (tests), and the pause between the steps of driving a chat window
    // (none: waiting while events are processed).
    void useWindowServices(std::unique_ptr<WindowServices> services, std::function<void(int)> wait = nullptr);
    WindowServices &windowServices() const { return *m_services; }

public slots:
    void sxSlot();
    void changeGroupSlot();
    void qmenuActionClick(QAction *action);
    void getHwnd();
    void sendToGroup();
    void cjSlot();
    void sendResultToGroupChecked();
    void shSlot();
    void shareSegmentUnlessSolo();
    void shareSegmentWhileSending();
    void zdzwSlot();
    void sdzwSlot();
    void getWaySlot(const QString &actionText);
    void qqSlot();

private:
    // Until the web service's side of the groups is there: only its login test.
    void sendToWebGroup();
    void loadTextFromWebGroup();
    void loadQQGroupText(int kind);
    void requireLogin();
    void showGetWay();

    std::unique_ptr<WindowServices> m_services;
    std::unique_ptr<ChatDriver> m_driver;
    std::unique_ptr<ChatGroupMenu> m_menu;
    QPointer<QMenu> m_groupMenu;
};
