#include "features/menus.h"

#include "app/dialogs.h"
#include "app/frmmessagebox3.h"
#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/core/textsources.h"

#include <QtGui/QClipboard>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <algorithm>

namespace
{

// A text shown as an entry's text as it is: "&" marks no shortcut letter there.
QString literalEntryText(const QString &text)
{
    QString shown = text;
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

MenuFeature::MenuFeature(MainWindowContext &context)
    : Feature(context)
{
    context.commands().setHandler(Command::Sponsor, [this]() { zanzhuSlot(); });
    context.commands().setHandler(Command::DeviceCode, [this]() { equipmentCodeSlot(); });
}

void MenuFeature::attach(FeatureStage stage)
{
    if (stage == FeatureStage::Menus) {
        buildMenus();
        context().window()->installEventFilter(this);
    }
}

void MenuFeature::buildMenus()
{
    QMenuBar *bar = context().menuBar;
    // A global menu of the desktop would take the bar out of the frameless window.
    bar->setNativeMenuBar(false);
    // The bar may be narrower than its entries (they go behind its extension button): its
    // width must not hold the window above its minimum size.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    modeGroup = new QActionGroup(context().window());
    getWayGroup = new QActionGroup(context().window());
    addNodes(bar, menuBarTree(MenuBarState::fromStore()));
    fillArticleMenu();
}

void MenuFeature::addNodes(QWidget *parent, const QVector<MenuNode> &nodes)
{
    auto *bar = qobject_cast<QMenuBar *>(parent);
    auto *menu = qobject_cast<QMenu *>(parent);
    for (const MenuNode &node : nodes) {
        switch (node.kind) {
        case MenuNode::Menu: {
            QMenu *sub = bar ? bar->addMenu(node.text) : menu->addMenu(node.text);
            if (!node.toolTip.isEmpty())
                sub->menuAction()->setToolTip(node.toolTip);
            // Only a menu with tool tips of its own shows them; the others would repeat the texts.
            sub->setToolTipsVisible(std::any_of(node.children.begin(), node.children.end(),
                [](const MenuNode &child) { return !child.toolTip.isEmpty(); }));
            takeRole(sub, node.role);
            addNodes(sub, node.children);
            break;
        }
        case MenuNode::Separator:
            menu->addSeparator();
            break;
        case MenuNode::Entry:
        case MenuNode::Plain:
            parent->addAction(makeAction(node));
            break;
        }
    }
}

QAction *MenuFeature::makeAction(const MenuNode &node)
{
    auto *action = new QAction(node.text, context().window());
    if (!node.toolTip.isEmpty())
        action->setToolTip(node.toolTip);
    action->setVisible(node.visible);
    if (node.group != EntryGroup::None) {
        action->setCheckable(true);
        action->setChecked(node.checked);
        (node.group == EntryGroup::Mode ? modeGroup : getWayGroup)->addAction(action);
        if (node.group == EntryGroup::Mode)
            context().modeActions.append(action);
    }
    if (node.kind == MenuNode::Entry) {
        context().commandActions.insert(node.command, action);
        const QVector<Command> commands = entryCommands(node.command);
        connect(action, &QAction::triggered, this, [this, commands]() {
            for (const Command command : commands)
                context().commands().run(command);
        });
    }
    return action;
}

void MenuFeature::takeRole(QMenu *menu, MenuRole role)
{
    MainWindowContext &c = context();
    switch (role) {
    case MenuRole::Mode:
        c.modeMenu = menu;
        break;
    case MenuRole::Articles:
        c.articleMenu = menu;
        break;
    case MenuRole::Skins:
        c.skinMenu = menu;
        break;
    case MenuRole::ChatGroups:
        c.groupMenu = menu;
        break;
    case MenuRole::CloudGroups:
        c.cloudMenu = menu;
        break;
    case MenuRole::GameMap:
        c.mapMenu = menu;
        break;
    case MenuRole::None:
        break;
    }
}

void MenuFeature::fillArticleMenu()
{
    // The folder as it is at start; the entries are not refreshed while the program runs.
    articleNames.clear();
    for (const ArticleEntry &article : articleEntries()) {
        articleNames << article.name;
        QAction *action = context().articleMenu->addAction(literalEntryText(article.name));
        action->setData(article.fileName);
    }
}

QMenu *MenuFeature::barMenu(const QString &title) const
{
    for (QAction *action : context().menuBar->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

void MenuFeature::zanzhuSlot()
{
    frmMessageBox3 box;
    box.setContent(QString(), 0);
    box.exec();
}

void MenuFeature::equipmentCodeSlot()
{
    QApplication::clipboard()->setText(myApp::Uuid);
    showInfoBox(QStringLiteral("设备码已复制到剪切板！"));
}

void MenuFeature::showContextMenu()
{
    QMenu menu(context().window());
    for (const MenuNode &node : contextMenuTree()) {
        if (node.kind == MenuNode::Separator)
            menu.addSeparator();
        else if (node.role == MenuRole::Mode && context().modeMenu)
            menu.addMenu(context().modeMenu);
        else if (QAction *action = context().commandActions.value(node.command))
            menu.addAction(action);
    }
    contextMenu = &menu;
    menu.exec(QCursor::pos());
    contextMenu = nullptr;
}

bool MenuFeature::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == context().window() && event->type() == QEvent::ContextMenu) {
        showContextMenu();
        return true;
    }
    return Feature::eventFilter(watched, event);
}
