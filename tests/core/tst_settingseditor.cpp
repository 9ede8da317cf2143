/*
 * Checks SettingsEditor against the global settings in myApp and the file they are saved to,
 * without showing a dialog. A test puts values into myApp, has loaded() build an editor that reads
 * them into its fields, edits fields by key, and then confirms or restores. The outcome is read in
 * three places: the editor's fields, the myApp variables and the settings file. Since the myApp
 * variables are shared by the whole process, init() and cleanup() reset them around each run and
 * give it a fresh folder.
 */
#include "app/core/myapp.h"
#include "settings/core/settingseditor.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtTest/QtTest>

#include <memory>

namespace
{

// Stands in for the window's key-sequence reading: case and blanks do not count, and a text
// that holds "?" is no shortcut.
QString readShortcut(const QString &text)
{
    // For example " f2 " and "F2" both become "F2" and so clash, while "?" gives an empty string,
    // which the conflict rows expect to clash with nothing.
    const QString key = text.trimmed().toUpper();
    return key.contains(QLatin1Char('?')) ? QString() : key;
}

// Builds one list value from literals, so a whole list can fill a single column of a data row. The
// literals are read as UTF-8.
QStringList texts(std::initializer_list<const char *> list)
{
    QStringList result;
    for (const char *text : list)
        result << QString::fromUtf8(text);
    return result;
}

// Opens the settings file anew instead of asking myApp, so the result shows what was really
// written. An INI file keeps values as text, so callers compare strings: a stored false comes back
// as "false".
QVariant storedInFile(const QString &key)
{
    QSettings store(myApp::settingsFilePath(), QSettings::IniFormat);
    return store.value(QStringLiteral("AppConfig/") + key);
}

} // namespace

// The rules of the settings dialog: what its controls show of the store, what confirming
// stores, what it refuses and what it reports to the main window.
class TestSettingsEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and, for a function with a _data
    // slot, around each of its rows, so rows cannot influence one another.
    void init();
    void cleanup();

    void loadShows_data();
    void loadShows();
    void confirmStores_data();
    void confirmStores();
    void clampedPageSizeIsStoredAndReported();
    void nothingChangedWritesAndReportsNothing_data();
    void nothingChangedWritesAndReportsNothing();
    void onlyLookAheadChanged();
    void otherCodeTableChosen();
    void ampersandStoresNothing_data();
    void ampersandStoresNothing();
    void escapingRoundTrip_data();
    void escapingRoundTrip();
    void shortcutRules_data();
    void shortcutRules();
    void conflictStoresNothing();
    void restoreDefaults();
    void codeTableListing_data();
    void codeTableListing();
    void updateRequest_data();
    void updateRequest();

private:
    SettingsEditor *loaded();

    // Declared before the editor so that, should both still be set on destruction, the editor goes
    // first, the same order cleanup() uses.
    std::unique_ptr<TestFolder> folder;
    std::unique_ptr<SettingsEditor> editor;
};

void TestSettingsEditor::init()
{
    // The folder has to exist first, because the code table is written into it. Later tests reach
    // the same file by the bare relative path, so they depend on relative paths leading into this
    // folder while it lives.
    folder = std::make_unique<TestFolder>();
    folder->writeFile(QStringLiteral("编码文件/86.txt"), "我 q\n");
    myApp::ResetConfigToDefaults();
    myApp::Token.clear();
}

void TestSettingsEditor::cleanup()
{
    // The editor goes before the folder, so no editor is left once the directory it worked with is
    // gone.
    editor.reset();
    folder.reset();
    myApp::ResetConfigToDefaults();
    myApp::Token.clear();
}

// Values to be shown must be in myApp before this call, since load() reads them here. The fixture
// owns the editor: a second call destroys the earlier one, and pointers to it must no longer be
// used.
SettingsEditor *TestSettingsEditor::loaded()
{
    editor = std::make_unique<SettingsEditor>(readShortcut);
    editor->load();
    return editor.get();
}

