#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The fourteen settings of the built-in input method as its settings window shows them. A
// combo box holds its selected text, or none while nothing is selected (a stored value that
// matches no item: an edited file, a table that was removed).
struct InputSettingValues {
    bool opensrf = false;
    bool zchongfu = false;
    bool tishi = false;
    bool onlye = false;
    bool dingzi = false;
    bool fyxc = false;
    QString zdmc;
    QString dpmc;
    QString qpmc;
    std::optional<QString> hcaction;
    std::optional<QString> kgaction;
    std::optional<QString> position;
    std::optional<QString> hxnum;
    std::optional<QString> mabiao;

    // The items of the combo boxes, in their order.
    static QStringList actionItems(); // 回车行为, 空码时空格行为
    static QStringList positionItems();
    static QStringList pageSizeItems(); // "1" to "10"

    // What the store holds; a combo box value is the stored text when its box offers it.
    static InputSettingValues stored(const QStringList &tableNames);
    // 恢复默认: the settings' defaults, but the code table stays the stored one.
    static InputSettingValues defaults(const QStringList &tableNames);

    // Into the store (not written), in the window's order. A combo box without a selection
    // keeps the stored value: leaving a box alone never erases its setting.
    void store() const;
};
