#pragma once

#include "features/core/menutree.h"
#include "mainwindow/feature.h"

#include <QtCore/QStringList>

class QAction;
class QActionGroup;
class QMenu;
class QWidget;

// The menu bar and the right-click menu: every entry runs its command through the table, the
// five menus that other features fill are made empty for them (文章 is filled here, from the
// article folder), and each command's actions are listed in the context for the features that
// change their texts, checks or visibility.
class MenuFeature : public Feature
{
    Q_OBJECT

public:
    explicit MenuFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    // The bar, once, while the window is laid out.
    void buildMenus();
    // A menu of the bar by its title ("功能"), or null.
    QMenu *barMenu(const QString &title) const;

    // The names of the 文章 entries, in menu order.
    QStringList articleNames;
    QActionGroup *modeGroup = nullptr;
    QActionGroup *getWayGroup = nullptr;
    // The right-click menu while it is open.
    QMenu *contextMenu = nullptr;

public slots:
    void zanzhuSlot();
    void equipmentCodeSlot();
    // The right-click menu at the cursor; returns when it has closed.
    void showContextMenu();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addNodes(QWidget *parent, const QVector<MenuNode> &nodes);
    QAction *makeAction(const MenuNode &node);
    void takeRole(QMenu *menu, MenuRole role);
    void fillArticleMenu();
};
