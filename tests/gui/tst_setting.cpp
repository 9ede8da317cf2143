/*
 * Opens the real settings dialog and holds it against SettingsTable, the list of settings with
 * their controls, limits and defaults. The tests change controls through change(), press 确定
 * through confirm(), which returns the texts of the message boxes, and compare the myApp values,
 * the settings file and the two flags Receiver gets from the dialog's signal. A refused or closed
 * dialog must leave these untouched. init resets the configuration and writes two code tables
 * before a dialog is opened, and cleanup resets it again, because the settings are global.
 */
#include "app/core/myapp.h"
#include "app/iconhelper.h"
#include "app/switchbutton.h"
#include "settings/setting.h"
#include "tests/support/messageboxes.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <functional>
#include <memory>

using Change = std::function<void(Setting *)>;
// Lets a test data column hold a function, so that a row can carry its own edit of the dialog.
Q_DECLARE_METATYPE(Change)

namespace
{

// Gives null when no child has this name or when it has another type. controlsGetRangesAndItems
// relies on that to pick out the kinds of control.
template <typename T = QWidget>
T *child(QWidget *dialog, const QString &name)
{
    return dialog->findChild<T *>(name);
}

QPushButton *button(QWidget *dialog, const char *name)
{
    return child<QPushButton>(dialog, QLatin1String(name));
}

// What a control shows: a switch's or check box's state, a text, a number, a combo box's index.
QVariant shown(QWidget *control)
{
    if (auto *sw = qobject_cast<SwitchButton *>(control))
        return sw->state;
    if (auto *box = qobject_cast<QCheckBox *>(control))
        return box->isChecked();
    if (auto *line = qobject_cast<QLineEdit *>(control))
        return line->text();
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        return spin->value();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentIndex();
    // Any other widget gives an invalid value, which equals none of the expected ones in the test
    // data.
    return QVariant();
}

// Changes a control as the user would.
void change(QWidget *control, const QVariant &value)
{
    // A switch can only be toggled by a click, so it is clicked just when its state differs.
    // Asking for the state it already has does nothing.
    if (auto *sw = qobject_cast<SwitchButton *>(control)) {
        if (sw->state != value.toBool())
            sw->click();
    } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
        box->setChecked(value.toBool());
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setText(value.toString());
    } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        spin->setValue(value.toInt());
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // Combo boxes are set by index here, including those whose setting is stored as text.
        combo->setCurrentIndex(value.toInt());
    }
}

// deleteLater() leaves the deletion to the event loop, which doesn't run between the steps of a
// test. Sending the posted events with a null receiver covers the waiting objects in this thread.
void freeDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Takes the dialog's signal as the main window does.
class Receiver : public QObject
{
    Q_OBJECT

public:
    // Reset by init, unlike the two flags, which mean something only after a call; confirmReports
    // therefore checks the count first.
    int calls = 0;
    bool codeTableChanged = false;
    bool pagingChanged = false;

public slots:
    // The parameters are references as in the signal. The values are copied, because the
    // references are good only during the call.
    void settingRecv(bool &codeTable, bool &paging)
    {
        ++calls;
        codeTableChanged = codeTable;
        pagingChanged = paging;
    }
};

// The settings dialog with its form: the controls against the settings table, what they show
// and store, the checks at 确定(&O), the pages, closing and the update request.
class TestSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formMatchesTable();
    void formGeometry_data();
    void formGeometry();
    void controlsLieOnTheRows();
    void framelessAndModal();
    void pageButtons_data();
    void pageButtons();
    void labelToolTips_data();
    void labelToolTips();
    void controlsGetRangesAndItems();
    void eachKindShownAndStored_data();
    void eachKindShownAndStored();
    void confirmReports_data();
    void confirmReports();
    void ampersandStoresNothing_data();
    void ampersandStoresNothing();
    void shortcutsComparedAsKeySequences_data();
    void shortcutsComparedAsKeySequences();
    void closingNeverChecks_data();
    void closingNeverChecks();
    void restoreDefaultsThenClose();
    void updateRequest_data();
    void updateRequest();
    void dragMovesTheDialog();

private:
    Setting *open();
    QStringList confirm();

    std::unique_ptr<TestFolder> folder;
    // The dialog frees itself after closing. This pointer then turns null, which the tests check,
    // and cleanup can delete it either way.
    QPointer<Setting> dialog;
    Receiver receiver;
};

void TestSetting::initTestCase()
{
    qRegisterMetaType<Change>();
}

void TestSetting::init()
{
    folder = std::make_unique<TestFolder>();
    // The code table combo boxes list this folder, so the files must exist before the dialog
    // opens. Two of them are needed for the code table to be changed to another one.
    folder->writeFile(QStringLiteral("编码文件/86.txt"), "我 q\n");
    folder->writeFile(QStringLiteral("编码文件/98.txt"), "我 trn\n");
    myApp::ResetConfigToDefaults();
    // With a token 确定 sends an update request and the dialog waits for the reply, so tests other
    // than updateRequest run without one.
    myApp::Token.clear();
    receiver.calls = 0;
}

