#include "features/chatgroupmenu.h"

#include "features/core/chatwindows.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

ChatGroupMenu::ChatGroupMenu(QMenu *menu, QAction *refresh, QAction *lurk, QAction *siteGroup)
    : m_menu(menu)
    , m_refresh(refresh)
    , m_lurk(lurk)
    , m_siteGroup(siteGroup)
{
}

void ChatGroupMenu::rebuild(const QStringList &titles)
{
    if (!m_menu)
        return;
    // clear() deletes the entries the menu owns (the titles of the last scan) and only takes
    // out the fixed ones, which belong to the main window.
    m_menu->clear();
    for (QAction *fixed : { m_refresh.data(), m_lurk.data(), m_siteGroup.data() }) {
        if (fixed)
            m_menu->addAction(fixed);
    }
    m_menu->addSeparator();
    for (const QString &title : titles) {
        auto *entry = new QAction(ChatWindows::menuLabel(title), m_menu);
        entry->setData(title);
        m_menu->addAction(entry);
    }
}

std::optional<QString> ChatGroupMenu::groupOf(const QAction *action) const
{
    if (!action || !m_menu || action == m_refresh || action->isSeparator()
        || !m_menu->actions().contains(const_cast<QAction *>(action)))
        return std::nullopt;
    if (action == m_lurk)
        return ChatWindows::lurkGroup();
    if (action == m_siteGroup)
        return ChatWindows::siteGroup();
    return action->data().toString();
}
