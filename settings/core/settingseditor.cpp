/*
 * Holds an editable copy of the dialog's settings in a hash by key, apart from the store in myApp.
 * load() fills the copy and must come first, since it also lists the folder files and notes the
 * old paging that confirm() compares with. The dialog then reads and writes fields until confirm()
 * runs two checks and stores row by row, so a refusal leaves the store untouched. Both directions
 * walk the same rows of SettingsTable, and the stored form of a row decides how its value is
 * converted.
 */
#include "settings/core/settingseditor.h"

#include "app/core/myapp.h"

#include <QtCore/QDir>

#include <utility>

namespace
{

// Shortcuts of the main window that the user cannot change.
const QString fixedShortcuts[] = { QStringLiteral("Ctrl+S"), QStringLiteral("Ctrl+O") };

} // namespace

// Button and page are object names in the dialog's form, and the dialog uses the widgets it finds
// by them directly, so each name here must exist there. The first entry is the one marked when the
// dialog opens.
const QVector<SettingsEditor::Page> &SettingsEditor::pages()
{
    static const QVector<Page> table = {
        { QStringLiteral("btnJiben"), QStringLiteral("基本设置"), QStringLiteral("jiben") },
        { QStringLiteral("btnChengji"), QStringLiteral("成绩设置"), QStringLiteral("chengji") },
        { QStringLiteral("btnKuaijie"), QStringLiteral("快捷键设置"), QStringLiteral("kuaijie") },
        { QStringLiteral("btnGenda"), QStringLiteral("跟打设置"), QStringLiteral("genda") },
        { QStringLiteral("btnTingda"), QStringLiteral("声音设置"), QStringLiteral("sound") },
        { QStringLiteral("btnGaoji"), QStringLiteral("高级设置"), QStringLiteral("gaoji") },
    };
    return table;
}

QString SettingsEditor::markedText(const QString &text)
{
    return QStringLiteral("【") + text + QStringLiteral("】→");
}

SettingsEditor::SettingsEditor(ShortcutReader reader)
    : readShortcut(std::move(reader))
{
}