void TestSettingsEditor::loadShows_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("shown");
    // -1 is a real expectation, a combo box whose value matches none of its items, so a different
    // number has to mark the controls that have no items.
    QTest::addColumn<int>("selected"); // the combo box's item, -2 for other controls
    QTest::addColumn<QVariant>("storeAfter"); // invalid: the store keeps the stored value

    QTest::newRow("shortcut as typed") << "Kjlx" << QVariant(QStringLiteral("ctrl+k"))
                                       << QVariant(QStringLiteral("ctrl+k")) << -2 << QVariant();
    QTest::newRow("name unescaped") << "ShuRuFa" << QVariant(QStringLiteral("a&lt;b&quot;"))
                                    << QVariant(QStringLiteral("a<b\"")) << -2 << QVariant();
    QTest::newRow("switch off") << "Sudu" << QVariant(false) << QVariant(false) << -2 << QVariant();
    QTest::newRow("switch on") << "ShuRuFa2" << QVariant(true) << QVariant(true) << -2 << QVariant();
    QTest::newRow("check box") << "Cypm" << QVariant(false) << QVariant(false) << -2 << QVariant();
    // Out-of-range numbers are clamped in the field alone: 1500 is shown as 1000, yet the store
    // still holds 1500 after loading. It changes only once the dialog is confirmed.
    QTest::newRow("Fanye 1500") << "Fanye" << QVariant(1500) << QVariant(1000) << -2 << QVariant();
    QTest::newRow("Fanye 10") << "Fanye" << QVariant(10) << QVariant(20) << -2 << QVariant();
    QTest::newRow("Fanye 300") << "Fanye" << QVariant(300) << QVariant(300) << -2 << QVariant();
    QTest::newRow("Yulanq 15") << "Yulanq" << QVariant(15) << QVariant(10) << -2 << QVariant();
    QTest::newRow("Gdyslim 100") << "Gdyslim" << QVariant(100) << QVariant(200) << -2 << QVariant();
    QTest::newRow("Limitmz -5") << "Limitmz" << QVariant(-5) << QVariant(0) << -2 << QVariant();
    QTest::newRow("Spd 12") << "Spd" << QVariant(12) << QVariant(9) << -2 << QVariant();
    // Zero is not clamped to the nearest limit here but replaced by 5, and the 5 goes into the
    // store during loading. Compare "Vol -1" below, which shows 1 and leaves -1 stored.
    QTest::newRow("Spd 0") << "Spd" << QVariant(0) << QVariant(5) << -2 << QVariant(5);
    QTest::newRow("Pit 0") << "Pit" << QVariant(0) << QVariant(5) << -2 << QVariant(5);
    QTest::newRow("Vol -1") << "Vol" << QVariant(-1) << QVariant(1) << -2 << QVariant();
    QTest::newRow("KongGe 2") << "KongGe" << QVariant(2) << QVariant(2) << 2 << QVariant();
    // A stored index without an item selects nothing, but the field still returns 5, so confirming
    // can keep a value the list does not offer.
    QTest::newRow("KongGe 5 kept") << "KongGe" << QVariant(5) << QVariant(5) << -1 << QVariant();
    QTest::newRow("Gdhq by text") << "Gdhq" << QVariant(QStringLiteral("载入文本"))
                                  << QVariant(QStringLiteral("载入文本")) << 1 << QVariant();
    QTest::newRow("Gdzw unknown kept") << "Gdzw" << QVariant(QStringLiteral("关闭")) << QVariant(QStringLiteral("关闭"))
                                       << -1 << QVariant();
    QTest::newRow("Per") << "Per" << QVariant(QStringLiteral("小美")) << QVariant(QStringLiteral("小美")) << 3
                         << QVariant();
    QTest::newRow("BianMa listed") << "BianMa" << QVariant(QStringLiteral("86.txt"))
                                   << QVariant(QStringLiteral("86.txt")) << 0 << QVariant();
    // File names are matched with case: the folder holds 86.txt, so 86.TXT is kept as the field's
    // value without selecting item 0.
    QTest::newRow("BianMa other case") << "BianMa" << QVariant(QStringLiteral("86.TXT"))
                                       << QVariant(QStringLiteral("86.TXT")) << -1 << QVariant();
}

void TestSettingsEditor::loadShows()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, shown);
    QFETCH(int, selected);
    QFETCH(QVariant, storeAfter);
    // The value goes in by key, and the key must be one the table knows, because the result of
    // find() is dereferenced below.
    QVERIFY(myApp::setSettingValue(key, stored));
    SettingsEditor *e = loaded();
    QCOMPARE(e->field(key), shown);
    if (selected != -2)
        QCOMPARE(e->selectedItem(*SettingsTable::find(key)), selected);
    // Only a speech value of 0 changes the store when the dialog loads.
    QCOMPARE(myApp::settingValue(key), storeAfter.isValid() ? storeAfter : stored);
}