void TestSetting::cleanup()
{
    // The dialog goes before the folder and the settings, which it could still use while it
    // exists.
    delete dialog.data();
    freeDeferred();
    folder.reset();
    myApp::ResetConfigToDefaults();
    myApp::Token.clear();
}

// The dialog is made with new because it deletes itself after closing. The receiver is connected
// before it is shown, so no signal is missed.
Setting *TestSetting::open()
{
    dialog = new Setting;
    QObject::connect(dialog, &Setting::setting, &receiver, &Receiver::settingRecv);
    dialog->show();
    return dialog;
}

// Clicks 确定(&O) and answers the boxes it shows.
QStringList TestSetting::confirm()
{
    // An empty list means that 确定 raised no message box, which the tests take as acceptance.
    return answerMessageBoxes([this] { button(dialog, "btnOk")->click(); });
}

// Compares in both directions: first each table row must find its control, of the right class and
// on the right page, and then each control on a page must belong to a row. Adding a setting to one
// side alone makes this fail, and so do the counts at the end.
void TestSetting::formMatchesTable()
{
    Setting *d = open();
    // Holds the controls already claimed, so two rows that name the same control are caught.
    QSet<QWidget *> bound;
    QMap<QString, int> perPage;
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        const char *key = qPrintable(row->key);
        auto *page = child<QGroupBox>(d, row->control.page);
        QVERIFY2(page, key);
        // Looked up inside the page and not in the whole dialog, so a control on the wrong page
        // isn't found.
        QWidget *control = child(page, row->control.object);
        QVERIFY2(control, key);
        QVERIFY2(!bound.contains(control), key);
        bound.insert(control);
        // Counted before the switch, since the check box case jumps to the next row and would be
        // missed further down.
        ++perPage[row->control.page];
        switch (row->control.kind) {
        case ControlKind::Switch:
            QVERIFY2(qobject_cast<SwitchButton *>(control), key);
            QVERIFY2(static_cast<SwitchButton *>(control)->text().isEmpty(), key);
            break;
        case ControlKind::LineEdit:
            QVERIFY2(qobject_cast<QLineEdit *>(control), key);
            break;
        case ControlKind::SpinBox:
            QVERIFY2(qobject_cast<QSpinBox *>(control), key);
            break;
        case ControlKind::ComboByIndex:
        case ControlKind::ComboByText:
            QVERIFY2(qobject_cast<QComboBox *>(control), key);
            QVERIFY2(!static_cast<QComboBox *>(control)->isEditable(), key);
            break;
        case ControlKind::CheckBox:
            QVERIFY2(qobject_cast<QCheckBox *>(control), key);
            QCOMPARE(static_cast<QCheckBox *>(control)->text(), row->label);
            // A check box carries its label itself, so the search for a separate label is skipped.
            // The continue applies to the loop, not to the switch.
            continue;
        case ControlKind::None:
            // A row listed for the dialog must name a kind of control.
            QFAIL(key);
        }
        // Its label: on the same page and row, to its left.
        bool labelled = false;
        // Label and control differ in height but share their top edge, so equal y values mean the
        // same row.
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->text() == row->label && label->y() == control->y() && label->x() < control->x())
                labelled = true;
        }
        QVERIFY2(labelled, key);
    }
    // No control of the pages is left out of the table.
    for (const SettingsEditor::Page &page : SettingsEditor::pages()) {
        // Direct children only: spin boxes and combo boxes have widgets inside them that no row of
        // the table names.
        for (QWidget *control : child(d, page.page)->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QLabel *>(control))
                QVERIFY2(bound.contains(control), qPrintable(control->objectName()));
        }
    }
    // The expected number of settings on each page; a setting added to or moved between pages
    // needs these changed.
    QCOMPARE(perPage.value(QStringLiteral("jiben")), 18);
    QCOMPARE(perPage.value(QStringLiteral("chengji")), 17);
    QCOMPARE(perPage.value(QStringLiteral("kuaijie")), 20);
    QCOMPARE(perPage.value(QStringLiteral("genda")), 13);
    QCOMPARE(perPage.value(QStringLiteral("sound")), 6);
    QCOMPARE(perPage.value(QStringLiteral("gaoji")), 12);
}

