#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

// The rows of app/core/settings.def as data, for everything that walks the settings: reading and
// writing the file, the defaults, the settings dialog's controls and the tests.

// What a stored 0 of a whole-number setting means.
enum class ZeroRule {
    Stays, // taken as it is
    ReadsDefault, // never set: reading the file gives the default
    ShowsDefault, // the settings dialog puts the default into the store before showing it
};

// Kinds of control of the settings dialog.
enum class ControlKind { None, Switch, LineEdit, SpinBox, ComboByIndex, ComboByText, CheckBox };

// How a control's value reaches its key.
enum class StoredForm {
    AsShown,
    HtmlEscaped, // shown unescaped, escaped once when stored
    KeySequence, // a shortcut: checked against the other shortcuts before it is stored
};

// A spin box's range or a combo box's items.
struct SettingLimits {
    bool ranged = false;
    int lowest = 0;
    int highest = 0;
    QStringList items; // in their order in the combo box
    QString folder; // a combo box of the files in this folder (relative to the program's folder)
    QString pattern; // ... that match this pattern

    static SettingLimits range(int lowest, int highest);
    static SettingLimits fixedItems(const QStringList &items);
    static SettingLimits files(const QString &folder, const QString &pattern);
};

// Where the settings dialog edits a key; an empty page for a key it does not show.
struct SettingControl {
    QString page; // object name of the page
    QString object; // object name of the control
    ControlKind kind = ControlKind::None;
    StoredForm stored = StoredForm::AsShown;
};

struct SettingRow {
    QString key;
    int type; // meta-type id of the member: QString, bool, int or double
    QVariant (*value)();
    // Converts as a value read from the file is converted.
    void (*setValue)(const QVariant &value);
    QVariant (*defaultValue)();
    const void *variable; // the member, so code can find a row without spelling its key
    ZeroRule zero;
    SettingLimits limits;
    QString label;
    SettingControl control;

    bool inDialog() const { return control.kind != ControlKind::None; }
};

namespace SettingsTable
{
// Every row, in the order of the file.
const QVector<SettingRow> &rows();
// The rows the settings dialog edits, in the same order.
QVector<const SettingRow *> dialogRows();
const SettingRow *find(const QString &key);
const SettingRow *findVariable(const void *variable);
// The row of a member of myApp, such as rowOf(myApp::Fanye); null for anything else.
template <typename T>
const SettingRow *rowOf(const T &variable)
{
    return findVariable(&variable);
}
} // namespace SettingsTable