void TestSettingsEditor::confirmStores_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("field");
    QTest::addColumn<QVariant>("stored");
    // The field holds plain text and the store holds it HTML-escaped. The typed text has no "&" of
    // its own, so it is accepted even though the stored form contains several.
    QTest::newRow("name escaped") << "QianMing" << QVariant(QStringLiteral("<我>\""))
                                  << QVariant(QStringLiteral("&lt;我&gt;&quot;"));
    // Shortcuts are normalised only for comparing; the store keeps the lower-case text the user
    // typed.
    QTest::newRow("shortcut as typed") << "Kjsj" << QVariant(QStringLiteral("ctrl+k"))
                                       << QVariant(QStringLiteral("ctrl+k"));
    QTest::newRow("switch") << "Sudu" << QVariant(false) << QVariant(false);
    QTest::newRow("check box") << "Cypm" << QVariant(false) << QVariant(false);
    QTest::newRow("spin box") << "Jsmstime" << QVariant(60) << QVariant(60);
    QTest::newRow("combo index") << "KongGe" << QVariant(2) << QVariant(2);
    QTest::newRow("combo text") << "Gdhq" << QVariant(QStringLiteral("不处理")) << QVariant(QStringLiteral("不处理"));
}

void TestSettingsEditor::confirmStores()
{
    QFETCH(QString, key);
    QFETCH(QVariant, field);
    QFETCH(QVariant, stored);
    SettingsEditor *e = loaded();
    e->setField(key, field);
    // Setting a field must not reach the store, which still has the default at this point. It also
    // means a row proves something only if its stored value differs from the default.
    QCOMPARE(myApp::settingValue(key), SettingsTable::find(key)->defaultValue());
    const SettingsEditor::Result result = e->confirm();
    QCOMPARE(result.outcome, SettingsEditor::Outcome::Stored);
    QVERIFY(result.written);
    QCOMPARE(myApp::settingValue(key), stored);
    // Both sides are turned into text because the file gives back "60" or "false" where the row
    // holds a number or a bool.
    QCOMPARE(storedInFile(key).toString(), stored.toString());
}

void TestSettingsEditor::clampedPageSizeIsStoredAndReported()
{
    myApp::Fanye = 1500;
    // No field is edited. Loading clamps 1500 to 1000 in the field, confirming stores 1000, and
    // that difference from the old value is enough to report a paging change.
    const SettingsEditor::Result result = loaded()->confirm();
    QCOMPARE(myApp::Fanye, 1000);
    QVERIFY(result.pagingChanged);
    QVERIFY(!result.codeTableChanged);
}

void TestSettingsEditor::nothingChangedWritesAndReportsNothing_data()
{
    QTest::addColumn<bool>("codeTableListed");
    QTest::newRow("code table listed") << true;
    QTest::newRow("code table not listed") << false;
}

// Confirming untouched fields still ends as Stored and writes the file. What must stay false are
// the two change flags, which compare values and do not follow from the writing.
void TestSettingsEditor::nothingChangedWritesAndReportsNothing()
{
    QFETCH(bool, codeTableListed);
    // With the only table deleted, the combo box has no item for 86.txt. Confirming must keep the
    // name all the same and not replace it with an empty choice.
    if (!codeTableListed)
        QVERIFY(QFile::remove(QStringLiteral("编码文件/86.txt")));
    const SettingsEditor::Result result = loaded()->confirm();
    QCOMPARE(result.outcome, SettingsEditor::Outcome::Stored);
    QVERIFY(result.written);
    QVERIFY(QFile::exists(myApp::settingsFilePath()));
    QVERIFY(!result.pagingChanged);
    QVERIFY(!result.codeTableChanged);
    QCOMPARE(myApp::BianMa, QStringLiteral("86.txt"));
    // Goes through the whole table, so a row altered by a load and confirm is caught and named by
    // its key.
    for (const SettingRow &row : SettingsTable::rows())
        QVERIFY2(row.value() == row.defaultValue(), qPrintable(row.key));
}

void TestSettingsEditor::onlyLookAheadChanged()
{
    SettingsEditor *e = loaded();
    // The look-ahead value alone has to raise the paging flag, with the page size left as it was.
    e->setField(QStringLiteral("Yulanh"), 3);
    const SettingsEditor::Result result = e->confirm();
    QVERIFY(result.pagingChanged);
    QVERIFY(!result.codeTableChanged);
    QCOMPARE(myApp::Yulanh, 3);
}