// Samples from the form: the frame, the page buttons, the bottom buttons and single fields from
// the pages. A row's name can differ from the object name where the latter says little.
void TestSetting::formGeometry_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("widget_title") << "widget_title" << QRect(0, 0, 652, 28);
    QTest::newRow("widget_main") << "widget_main" << QRect(0, 30, 641, 571);
    QTest::newRow("gboxLeft") << "gboxLeft" << QRect(10, 10, 181, 511);
    QTest::newRow("jiben") << "jiben" << QRect(200, 10, 441, 511);
    QTest::newRow("gaoji") << "gaoji" << QRect(200, 10, 441, 511);
    QTest::newRow("btnJiben") << "btnJiben" << QRect(10, 10, 161, 31);
    QTest::newRow("btnGaoji") << "btnGaoji" << QRect(10, 310, 161, 31);
    // The three bottom buttons are 101 wide and start 110 apart, which leaves gaps of 9.
    QTest::newRow("btnMoren") << "btnMoren" << QRect(300, 530, 101, 31);
    QTest::newRow("btnOk") << "btnOk" << QRect(410, 530, 101, 31);
    QTest::newRow("btnClose") << "btnClose" << QRect(520, 530, 101, 31);
    QTest::newRow("preview label") << "labUseEmailLink_7" << QRect(20, 470, 131, 31);
    QTest::newRow("yulanq") << "yulanq" << QRect(200, 470, 61, 28);
    QTest::newRow("yulanh") << "yulanh" << QRect(270, 470, 61, 28);
    // The sixth row of its page: 20 + 5 * 50 = 270.
    QTest::newRow("bianma2") << "bianma2" << QRect(140, 270, 87, 28);
    QTest::newRow("shurufa") << "shurufa" << QRect(140, 20, 171, 28);
    QTest::newRow("shortcut row 10") << "labEmailAddr_22" << QRect(230, 470, 91, 31);
    QTest::newRow("kjsj") << "kjsj" << QRect(330, 470, 91, 28);
    QTest::newRow("typingdetail") << "typingdetail" << QRect(120, 420, 87, 28);
    QTest::newRow("gdyslim") << "gdyslim" << QRect(150, 320, 61, 31);
    QTest::newRow("gdhq") << "gdhq" << QRect(230, 470, 87, 28);
    QTest::newRow("bgm label") << "bgmLabel" << QRect(20, 270, 51, 31);
    QTest::newRow("per") << "per" << QRect(150, 220, 87, 28);
    QTest::newRow("jsmstime") << "jsmstime" << QRect(140, 470, 61, 31);
    QTest::newRow("fwjslx") << "fwjslx" << QRect(250, 420, 87, 28);
}

void TestSetting::formGeometry()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    Setting *d = open();
    QCOMPARE(d->size(), QSize(652, 600));
    QWidget *widget = child(d, name);
    QVERIFY(widget);
    // geometry() is relative to the parent widget, so a field's numbers count from the corner of
    // its page and not from the dialog's.
    QCOMPARE(widget->geometry(), geometry);
}

// Rows lie 50 pixels apart; labels are 31 high, spin boxes 28 on 基本设置 and 31 elsewhere, the
// other controls 28.
void TestSetting::controlsLieOnTheRows()
{
    Setting *d = open();
    for (const SettingsEditor::Page &page : SettingsEditor::pages()) {
        auto *box = child<QGroupBox>(d, page.page);
        QVERIFY(box->title().isEmpty());
        // Inner parts of a spin box or combo box are left out, as their positions count from that
        // control and not from the page.
        for (QWidget *widget : box->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const char *name = qPrintable(widget->objectName());
            // The allowed tops are 20, 70 and so on up to 470, ten rows in all.
            QVERIFY2(widget->y() >= 20 && (widget->y() - 20) % 50 == 0 && widget->y() <= 470, name);
            // The default for switches, line edits, combo boxes and check boxes, and for the spin
            // boxes on jiben, which fall through both conditions.
            int height = 28;
            if (qobject_cast<QLabel *>(widget))
                height = 31;
            else if (qobject_cast<QSpinBox *>(widget) && page.page != QStringLiteral("jiben"))
                height = 31;
            QCOMPARE(widget->height(), height);
        }
    }
}

