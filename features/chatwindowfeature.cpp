#include "features/chatwindowfeature.h"

#include "app/core/characters.h"
#include "app/core/deployconfig.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "features/chatgroupmenu.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/typingwindow.h"
#include "platform/windowservices.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

namespace
{

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

ChatWindowFeature::ChatWindowFeature(MainWindowContext &context)
    : Feature(context)
{
    useWindowServices(createWindowServices());
    const DeployGroups groups = DeployConfig::groups();
    officialGroupNumber = groups.officialGroupNumber;
    context.session().origin.rawTextCompetitionGroup = groups.rawTextCompetitionGroup;

    CommandTable &commands = context.commands();
    commands.setHandler(Command::RefreshChatWindows, [this] { sxSlot(); });
    commands.setHandler(Command::ChangeGroup, [this] { changeGroupSlot(); });
    commands.setHandler(Command::LoadFromChat, [this] { zdzwSlot(); });
    commands.setHandler(Command::LoadFromChatClipboard, [this] { sdzwSlot(); });
    for (const Command way : { Command::GetWayTab, Command::GetWayMouse })
        commands.setHandler(way, [this, way] { getWaySlot(CommandTable::info(way).text); });
    commands.setHandler(Command::SendResult, [this] { cjSlot(); });
    commands.setHandler(Command::ShareSegment, [this] { shSlot(); });
    commands.setHandler(Command::JoinOfficialGroup, [this] { qqSlot(); });

    connect(&context, &MainWindowContext::segmentShareRequested, this, &ChatWindowFeature::shareSegmentUnlessSolo);
    connect(&context, &MainWindowContext::resultPostRequested, this, &ChatWindowFeature::sendResultToGroupChecked);
    connect(&context, &MainWindowContext::chatGroupResolveRequested, this, &ChatWindowFeature::getHwnd);
    connect(&context, &MainWindowContext::chatWindowReleaseRequested, this, [this] { state.chatWindowHandle = 0; });
}

ChatWindowFeature::~ChatWindowFeature() = default;

void ChatWindowFeature::attach(FeatureStage stage)
{
    // The menus exist by now; the first scan fills the 换群 menu.
    if (stage == FeatureStage::Tray) {
        useGroupMenu();
        showGetWay();
        sxSlot();
    }
}

void ChatWindowFeature::useWindowServices(std::unique_ptr<WindowServices> services, std::function<void(int)> wait)
{
    m_driver.reset();
    m_services = std::move(services);
    ChatDriver::Hooks hooks;
    hooks.wait = wait ? std::move(wait) : [](int ms) { waitProcessingEvents(ms); };
    hooks.notice = [this](const QString &text, int ms) { context().showTitleNotice(text, ms); };
    m_driver = std::make_unique<ChatDriver>(*m_services, hooks);
}

void ChatWindowFeature::useGroupMenu()
{
    if (m_groupMenu)
        disconnect(m_groupMenu, nullptr, this, nullptr);
    m_groupMenu = context().groupMenu;
    m_menu.reset();
    if (!m_groupMenu)
        return;
    QAction *refresh = nullptr;
    for (QAction *action : context().commandActions.values(Command::RefreshChatWindows)) {
        if (m_groupMenu->actions().contains(action))
            refresh = action;
    }
    // The two groups of the program's own are entries without a command: known by their texts.
    auto fixedEntry = [this](const QString &text) {
        for (QAction *action : m_groupMenu->actions()) {
            if (!action->isSeparator() && action->text() == text)
                return action;
        }
        return new QAction(text, this);
    };
    if (!refresh) {
        refresh = new QAction(ChatWindows::refreshEntry(), this);
        connect(refresh, &QAction::triggered, this, &ChatWindowFeature::sxSlot);
    }
    QAction *lurk = fixedEntry(ChatWindows::lurkGroup());
    QAction *site = fixedEntry(ChatWindows::siteGroup());
    // Each rebuild clears the menu, which deletes the entries it owns: the fixed ones belong
    // to the window.
    for (QAction *fixed : { refresh, lurk, site }) {
        if (fixed->parent() == m_groupMenu)
            fixed->setParent(context().window());
    }
    m_menu = std::make_unique<ChatGroupMenu>(m_groupMenu, refresh, lurk, site);
    connect(m_groupMenu, &QMenu::triggered, this, &ChatWindowFeature::qmenuActionClick);
    m_menu->rebuild(state.chatWindowTitles);
}

void ChatWindowFeature::sxSlot()
{
    ChatWindows::rescan(state, *m_services, ChatSettings::current());
    if (m_menu)
        m_menu->rebuild(state.chatWindowTitles);
}

void ChatWindowFeature::changeGroupSlot()
{
    sxSlot();
    if (ChatWindows::chooseNextGroup(state))
        getHwnd();
}

void ChatWindowFeature::qmenuActionClick(QAction *action)
{
    const std::optional<QString> group = m_menu ? m_menu->groupOf(action) : std::nullopt;
    if (!group)
        return;
    state.chatWindowTitle = *group;
    getHwnd();
    if (ChatWindows::loadsAfterChoice(*group, ChatSettings::current()))
        zdzwSlot();
}

void ChatWindowFeature::getHwnd()
{
    TextOrigin &origin = context().session().origin;
    origin.currentGroupNumber.clear();
    origin.cloudGroupName.clear();
    const ChatWindows::GroupResolution resolution
        = ChatWindows::resolveChoice(state, *m_services, ChatSettings::current());
    if (resolution.sourceToolTip && context().statusLabels.source)
        context().statusLabels.source->setToolTip(*resolution.sourceToolTip);
    origin.groupDisplayText = state.groupDisplayText;
    context().refreshTextInfoLabels();
    // After the labels: their refresh puts the plain title back, which would take the notice
    // down before anyone saw it.
    if (!resolution.standingNotice.isEmpty())
        context().showTitleNotice(resolution.standingNotice, -1);
}

void ChatWindowFeature::sendToGroup()
{
    if (m_driver->sendToGroup(state, ChatSettings::current()) == ChatDriver::Post::SiteGroup)
        sendToWebGroup();
}

void ChatWindowFeature::cjSlot()
{
    setClipboardText(context().session().resultBody);
    sendToGroup();
}

void ChatWindowFeature::sendResultToGroupChecked()
{
    const TypingSession &session = context().session();
    if (ChatWindows::autoPostAllowed(
            !session.sending.sendingStopped, session.progress.wrongCount, ChatSettings::current()))
        sendToGroup();
}

void ChatWindowFeature::shSlot()
{
    const TypingSession &session = context().session();
    const CurrentTextState &text = session.text;
    if (ChatWindows::shareRefused(text.systemText, text.segmentNumber, session.origin.currentGroupNumber,
            session.origin.rawTextCompetitionGroup)) {
        context().showTitleNotice(ChatWindows::shareRefusedNotice(), -1);
        return;
    }
    // Counted in characters, as the sending cuts and counts its text.
    const int unsent = Characters::count(session.sending.sendText) - Characters::count(session.sending.sentText);
    setClipboardText(ChatWindows::groupMessage(text.textTitle, text.currentText, session.sending.segmentLabel, unsent));
    sendToGroup();
}

void ChatWindowFeature::shareSegmentUnlessSolo()
{
    if (!myApp::Dl)
        shSlot();
}

void ChatWindowFeature::shareSegmentWhileSending()
{
    if (!context().session().sending.sendingStopped)
        shareSegmentUnlessSolo();
}

void ChatWindowFeature::zdzwSlot()
{
    const QString group = context().session().origin.currentGroupNumber;
    switch (m_driver->loadFromChat(state, ChatSettings::current(), group, [this] { sdzwSlot(); })) {
    case ChatDriver::Load::CloudGroup:
        loadQQGroupText(1);
        break;
    case ChatDriver::Load::SiteGroup:
        loadTextFromWebGroup();
        break;
    case ChatDriver::Load::Copied:
    case ChatDriver::Load::Nothing:
        break;
    }
}

void ChatWindowFeature::sdzwSlot()
{
    const QString copied = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    m_driver->afterTakingText(state, context().typing().parseSegmentText(copied));
}

void ChatWindowFeature::getWaySlot(const QString &actionText)
{
    const std::optional<int> way = ChatWindows::getWayOf(actionText);
    if (!way)
        return;
    myApp::GetWay = *way;
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    showGetWay();
}

void ChatWindowFeature::showGetWay()
{
    for (QAction *action : context().commandActions.values(Command::GetWayTab))
        action->setChecked(myApp::GetWay == 0);
    for (QAction *action : context().commandActions.values(Command::GetWayMouse))
        action->setChecked(myApp::GetWay == 1);
}

void ChatWindowFeature::qqSlot()
{
    setClipboardText(officialGroupNumber);
    showInfoBox(ChatWindows::groupNumberCopiedNotice());
}

void ChatWindowFeature::requireLogin()
{
    if (myApp::Token.isEmpty())
        context().showTitleNotice(ChatWindows::siteGroupLoginNotice(), -1);
}

void ChatWindowFeature::sendToWebGroup()
{
    if (!context().sendToWebGroup())
        requireLogin();
}

void ChatWindowFeature::loadTextFromWebGroup()
{
    if (!context().loadTextFromWebGroup())
        requireLogin();
}

void ChatWindowFeature::loadQQGroupText(int kind)
{
    if (!context().loadQQGroupText(kind))
        requireLogin();
}