void TestSettingsEditor::otherCodeTableChosen()
{
    // The file is written before loaded(), so the new table is already in the folder whenever the
    // editor lists it.
    folder->writeFile(QStringLiteral("编码文件/98.txt"), "我 trn\n");
    SettingsEditor *e = loaded();
    e->setField(QStringLiteral("BianMa"), QStringLiteral("98.txt"));
    const SettingsEditor::Result result = e->confirm();
    QVERIFY(result.codeTableChanged);
    QVERIFY(!result.pagingChanged);
    QCOMPARE(myApp::BianMa, QStringLiteral("98.txt"));
}

void TestSettingsEditor::ampersandStoresNothing_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("input method") << "ShuRuFa";
    QTest::newRow("keyboard") << "Jpname";
    QTest::newRow("signature") << "QianMing";
}

// A refusal is all or nothing. The other edits are there so that a confirm() which stored fields
// one by one before reaching the bad one would leave a changed row behind.
void TestSettingsEditor::ampersandStoresNothing()
{
    QFETCH(QString, key);
    SettingsEditor *e = loaded();
    // Edits on every page besides the refused one.
    e->setField(QStringLiteral("ShuRuFa2"), true);
    e->setField(QStringLiteral("Sudu"), false);
    e->setField(QStringLiteral("Kjlx"), QStringLiteral("CTRL+K"));
    e->setField(QStringLiteral("Gdcdlim"), 30);
    e->setField(QStringLiteral("Per"), QStringLiteral("小美"));
    e->setField(QStringLiteral("Jsms"), true);
    e->setField(key, QStringLiteral("五笔&拼音"));
    const SettingsEditor::Result result = e->confirm();
    QCOMPARE(result.outcome, SettingsEditor::Outcome::RefusedAmpersand);
    QCOMPARE(result.message, QStringLiteral("输入法、键盘、签名中不允许带有&符号！"));
    QVERIFY(!result.written);
    // No settings file existed before, so its absence shows that the refusal came before any
    // writing.
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    for (const SettingRow &row : SettingsTable::rows())
        QVERIFY2(row.value() == row.defaultValue(), qPrintable(row.key));
    // The edits stay in the fields for another try.
    QCOMPARE(e->field(QStringLiteral("Kjlx")), QVariant(QStringLiteral("CTRL+K")));
}

void TestSettingsEditor::escapingRoundTrip_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("less than") << "a&lt;b"
                               << "a<b";
    QTest::newRow("all four") << "&lt;&gt;&quot;&amp;"
                              << "<>\"&";
    // Decoding must be a single pass: "&amp;lt;" becomes "&lt;" and stops there. Replacing "&amp;"
    // first and "&lt;" afterwards would wrongly end in "<".
    QTest::newRow("escaped entity") << "&amp;lt;"
                                    << "&lt;";
    // Only the four entities of the row "all four" are decoded; others, and one lacking its
    // semicolon as in the next row, stay as they are.
    QTest::newRow("unknown entity") << "&#39;&nbsp;"
                                    << "&#39;&nbsp;";
    QTest::newRow("cut entity") << "a&lt"
                                << "a&lt";
    QTest::newRow("plain") << "五笔86"
                           << "五笔86";
}

void TestSettingsEditor::escapingRoundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(SettingsEditor::unescapeHtml(stored), shown);
    // Escapes the shown text, not the stored one, because the two differ for input such as "a&lt",
    // whose escaped form is "a&amp;lt".
    QCOMPARE(SettingsEditor::unescapeHtml(shown.toHtmlEscaped()), shown);
    // What the field shows is confirmed again as it was stored, unless it holds "&".
    myApp::ShuRuFa = stored;
    SettingsEditor *e = loaded();
    QCOMPARE(e->field(QStringLiteral("ShuRuFa")).toString(), shown);
    const SettingsEditor::Result result = e->confirm();
    // The rule looks at the plain text in the field. "a<b" passes and is stored again as "a&lt;b",
    // while "&#39;&nbsp;" is refused although it came from the store.
    if (shown.contains(QLatin1Char('&'))) {
        QCOMPARE(result.outcome, SettingsEditor::Outcome::RefusedAmpersand);
    } else {
        QCOMPARE(result.outcome, SettingsEditor::Outcome::Stored);
        QCOMPARE(myApp::ShuRuFa, stored);
    }
}