void TestSetting::framelessAndModal()
{
    Setting *d = open();
    QCOMPARE(d->windowTitle(), QStringLiteral("设置"));
    QCOMPARE(child<QLabel>(d, QStringLiteral("lab_Title"))->text(), QStringLiteral("设置"));
    QCOMPARE(d->property("Form"), QVariant(true));
    QCOMPARE(d->windowModality(), Qt::ApplicationModal);
    // The low bits hold the window type; without them the hints can be compared as a whole, so one
    // hint too many fails as well as one missing.
    const Qt::WindowFlags hints = d->windowFlags() & ~Qt::WindowType_Mask;
    QCOMPARE(hints,
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowStaysOnTopHint);
    // family() gives the name that was asked for, so this holds on a machine without the font too.
    QCOMPARE(d->font().family(), QStringLiteral("微软雅黑"));
    QCOMPARE(d->font().pointSize(), 10);
    // The main area has a larger font than the dialog, while the title keeps the dialog's 10
    // points.
    QCOMPARE(child(d, QStringLiteral("widget_main"))->font().pointSize(), 11);
    QCOMPARE(child(d, QStringLiteral("lab_Title"))->font().pointSize(), 10);
    auto *ico = child<QLabel>(d, QStringLiteral("lab_Ico"));
    // A code point from the private use area, which has a picture only in an icon font. The close
    // button's character below is one as well, hence the check of its font family.
    QCOMPARE(ico->text(), QString(QChar(0xF00A)));
    QCOMPARE(ico->font().pointSize(), 12);
    auto *close = button(d, "btnMenu_Close");
    QCOMPARE(close->text(), QString(QChar(0xF00D)));
    QCOMPARE(close->font().family(), IconHelper::instance()->iconFont.family());
    QCOMPARE(close->toolTip(), QStringLiteral("关闭"));
    // Keeps the title bar button out of the Tab order, and a click on it doesn't take the focus
    // from a field.
    QCOMPARE(close->focusPolicy(), Qt::NoFocus);
    QCOMPARE(close->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(close->isFlat());
    for (const char *name : { "btnMoren", "btnOk", "btnClose" }) {
        QPushButton *b = button(d, name);
        QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(b->minimumWidth(), 101);
        QCOMPARE(b->iconSize(), QSize(20, 20));
        QVERIFY(!b->icon().isNull());
    }
    QCOMPARE(button(d, "btnMoren")->text(), QStringLiteral("恢复默认"));
    QCOMPARE(button(d, "btnOk")->text(), QStringLiteral("确定(&O)"));
    QCOMPARE(button(d, "btnClose")->text(), QStringLiteral("关闭(&C)"));
}

void TestSetting::pageButtons_data()
{
    // The column marked holds the button's text while its page is open. Button and page are given
    // separately because their names don't follow from each other: btnTingda opens sound.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("page");
    QTest::newRow("基本设置") << "btnJiben"
                              << "【基本设置】→"
                              << "jiben";
    QTest::newRow("成绩设置") << "btnChengji"
                              << "【成绩设置】→"
                              << "chengji";
    QTest::newRow("快捷键设置") << "btnKuaijie"
                                << "【快捷键设置】→"
                                << "kuaijie";
    QTest::newRow("跟打设置") << "btnGenda"
                              << "【跟打设置】→"
                              << "genda";
    QTest::newRow("声音设置") << "btnTingda"
                              << "【声音设置】→"
                              << "sound";
    QTest::newRow("高级设置") << "btnGaoji"
                              << "【高级设置】→"
                              << "gaoji";
}

void TestSetting::pageButtons()
{
    QFETCH(QString, name);
    QFETCH(QString, marked);
    QFETCH(QString, page);
    Setting *d = open();
    // Looks at all pages on each call, so it also catches an old page left visible or an old
    // button left marked.
    const auto check = [d](const QString &open) {
        for (const SettingsEditor::Page &p : SettingsEditor::pages()) {
            auto *b = child<QPushButton>(d, p.button);
            QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(b->text(), p.button == open ? QStringLiteral("【") + p.text + QStringLiteral("】→") : p.text);
            QCOMPARE(child(d, p.page)->isVisible(), p.button == open);
        }
    };
    // It always opens on 基本设置.
    check(QStringLiteral("btnJiben"));
    // Another page is opened first, so that the row for btnJiben has to switch back and can't pass
    // on the starting page alone.
    child<QPushButton>(d, QStringLiteral("btnGaoji"))->click();
    child<QPushButton>(d, name)->click();
    QCOMPARE(child<QPushButton>(d, name)->text(), marked);
    QVERIFY(child(d, page)->isVisible());
    check(name);
    // A click of another button leaves the page.
    button(d, "btnMoren")->click();
    // btnMoren resets the controls but isn't a page button, so page and marking must stay as they
    // were.
    check(name);
}

void TestSetting::labelToolTips_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("tip");
    QTest::newRow("slow characters") << "ManZi"
                                     << "低于某瞬时速度时收集上屏的字";
    // The two adjacent literals join into one text, and the \n in it are the line breaks of the
    // tip.
    QTest::newRow("hand balance") << "Jianfa"
                                  << "左右手按键比率\n长按键时，显示0.00%\n左手按键为0时，显示-100.00%\n"
                                     "右手按键为0时，显示+100.00%\n其余情况为正常情况，100.00%说明左右手按键比率为1:1";
    QTest::newRow("boss key") << "Kjlb"
                              << "全局快捷键，重启软件后才能注销之前的快捷键。";
    QTest::newRow("speech rate") << "spdLabel"
                                 << "范围 ：1-9，数值越高语速越快";
    QTest::newRow("punctuation") << "Tihuan"
                                 << "全角转半角，英文符号转中文符号。";
    QTest::newRow("no tip") << "labEmailAddr"
                            << "";
}

void TestSetting::labelToolTips()
{
    QFETCH(QString, label);
    QFETCH(QString, tip);
    Setting *d = open();
    // A label without a tip gives an empty string, which the last row expects.
    QCOMPARE(child<QLabel>(d, label)->toolTip(), tip);
}

void TestSetting::controlsGetRangesAndItems()
{
    Setting *d = open();
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        const char *key = qPrintable(row->key);
        // The typed lookup gives null for rows with another kind of control, so each block runs
        // only where it applies.
        if (auto *spin = child<QSpinBox>(d, row->control.object)) {
            QCOMPARE(spin->minimum(), row->limits.lowest);
            QCOMPARE(spin->maximum(), row->limits.highest);
        }
        if (auto *combo = child<QComboBox>(d, row->control.object)) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            // A row with a folder takes its items from the files there, which are the two written
            // by init, in this order. Other rows list the fixed items from the table.
            if (row->limits.folder.isEmpty())
                QVERIFY2(items == row->limits.items, key);
            else
                QVERIFY2(items == QStringList({ QStringLiteral("86.txt"), QStringLiteral("98.txt") }), key);
        }
    }
}

