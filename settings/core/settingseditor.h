#pragma once

#include "app/core/settingstable.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

#include <functional>

// What the settings dialog's controls hold, and the rules that bring the store into them and
// take them back. The dialog only copies between its widgets and these fields; nothing reaches
// the store before confirm() has passed its checks.
//
// A field holds what its control shows: a bool for a switch or check box, the text of a line
// edit (unescaped for the HTML-escaped keys), the value of a spin box (within its range), the
// index or the text of a combo box. A combo box field may hold a value that is none of its items
// (a code table the folder does not list, a text from an edited file): the control then shows no
// selection, and the value is stored again as it was unless the user picks an item.
class SettingsEditor
{
public:
    // Reads a shortcut text the way the main window reads it: the same text for the same key
    // sequence, and an empty text for none (an empty or unreadable text).
    using ShortcutReader = std::function<QString(const QString &text)>;
    // Sends the input-method and keyboard names to the web service and calls `answered` once,
    // on the reply or on a failure.
    using UpdateRequest
        = std::function<void(const QString &inputMethod, const QString &keyboard, std::function<void()> answered)>;

    enum class Outcome { Stored, RefusedAmpersand, RefusedShortcuts };
    struct Result {
        Outcome outcome = Outcome::Stored;
        QString message; // for the error box when refused
        bool written = false; // the settings file was written
        bool codeTableChanged = false;
        bool pagingChanged = false;
    };
    // Two shortcuts that are the same key sequence: the keys of the fields, or the fixed
    // shortcut's text.
    struct Conflict {
        QString first;
        QString second;
    };

    // A page button of the dialog, the text it shows and the page it opens.
    struct Page {
        QString button;
        QString text;
        QString page;
    };
    static const QVector<Page> &pages();
    // The text of the button of the page that is shown.
    static QString markedText(const QString &text);

    explicit SettingsEditor(ShortcutReader reader);

    // Fills the fields from the store and lists the files of the file combo boxes. A speech
    // value of 0 becomes its default in the store first.
    void load();
    // Puts every default into the fields; the store stays as it is.
    void restoreDefaults();

    QVariant field(const SettingRow &row) const;
    void setField(const SettingRow &row, const QVariant &value);
    // By key, for tests and callers that hold a key's name.
    QVariant field(const QString &key) const;
    void setField(const QString &key, const QVariant &value);

    // The items of a combo box in their order, and the one the field selects (-1 for none).
    QStringList items(const SettingRow &row) const;
    int selectedItem(const SettingRow &row) const;

    // The shortcut fields and the fixed Ctrl+S and Ctrl+O compared as key sequences.
    QVector<Conflict> shortcutConflicts() const;

    // Checks the fields, then stores them all and writes the settings file. Refused (nothing
    // stored) when a name field holds "&" or two shortcuts are the same key sequence.
    Result confirm();

    // Sends the stored input-method and keyboard names when a user is logged in; false when
    // nothing was sent, and `answered` is not called then.
    static bool sendUpdate(const UpdateRequest &request, std::function<void()> answered);

    static QString unescapeHtml(const QString &text);

private:
    QVariant shown(const SettingRow &row, const QVariant &stored) const;

    ShortcutReader readShortcut;
    QHash<QString, QVariant> fields;
    QHash<QString, QStringList> listedFiles;
    // The paging as stored when the fields were loaded (not as clamped for the spin boxes).
    int oldFanye = 0;
    int oldYulanq = 0;
    int oldYulanh = 0;
};