void TestSettingsEditor::shortcutRules_data()
{
    QTest::addColumn<QStringList>("fields"); // key, text, key, text ...
    QTest::addColumn<int>("conflicts");
    // The rows list only the fields they change; the others keep their defaults, which must not
    // clash among themselves or with the fixed shortcuts.
    QTest::newRow("defaults") << QStringList() << 0;
    QTest::newRow("two empty fields") << texts({ "Kjsz", "", "Kjfw", "" }) << 0;
    QTest::newRow("two unreadable fields") << texts({ "Kjsz", "?", "Kjfw", "?" }) << 0;
    QTest::newRow("two equal texts") << texts({ "Kjcd", "F2" }) << 1;
    QTest::newRow("equal but for case") << texts({ "Kjcd", "f2" }) << 1;
    // Conflicts are counted as pairs, not as fields. F2 is already the default of Kjfw, so setting
    // it on Kjcd and Kjzj as well makes three holders and therefore 3 pairs.
    QTest::newRow("three equal texts") << texts({ "Kjcd", "F2", "Kjzj", "F2" }) << 3;
    // The clash is with a shortcut that no field holds, so the fixed ones have to take part in the
    // comparison too.
    QTest::newRow("fixed save") << texts({ "Kjcz", "ctrl+s" }) << 1;
    QTest::newRow("fixed open") << texts({ "Kjcz", "CTRL+O" }) << 1;
    QTest::newRow("competition text equal to random text") << texts({ "Kjsw", "CTRL+R" }) << 1;
    QTest::newRow("random text equal to settings") << texts({ "Kjsj", "F1" }) << 1;
    QTest::newRow("boss key equal to pause") << texts({ "Kjlb", "Return" }) << 1;
    // Kjsz and Kjfw trade their defaults F1 and F2. Fields are compared with each other's current
    // text, not with stored values, so a swap is allowed.
    QTest::newRow("swapped") << texts({ "Kjsz", "F2", "Kjfw", "F1" }) << 0;
}

void TestSettingsEditor::shortcutRules()
{
    QFETCH(QStringList, fields);
    QFETCH(int, conflicts);
    SettingsEditor *e = loaded();
    // Steps through key and text pairs; the bound i + 1 keeps a list of odd length from being read
    // past its end.
    for (int i = 0; i + 1 < fields.size(); i += 2)
        e->setField(fields.at(i), fields.at(i + 1));
    QCOMPARE(e->shortcutConflicts().size(), conflicts);
}

void TestSettingsEditor::conflictStoresNothing()
{
    SettingsEditor *e = loaded();
    // A valid edit next to the clashing one: the page size must still be 500 after the refusal.
    e->setField(QStringLiteral("Fanye"), 300);
    e->setField(QStringLiteral("Kjsj"), QStringLiteral("F9"));
    const QVector<SettingsEditor::Conflict> conflicts = e->shortcutConflicts();
    QCOMPARE(conflicts.size(), 1);
    // F9 is the default of Kjcj. The pair names Kjcj first although Kjsj was the field edited, so
    // its order does not tell which one the user changed.
    QCOMPARE(conflicts.first().first, QStringLiteral("Kjcj"));
    QCOMPARE(conflicts.first().second, QStringLiteral("Kjsj"));
    const SettingsEditor::Result result = e->confirm();
    QCOMPARE(result.outcome, SettingsEditor::Outcome::RefusedShortcuts);
    QCOMPARE(result.message, QStringLiteral("快捷键冲突！"));
    QVERIFY(!result.written);
    QCOMPARE(myApp::Fanye, 500);
    QCOMPARE(myApp::Kjsj, QStringLiteral("CTRL+R"));
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
}

void TestSettingsEditor::restoreDefaults()
{
    // On a fresh store, restoring changes no field.
    SettingsEditor *e = loaded();
    // Remembers what the fields show for a store full of defaults. Comparing with this, and not
    // with raw default values, takes in whatever load() does to a value before showing it.
    QHash<QString, QVariant> fresh;
    for (const SettingRow *row : SettingsTable::dialogRows())
        fresh.insert(row->key, e->field(*row));
    e->restoreDefaults();
    for (const SettingRow *row : SettingsTable::dialogRows())
        QVERIFY2(e->field(*row) == fresh.value(row->key), qPrintable(row->key));

    // With other values stored, restoring puts the defaults into the fields only.
    myApp::Fanye = 300;
    myApp::Kjsw = QStringLiteral("F6");
    myApp::Sudu = false;
    myApp::Gdzw = QStringLiteral("不处理");
    myApp::QianMing = QStringLiteral("a&lt;b");
    // A new editor is needed so that the fields really hold the changed values before they are
    // restored. The assignment matters as well, since the call destroys the editor e pointed to.
    e = loaded();
    e->restoreDefaults();
    for (const SettingRow *row : SettingsTable::dialogRows())
        QVERIFY2(e->field(*row) == fresh.value(row->key), qPrintable(row->key));
    // The store must keep the changed values, because restoring only fills the fields and a later
    // confirm() is what would save them.
    QCOMPARE(myApp::Fanye, 300);
    QCOMPARE(myApp::Kjsw, QStringLiteral("F6"));
    QCOMPARE(myApp::Sudu, false);
    QCOMPARE(myApp::Gdzw, QStringLiteral("不处理"));
    QCOMPARE(myApp::QianMing, QStringLiteral("a&lt;b"));
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
}