// Each row follows one setting through the dialog: the value before opening, what the control
// shows, the user's change and the value after 确定. Between them the rows cover shown values that
// differ from the stored ones and stored values that no control can show.
void TestSetting::eachKindShownAndStored_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("shown");
    QTest::addColumn<QVariant>("typed"); // invalid: left as shown
    QTest::addColumn<QVariant>("storedAfter");
    QTest::newRow("switch") << "Sudu" << QVariant(false) << QVariant(false) << QVariant(true) << QVariant(true);
    QTest::newRow("check box") << "Cypm" << QVariant(false) << QVariant(false) << QVariant(true) << QVariant(true);
    QTest::newRow("shortcut") << "Kjlx" << QVariant(QStringLiteral("CTRL+L")) << QVariant(QStringLiteral("CTRL+L"))
                              << QVariant(QStringLiteral("CTRL+K")) << QVariant(QStringLiteral("CTRL+K"));
    // Names are stored with HTML escapes and shown plain, so the typed <x> comes back as
    // &lt;x&gt;.
    QTest::newRow("escaped name") << "QianMing" << QVariant(QStringLiteral("a&lt;b")) << QVariant(QStringLiteral("a<b"))
                                  << QVariant(QStringLiteral("<x>")) << QVariant(QStringLiteral("&lt;x&gt;"));
    // Without an edit the text must be the same after the round trip; escaping twice would turn
    // &quot; into &amp;quot;.
    QTest::newRow("escaped name kept") << "Jpname" << QVariant(QStringLiteral("&quot;q&quot;"))
                                       << QVariant(QStringLiteral("\"q\"")) << QVariant()
                                       << QVariant(QStringLiteral("&quot;q&quot;"));
    // The spin box can show no more than 1000, so 1500 becomes 1000 and is stored that way without
    // an edit.
    QTest::newRow("spin box clamped") << "Fanye" << QVariant(1500) << QVariant(1000) << QVariant() << QVariant(1000);
    QTest::newRow("spin box low") << "Fanye" << QVariant(10) << QVariant(20) << QVariant(800) << QVariant(800);
    QTest::newRow("speech rate high") << "Spd" << QVariant(12) << QVariant(9) << QVariant() << QVariant(9);
    // Zero isn't raised to the lowest value, 1, but shown as 5, while 12 in the row above is cut
    // to the highest, 9.
    QTest::newRow("speech rate 0") << "Spd" << QVariant(0) << QVariant(5) << QVariant() << QVariant(5);
    QTest::newRow("combo index") << "KongGe" << QVariant(1) << QVariant(1) << QVariant(2) << QVariant(2);
    // No item has index 7, so the combo box shows none (-1). Confirming must not write that -1
    // over the stored value.
    QTest::newRow("combo index unknown kept") << "KongGe" << QVariant(7) << QVariant(-1) << QVariant() << QVariant(7);
    QTest::newRow("combo text") << "Gdhq" << QVariant(QStringLiteral("不处理")) << QVariant(0) << QVariant(2)
                                << QVariant(QStringLiteral("载入赛文"));
    QTest::newRow("combo text unknown kept")
        << "Per" << QVariant(QStringLiteral("小花")) << QVariant(-1) << QVariant() << QVariant(QStringLiteral("小花"));
    // An unknown text is kept only as long as the user leaves the box alone; picking item 1
    // replaces it.
    QTest::newRow("combo text unknown changed") << "Gdzw" << QVariant(QStringLiteral("关闭")) << QVariant(-1)
                                                << QVariant(1) << QVariant(QStringLiteral("最小化窗口"));
    // init writes no file of this name. The setting survives a confirm even though its code table
    // can't be offered.
    QTest::newRow("code table not listed") << "BianMa" << QVariant(QStringLiteral("五笔.txt")) << QVariant(-1)
                                           << QVariant() << QVariant(QStringLiteral("五笔.txt"));
}

void TestSetting::eachKindShownAndStored()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, shown);
    QFETCH(QVariant, typed);
    QFETCH(QVariant, storedAfter);
    // Stored before the dialog opens, because the controls are filled from the settings at that
    // time.
    QVERIFY(myApp::setSettingValue(key, stored));
    Setting *d = open();
    QWidget *control = child(d, SettingsTable::find(key)->control.object);
    // The :: is needed because the fetched column named shown hides the function.
    QCOMPARE(::shown(control), shown);
    // An invalid value means that the user leaves the control as it is.
    if (typed.isValid())
        change(control, typed);
    QCOMPARE(confirm(), QStringList());
    QCOMPARE(myApp::settingValue(key), storedAfter);
    QVERIFY(!d->isVisible());
    QCOMPARE(receiver.calls, 1);
    // A separate QSettings reads the file itself, so this proves the value was written and not
    // just set in memory.
    QSettings file(myApp::settingsFilePath(), QSettings::IniFormat);
    // Compared as text, since an INI file doesn't keep the type of a number or a bool.
    QCOMPARE(file.value(QStringLiteral("AppConfig/") + key).toString(), storedAfter.toString());
}