// Scans once from left to right and never looks again at what it has produced, so one level of
// escaping comes off. For "&amp;lt;" the first five characters give "&", the scan goes on at index
// 5, and "lt;" is copied, which makes "&lt;" and not "<". An "&" that starts none of the four
// entities is copied as it is.
QString SettingsEditor::unescapeHtml(const QString &text)
{
    // The inverse of QString::toHtmlEscaped, so a name stored escaped shows as it was typed and
    // is escaped exactly once again when it is stored.
    static const std::pair<QString, QChar> entities[] = {
        { QStringLiteral("&lt;"), QLatin1Char('<') },
        { QStringLiteral("&gt;"), QLatin1Char('>') },
        { QStringLiteral("&quot;"), QLatin1Char('"') },
        { QStringLiteral("&amp;"), QLatin1Char('&') },
    };
    QString result;
    result.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        bool replaced = false;
        if (text.at(i) == QLatin1Char('&')) {
            for (const auto &entity : entities) {
                if (text.midRef(i, entity.first.size()) == entity.first) {
                    result += entity.second;
                    i += entity.first.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            result += text.at(i++);
    }
    return result;
}

// Turns a stored or default value into what the control holds. With limits of 1 and 9, a stored 12
// becomes 9, and confirm() then stores that 9 even if the user touched nothing.
QVariant SettingsEditor::shown(const SettingRow &row, const QVariant &stored) const
{
    if (row.control.stored == StoredForm::HtmlEscaped)
        return unescapeHtml(stored.toString());
    // A spin box gets its range before its value, so a stored value outside shows clamped.
    if (row.control.kind == ControlKind::SpinBox)
        return qBound(row.limits.lowest, stored.toInt(), row.limits.highest);
    return stored;
}

void SettingsEditor::load()
{
    fields.clear();
    listedFiles.clear();
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        if (!row->limits.folder.isEmpty()) {
            // All entries, sorted by name with case ignored, as a listing of the folder gives them.
            listedFiles.insert(row->key, QDir(row->limits.folder, row->limits.pattern).entryList());
        }
        // This changes the store while loading, before any confirmation, so the field filled below
        // already gets the default.
        if (row->zero == ZeroRule::ShowsDefault && row->value().toInt() == 0)
            row->setValue(row->defaultValue());
        fields.insert(row->key, shown(*row, row->value()));
    }
    // Taken from the store and not from the fields. If a spin box had to clamp one of these
    // values, confirm() stores the clamped one, finds it different from the value kept here and
    // reports changed paging.
    oldFanye = myApp::Fanye;
    oldYulanq = myApp::Yulanq;
    oldYulanh = myApp::Yulanh;
}

void SettingsEditor::restoreDefaults()
{
    for (const SettingRow *row : SettingsTable::dialogRows())
        fields.insert(row->key, shown(*row, row->defaultValue()));
}

QVariant SettingsEditor::field(const SettingRow &row) const
{
    return fields.value(row.key);
}

void SettingsEditor::setField(const SettingRow &row, const QVariant &value)
{
    fields.insert(row.key, value);
}

QVariant SettingsEditor::field(const QString &key) const
{
    return fields.value(key);
}

void SettingsEditor::setField(const QString &key, const QVariant &value)
{
    if (const SettingRow *row = SettingsTable::find(key); row && row->inDialog())
        setField(*row, value);
}

QStringList SettingsEditor::items(const SettingRow &row) const
{
    if (!row.limits.folder.isEmpty())
        return listedFiles.value(row.key);
    return row.limits.items;
}

// An index field is checked against the list: with three items, 2 selects the last one and 3 gives
// -1. A text field is searched for by its exact text, and indexOf gives -1 when it is absent.
int SettingsEditor::selectedItem(const SettingRow &row) const
{
    const QStringList list = items(row);
    const QVariant value = field(row);
    if (row.control.kind == ControlKind::ComboByIndex) {
        const int index = value.toInt();
        return index >= 0 && index < list.size() ? index : -1;
    }
    return list.indexOf(value.toString());
}

// Compares each pair once, so three equal shortcuts A, B and C give A-B, A-C and B-C. Unset
// shortcuts read as empty text and are skipped, otherwise any two of them would count as a
// conflict.
QVector<SettingsEditor::Conflict> SettingsEditor::shortcutConflicts() const
{
    QVector<std::pair<QString, QString>> shortcuts; // name, key sequence
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        if (row->control.stored == StoredForm::KeySequence)
            shortcuts.append({ row->key, readShortcut(field(*row).toString()) });
    }
    for (const QString &text : fixedShortcuts)
        shortcuts.append({ text, readShortcut(text) });

    QVector<Conflict> conflicts;
    for (int i = 0; i < shortcuts.size(); ++i) {
        if (shortcuts.at(i).second.isEmpty())
            continue;
        for (int j = i + 1; j < shortcuts.size(); ++j) {
            if (shortcuts.at(j).second == shortcuts.at(i).second)
                conflicts.append({ shortcuts.at(i).first, shortcuts.at(j).first });
        }
    }
    return conflicts;
}

SettingsEditor::Result SettingsEditor::confirm()
{
    Result result;
    const SettingRow &codeTable = *SettingsTable::rowOf(myApp::BianMa);
    // Must be compared before the store loop below, which overwrites the old code table name.
    result.codeTableChanged = field(codeTable).toString() != myApp::BianMa;

    for (const SettingRow *row : SettingsTable::dialogRows()) {
        if (row->control.stored == StoredForm::HtmlEscaped && field(*row).toString().contains(QLatin1Char('&'))) {
            result.outcome = Outcome::RefusedAmpersand;
            result.message = QStringLiteral("输入法、键盘、签名中不允许带有&符号！");
            return result;
        }
    }
    // Checked on the fields before anything is stored: the main window would give an
    // ambiguous shortcut to neither of its actions.
    if (!shortcutConflicts().isEmpty()) {
        result.outcome = Outcome::RefusedShortcuts;
        result.message = QStringLiteral("快捷键冲突！");
        return result;
    }

    for (const SettingRow *row : SettingsTable::dialogRows()) {
        const QVariant value = field(*row);
        if (row->control.stored == StoredForm::HtmlEscaped)
            row->setValue(value.toString().toHtmlEscaped());
        else
            row->setValue(value);
    }
    // By now the values in memory are the new ones, so a failed write still leaves the outcome
    // Stored, with only `written` false. The paging is compared here because myApp holds the new
    // numbers only after the loop.
    result.written = myApp::WriteConfig();
    result.pagingChanged = myApp::Fanye != oldFanye || myApp::Yulanq != oldYulanq || myApp::Yulanh != oldYulanh;
    return result;
}

bool SettingsEditor::sendUpdate(const UpdateRequest &request, std::function<void()> answered)
{
    if (myApp::Token.isEmpty() || !request)
        return false;
    // Sends what the store holds, not the fields, so new names go out only if confirm() has stored
    // them first.
    request(myApp::ShuRuFa, myApp::Jpname, std::move(answered));
    return true;
}