void TestSettingsEditor::codeTableListing_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("selected");
    // The extension is matched without case, so c.TXT is listed and readme.md is left out. The
    // files are created out of order to show that the list is sorted.
    QTest::newRow("sorted without case") << texts({ "b.txt", "A.txt", "86.txt", "c.TXT", "readme.md" })
                                         << texts({ "86.txt", "A.txt", "b.txt", "c.TXT" }) << 0;
    QTest::newRow("missing folder") << QStringList() << QStringList() << -1;
    QStringList many;
    // Names run from 000.txt to 499.txt. The zero padding makes creation order and sorted order
    // the same, so one list serves as input and expectation. It has 086.txt but no 86.txt, hence
    // no selected item.
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("%1.txt").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("500 files") << many << many << -1;
}

void TestSettingsEditor::codeTableListing()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, items);
    QFETCH(int, selected);
    // Removes the table init() wrote, so that the folder holds just the files of the row.
    QVERIFY(QFile::remove(QStringLiteral("编码文件/86.txt")));
    // An empty list stands for a folder that does not exist at all, which must give an empty list
    // of items and no failure.
    if (files.isEmpty())
        QVERIFY(QDir(QStringLiteral("编码文件")).removeRecursively());
    for (const QString &name : files)
        QVERIFY(folder->writeFile(QStringLiteral("编码文件/") + name, "x\n"));
    SettingsEditor *e = loaded();
    const SettingRow &row = *SettingsTable::rowOf(myApp::BianMa);
    QCOMPARE(e->items(row), items);
    QCOMPARE(e->selectedItem(row), selected);
    // A code table the folder does not list stays chosen.
    const SettingsEditor::Result result = e->confirm();
    QVERIFY(!result.codeTableChanged);
    QCOMPARE(myApp::BianMa, QStringLiteral("86.txt"));
}

void TestSettingsEditor::updateRequest_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("sent");
    QTest::newRow("logged in") << "t0k3n" << true;
    QTest::newRow("not logged in") << "" << false;
}

void TestSettingsEditor::updateRequest()
{
    QFETCH(QString, token);
    QFETCH(bool, sent);
    myApp::Token = token;
    // Stored in escaped form on purpose: the request is expected to receive this very text, not
    // the unescaped one a field would show.
    myApp::ShuRuFa = QStringLiteral("小鹤&lt;双拼&gt;");
    myApp::Jpname = QStringLiteral("键盘");
    QStringList calls;
    std::function<void()> answered;
    // Takes the place of the network call: it records the two names and keeps the completion
    // callback without running it, so the test decides when the answer arrives.
    const SettingsEditor::UpdateRequest request
        = [&](const QString &inputMethod, const QString &keyboard, std::function<void()> done) {
              calls << inputMethod << keyboard;
              answered = std::move(done);
          };
    int answers = 0;
    QCOMPARE(SettingsEditor::sendUpdate(request, [&] { ++answers; }), sent);
    if (!sent) {
        QVERIFY(calls.isEmpty());
        // Nothing was sent, so answered is still empty and calling it would throw.
        return;
    }
    QCOMPARE(calls, QStringList({ QStringLiteral("小鹤&lt;双拼&gt;"), QStringLiteral("键盘") }));
    // Sending must not count as an answer; the caller's callback runs once, and only when the
    // request reports back.
    QCOMPARE(answers, 0);
    answered();
    QCOMPARE(answers, 1);
}

// Runs with a QCoreApplication and no GUI, which works because the editor takes its shortcut
// reader as a function and the tests create no widgets.
QTEST_GUILESS_MAIN(TestSettingsEditor)
#include "tst_settingseditor.moc"