// The signal's two flags say whether the code table or the paging changed. They depend on the
// values before and after 确定, not on whether a control was touched.
void TestSetting::confirmReports_data()
{
    QTest::addColumn<int>("storedFanye");
    QTest::addColumn<Change>("edit");
    QTest::addColumn<bool>("codeTableChanged");
    QTest::addColumn<bool>("pagingChanged");
    const Change nothing = [](Setting *) {};
    QTest::newRow("nothing changed") << 500 << nothing << false << false;
    QTest::newRow("only look-ahead after")
        << 500 << Change([](Setting *d) { child<QSpinBox>(d, QStringLiteral("yulanh"))->setValue(3); }) << false
        << true;
    QTest::newRow("code table") << 500 << Change([](Setting *d) {
        child<QComboBox>(d, QStringLiteral("bianma"))->setCurrentText(QStringLiteral("98.txt"));
    }) << true << false;
    // 1500 is shown as 1000 and stored so, which changes the paging although the user edited
    // nothing.
    QTest::newRow("page size clamped") << 1500 << nothing << false << true;
    // 500 to 300 and back to 500 ends at the stored value, so no change is reported.
    QTest::newRow("page size back") << 500 << Change([](Setting *d) {
        child<QSpinBox>(d, QStringLiteral("fanye"))->setValue(300);
        child<QSpinBox>(d, QStringLiteral("fanye"))->setValue(500);
    }) << false << false;
}

void TestSetting::confirmReports()
{
    QFETCH(int, storedFanye);
    QFETCH(Change, edit);
    QFETCH(bool, codeTableChanged);
    QFETCH(bool, pagingChanged);
    // Set directly, so that a value outside the allowed range can get in.
    myApp::Fanye = storedFanye;
    Setting *d = open();
    edit(d);
    QCOMPARE(confirm(), QStringList());
    // The signal comes once per accepted 确定, even with both flags false.
    QCOMPARE(receiver.calls, 1);
    QCOMPARE(receiver.codeTableChanged, codeTableChanged);
    QCOMPARE(receiver.pagingChanged, pagingChanged);
    // The file is written in the row without changes too.
    QVERIFY(QFile::exists(myApp::settingsFilePath()));
    QVERIFY(myApp::Fanye >= 20 && myApp::Fanye <= 1000);
    // Closed and freed, with no request to wait for.
    QVERIFY(!d->isVisible());
    freeDeferred();
    QVERIFY(!dialog);
}

void TestSetting::ampersandStoresNothing_data()
{
    QTest::addColumn<QString>("field");
    QTest::newRow("input method") << "shurufa";
    QTest::newRow("keyboard") << "jpname";
    QTest::newRow("signature") << "qianming";
}

// One forbidden character must stop the whole store. The edits before it would show a dialog that
// stores some settings before it has checked the three name fields.
void TestSetting::ampersandStoresNothing()
{
    QFETCH(QString, field);
    Setting *d = open();
    // Edits on every page.
    change(child(d, QStringLiteral("openjp")), true);
    change(child(d, QStringLiteral("huigai")), false);
    change(child(d, QStringLiteral("kjcz")), QStringLiteral("ALT+K"));
    change(child(d, QStringLiteral("gdcdlim")), 40);
    change(child(d, QStringLiteral("per")), 3);
    change(child(d, QStringLiteral("jsmstime")), 60);
    // The single bad edit; the six before it are acceptable and differ in kind.
    change(child(d, field), QStringLiteral("A&B"));
    QCOMPARE(confirm(), QStringList { QStringLiteral("输入法、键盘、签名中不允许带有&符号！") });
    QVERIFY(d->isVisible());
    QCOMPARE(receiver.calls, 0);
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    // init reset the settings to their defaults, so any row that differs now was written by the
    // refused 确定.
    for (const SettingRow &row : SettingsTable::rows())
        QVERIFY2(row.value() == row.defaultValue(), qPrintable(row.key));
    // The edits are still there.
    QCOMPARE(child<QLineEdit>(d, QStringLiteral("kjcz"))->text(), QStringLiteral("ALT+K"));
    QCOMPARE(child<QLineEdit>(d, field)->text(), QStringLiteral("A&B"));
}

