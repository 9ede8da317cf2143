#pragma once

#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <optional>

class QAction;
class QMenu;

// The 换群 menu: its three fixed entries (刷新, 潜水, the site group), a separator and one entry
// per chat window title of the last scan. A title entry shows its title as it is ("&" marks no
// shortcut letter) and carries the title itself as its data; the menu owns the title entries,
// so each rebuild frees those of the scan before.
class ChatGroupMenu
{
public:
    ChatGroupMenu(QMenu *menu, QAction *refresh, QAction *lurk, QAction *siteGroup);

    void rebuild(const QStringList &titles);
    // The group a triggered entry of the menu chooses. 刷新 chooses none (it has rescanned
    // already), nor does an action that is not in the menu.
    std::optional<QString> groupOf(const QAction *action) const;

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_refresh;
    QPointer<QAction> m_lurk;
    QPointer<QAction> m_siteGroup;
};