void TestSetting::shortcutsComparedAsKeySequences_data()
{
    // One list per row instead of one column per field, because the rows edit one, two or three
    // fields.
    QTest::addColumn<QStringList>("fields"); // control, text, control, text ...
    QTest::addColumn<bool>("conflict");
    // A braced list can't stand after <<, so this turns it into a QStringList.
    const auto fields = [](std::initializer_list<QString> list) { return QStringList(list); };
    QTest::newRow("two empty fields") << fields({ QStringLiteral("kjsz"), QString(), QStringLiteral("kjfw"),
        QString() }) << false;
    // Only one field is edited, so the conflict comes from keys already taken when the dialog is
    // at its defaults. The same goes for the other one-field rows that expect a conflict.
    QTest::newRow("two equal texts") << fields({ QStringLiteral("kjcd"), QStringLiteral("F2") }) << true;
    // Texts are compared by the keys they stand for, so upper and lower case don't matter.
    QTest::newRow("same keys in other letters")
        << fields({ QStringLiteral("kjzd"), QStringLiteral("ctrl+f4") }) << true;
    QTest::newRow("ctrl+s") << fields({ QStringLiteral("kjcz"), QStringLiteral("ctrl+s") }) << true;
    QTest::newRow("ctrl+o") << fields({ QStringLiteral("kjcz"), QStringLiteral("Ctrl+O") }) << true;
    // The added SHIFT makes it a different key sequence from ctrl+s, which does conflict.
    QTest::newRow("CTRL+SHIFT+S") << fields({ QStringLiteral("kjcz"), QStringLiteral("CTRL+SHIFT+S") }) << false;
    QTest::newRow("competition text equal to random text")
        << fields({ QStringLiteral("kjsw"), QStringLiteral("CTRL+R") }) << true;
    QTest::newRow("two fields Return") << fields({ QStringLiteral("kjzj"), QStringLiteral("Return") }) << true;
    QTest::newRow("return") << fields({ QStringLiteral("kjzj"), QStringLiteral("return") }) << true;
    // A text that gives no key sequence takes part in no comparison, so the two fields with CTRL+
    // don't conflict although their texts are equal.
    QTest::newRow("unreadable texts") << fields({ QStringLiteral("kjsz"), QStringLiteral("CTRL+"),
        QStringLiteral("kjfw"), QStringLiteral("抱歉"), QStringLiteral("kjcd"), QStringLiteral("CTRL+") })
                                      << false;
    // Equal texts again without a conflict. The check at the end of the test also proves that the
    // 200 characters are stored uncut.
    QTest::newRow("200 characters") << fields({ QStringLiteral("kjsz"), QString(200, QLatin1Char('x')),
        QStringLiteral("kjfw"), QString(200, QLatin1Char('x')) })
                                    << false;
}

void TestSetting::shortcutsComparedAsKeySequences()
{
    QFETCH(QStringList, fields);
    QFETCH(bool, conflict);
    Setting *d = open();
    // An unrelated edit as a marker: after a conflict the setting still has its default of 500,
    // after a store it is 300.
    change(child(d, QStringLiteral("fanye")), 300);
    // Steps through pairs of control and text; the i + 1 test keeps the second index inside the
    // list.
    for (int i = 0; i + 1 < fields.size(); i += 2)
        change(child(d, fields.at(i)), fields.at(i + 1));
    const QStringList boxes = confirm();
    if (conflict) {
        QCOMPARE(boxes, QStringList { QStringLiteral("快捷键冲突！") });
        QVERIFY(d->isVisible());
        QCOMPARE(receiver.calls, 0);
        QCOMPARE(myApp::Fanye, 500);
        QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    } else {
        QCOMPARE(boxes, QStringList());
        QVERIFY(!d->isVisible());
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(myApp::Fanye, 300);
        // The last pair of the row. Its setting key is the object name with a capital first
        // letter, so kjfw is looked up as Kjfw. A new row must end with a field for which that
        // holds.
        const QString control = fields.at(fields.size() - 2);
        QCOMPARE(myApp::settingValue(control.at(0).toUpper() + control.mid(1)).toString(), fields.last());
    }
}

void TestSetting::closingNeverChecks_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("关闭(&C)") << "btnClose";
    QTest::newRow("title bar") << "btnMenu_Close";
    QTest::newRow("Esc") << "Esc";
}

// The stored shortcuts conflict already and a field is edited as well. Closing must still work
// without a message, drop the edit and send no signal, or the user would be caught in the dialog.
void TestSetting::closingNeverChecks()
{
    QFETCH(QString, way);
    // A conflict stored by other means (an edited settings file).
    myApp::Kjfw = QStringLiteral("F1");
    Setting *d = open();
    change(child(d, QStringLiteral("fanye")), 300);
    const QStringList boxes = answerMessageBoxes([d, way] {
        // Esc while a field has the focus: the field passes it on to the dialog.
        if (way == QStringLiteral("Esc"))
            QTest::keyClick(child(d, QStringLiteral("kjfw")), Qt::Key_Escape);
        else
            child<QPushButton>(d, way)->click();
    });
    QCOMPARE(boxes, QStringList());
    QVERIFY(!d->isVisible());
    QCOMPARE(receiver.calls, 0);
    // The default from init; the 300 typed into the field was dropped.
    QCOMPARE(myApp::Fanye, 500);
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    // No request is pending, so the closed dialog is freed at the first flush.
    freeDeferred();
    QVERIFY(!dialog);
}

// The button puts defaults into the controls only, and the settings would change at 确定. Closing
// instead must leave the six values set here, which cover a shortcut, a number, a switch, two
// combo boxes and an escaped name.
void TestSetting::restoreDefaultsThenClose()
{
    myApp::Kjsw = QStringLiteral("F6");
    myApp::Fanye = 300;
    myApp::Sudu = false;
    myApp::Gdzw = QStringLiteral("不处理");
    myApp::BianMa = QStringLiteral("98.txt");
    myApp::ShuRuFa = QStringLiteral("a&lt;b");
    Setting *d = open();
    button(d, "btnMoren")->click();
    // The default shortcut, in place of the F6 that was stored and shown before.
    QCOMPARE(child<QLineEdit>(d, QStringLiteral("kjsw"))->text(), QStringLiteral("SHIFT+F4"));
    QCOMPARE(child<QSpinBox>(d, QStringLiteral("fanye"))->value(), 500);
    QVERIFY(child<SwitchButton>(d, QStringLiteral("sudu"))->state);
    QCOMPARE(child<QComboBox>(d, QStringLiteral("gdzw"))->currentText(), QStringLiteral("激活跟打器"));
    QCOMPARE(child<QComboBox>(d, QStringLiteral("bianma"))->currentText(), QStringLiteral("86.txt"));
    QCOMPARE(child<QLineEdit>(d, QStringLiteral("shurufa"))->text(), QString());
    button(d, "btnClose")->click();
    QCOMPARE(myApp::Kjsw, QStringLiteral("F6"));
    QCOMPARE(myApp::Fanye, 300);
    QCOMPARE(myApp::Sudu, false);
    QCOMPARE(myApp::Gdzw, QStringLiteral("不处理"));
    QCOMPARE(myApp::BianMa, QStringLiteral("98.txt"));
    QCOMPARE(myApp::ShuRuFa, QStringLiteral("a&lt;b"));
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
    QCOMPARE(receiver.calls, 0);
}

void TestSetting::updateRequest_data()
{
    // An empty token stands for a user who isn't logged in.
    QTest::addColumn<QString>("token");
    QTest::newRow("logged in") << "t0k3n";
    QTest::newRow("not logged in") << "";
}

void TestSetting::updateRequest()
{
    QFETCH(QString, token);
    myApp::Token = token;
    QStringList sent;
    std::function<void()> answer;
    Setting *d = open();
    // Stands in for the web request: it notes the names and keeps the callback, so the test
    // decides when the reply arrives. The lambda refers to local variables, so the dialog must
    // make its request before this test returns.
    d->setUpdateRequest([&](const QString &inputMethod, const QString &keyboard, std::function<void()> answered) {
        sent << inputMethod << keyboard;
        answer = std::move(answered);
    });
    change(child(d, QStringLiteral("shurufa")), QStringLiteral("小鹤<双拼>"));
    change(child(d, QStringLiteral("jpname")), QStringLiteral("静电容"));
    QCOMPARE(confirm(), QStringList());
    QCOMPARE(receiver.calls, 1);
    QVERIFY(!d->isVisible());
    // Flushed before the branch, so both cases show what is left of the dialog after the same
    // step: gone without a token, kept with one.
    freeDeferred();
    if (token.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QVERIFY(!dialog);
        return;
    }
    // The names as stored, and the dialog kept until the reply has arrived.
    QCOMPARE(sent, QStringList({ QStringLiteral("小鹤&lt;双拼&gt;"), QStringLiteral("静电容") }));
    QVERIFY(dialog);
    // The reply releases the dialog. It deletes itself through a posted event again, hence the
    // second flush.
    answer();
    freeDeferred();
    QVERIFY(!dialog);
}

void TestSetting::dragMovesTheDialog()
{
    Setting *d = open();
    d->move(100, 100);
    // Read back instead of assumed, since the window system may place the dialog elsewhere.
    const QPoint start = d->pos();
    // A point in the title strip, which is 652 wide and 28 high, so y = 14 is its middle.
    const QPoint grip(300, 14);
    // The positions are first the one inside the dialog and then the one on the screen, which is
    // the dialog's corner plus the grip.
    QMouseEvent press(QEvent::MouseButtonPress, grip, start + grip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d, &press);
    // The screen position moves by (30, 20) while the inner one stays, as it does when the window
    // follows the mouse. A move has no button of its own, so the held one appears in the second
    // button argument.
    QMouseEvent move(
        QEvent::MouseMove, grip, start + grip + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // Delivered at once and not through the queue, so the position can be checked on the next
    // line.
    QApplication::sendEvent(d, &move);
    QCOMPARE(d->pos(), start + QPoint(30, 20));
    QMouseEvent release(
        QEvent::MouseButtonRelease, grip, start + grip + QPoint(30, 20), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(d, &release);
    // The button still counts as held here, so it is the release before it that must have ended
    // the drag. Otherwise the dialog would go to start + (80, 80).
    QMouseEvent after(
        QEvent::MouseMove, grip, start + grip + QPoint(80, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d, &after);
    QCOMPARE(d->pos(), start + QPoint(30, 20));
}

XS_WINDOW_TEST_MAIN(TestSetting)
#include "tst_setting.moc"
