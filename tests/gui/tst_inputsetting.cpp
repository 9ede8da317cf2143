#include "app/core/myapp.h"
#include "app/switchbutton.h"
#include "practice/core/imewindowrules.h"
#include "practice/inputsetting.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

// The input method's settings window: what it shows of the store, what 确定, 恢复默认, 关闭
// and the table box store, and its form.
class TestInputsetting : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void showsTheStore();
    void defaultsThenCloseStoreNothing();
    void tableChosenThenClosed();
    void okStoresAsTypedOnce();
    void boxWithoutSelectionKeepsItsValue();
    void pages();

private:
    template <class T>
    T *child(const char *name) const
    {
        return childNamed<T>(window, name);
    }
    QByteArray settingsFile() const { return folder->readFile(QStringLiteral("CONFIG/settings.ini")); }
    void open();

    std::unique_ptr<TestFolder> folder;
    QPointer<Inputsetting> window;
};

void TestInputsetting::init()
{
    myApp::ResetConfigToDefaults();
    folder = std::make_unique<TestFolder>();
    folder->writeFile(QStringLiteral("mb/五笔.txt"), "a\t工\n");
    folder->writeFile(QStringLiteral("mb/郑码.txt"), "a\t郑\n");
    folder->writeFile(QStringLiteral("mb/Abc.txt"), "a\tA\n");
    const QString tables = folder->filePath(QStringLiteral("mb"));
    ImeWindowRules::tableFolder = [tables]() { return tables; };
}

void TestInputsetting::cleanup()
{
    delete window.data();
    folder.reset();
    myApp::ResetConfigToDefaults();
}

void TestInputsetting::open()
{
    window = new Inputsetting;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestInputsetting::form()
{
    open();
    QCOMPARE(window->size(), QSize(652, 522));
    QCOMPARE(window->windowTitle(), QStringLiteral("输入法设置"));
    QCOMPARE(child<QLabel>("lab_Title")->text(), QStringLiteral("输入法设置"));
    QVERIFY(window->isModal());
    QCOMPARE(int(window->windowFlags() & ~Qt::Window), 0x4e800);
    struct Place {
        const char *name;
        QRect geometry;
        const char *text;
    };
    const Place places[] = {
        { "widget_main", QRect(0, 30, 641, 491), "" },
        { "gboxLeft", QRect(10, 10, 181, 411), "" },
        { "jiben", QRect(200, 10, 441, 411), "" },
        { "gaoji", QRect(200, 10, 441, 411), "" },
        { "btnGaoji", QRect(10, 110, 161, 31), "高级设置" },
        { "btnMoren", QRect(290, 440, 101, 31), "恢复默认" },
        { "btnOk", QRect(400, 440, 101, 31), "确定(&O)" },
        { "btnClose", QRect(510, 440, 101, 31), "关闭(&C)" },
        { "Sudu_2", QRect(20, 20, 91, 31), "默认开启:" },
        { "Jianzhun_2", QRect(240, 20, 81, 31), "Z键重复:" },
        { "opensrf", QRect(130, 20, 87, 28), "" },
        { "zchongfu", QRect(340, 20, 87, 28), "" },
        { "onlye", QRect(240, 70, 151, 28), "仅在空码时提示" },
        { "Jianshu_2", QRect(20, 170, 91, 31), ";'选二三重:" },
        { "Chongda_2", QRect(20, 220, 171, 31), "候选唯一自动上屏码长:" },
        { "zdmc", QRect(230, 220, 91, 28), "" },
        { "qpmc", QRect(230, 320, 91, 28), "" },
        { "Tuige_2", QRect(20, 20, 131, 31), "回车行为:" },
        { "hcaction", QRect(290, 20, 91, 28), "" },
        { "Tuige_3", QRect(20, 70, 131, 31), "空码时空格行为:" },
        { "position", QRect(150, 120, 231, 28), "" },
        { "Shijian_3", QRect(20, 170, 101, 31), "候选项个数:" },
        { "Shijian_6", QRect(20, 220, 101, 31), "码表:" },
        { "mabiao", QRect(150, 220, 231, 28), "" },
    };
    for (const Place &place : places) {
        QWidget *widget = window->findChild<QWidget *>(QLatin1String(place.name));
        QVERIFY2(widget, place.name);
        QCOMPARE(widget->geometry(), place.geometry);
        if (auto *label = qobject_cast<QLabel *>(widget))
            QCOMPARE(label->text(), QString::fromUtf8(place.text));
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            QCOMPARE(button->text(), QString::fromUtf8(place.text));
    }
}

void TestInputsetting::showsTheStore()
{
    open();
    QCOMPARE(child<SwitchButton>("opensrf")->state, false);
    QCOMPARE(child<SwitchButton>("zchongfu")->state, true);
    QCOMPARE(child<SwitchButton>("tishi")->state, false);
    QCOMPARE(child<QCheckBox>("onlye")->isChecked(), false);
    QCOMPARE(child<SwitchButton>("dingzi")->state, true);
    QCOMPARE(child<SwitchButton>("fyxc")->state, true);
    for (const char *length : { "zdmc", "dpmc", "qpmc" })
        QCOMPARE(child<QLineEdit>(length)->text(), QStringLiteral("4"));
    QCOMPARE(child<QComboBox>("hcaction")->currentText(), QStringLiteral("上屏英文"));
    QCOMPARE(child<QComboBox>("kgaction")->currentText(), QStringLiteral("清屏"));
    QCOMPARE(child<QComboBox>("position")->currentText(), QStringLiteral("跟随光标"));
    QCOMPARE(child<QComboBox>("hxnum")->currentText(), QStringLiteral("10"));
    QCOMPARE(child<QComboBox>("hxnum")->count(), 10);
    // The tables of the folder, sorted ignoring case, with the stored one chosen.
    QComboBox *tables = child<QComboBox>("mabiao");
    QStringList names;
    for (int i = 0; i < tables->count(); ++i)
        names << tables->itemText(i);
    QCOMPARE(names, QStringList({ QStringLiteral("Abc"), QStringLiteral("五笔"), QStringLiteral("郑码") }));
    QCOMPARE(tables->currentText(), QStringLiteral("五笔"));
}

void TestInputsetting::defaultsThenCloseStoreNothing()
{
    myApp::Zchongfu = false;
    myApp::Zdmc = QStringLiteral("3");
    myApp::Hcaction = QStringLiteral("清屏");
    myApp::Hxnum = QStringLiteral("5");
    myApp::Mabiao = QStringLiteral("郑码");
    open();
    QCOMPARE(child<QComboBox>("hxnum")->currentText(), QStringLiteral("5"));
    child<SwitchButton>("opensrf")->click();
    child<QCheckBox>("onlye")->setChecked(true);
    child<QLineEdit>("dpmc")->setText(QStringLiteral("9"));
    child<QComboBox>("position")->setCurrentIndex(1);
    child<QComboBox>("mabiao")->setCurrentIndex(0);

    child<QPushButton>("btnMoren")->click();
    QCOMPARE(child<SwitchButton>("opensrf")->state, false);
    QCOMPARE(child<SwitchButton>("zchongfu")->state, true);
    QCOMPARE(child<QCheckBox>("onlye")->isChecked(), false);
    QCOMPARE(child<QLineEdit>("zdmc")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLineEdit>("dpmc")->text(), QStringLiteral("4"));
    QCOMPARE(child<QComboBox>("hcaction")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("kgaction")->currentIndex(), 1);
    QCOMPARE(child<QComboBox>("position")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("hxnum")->currentIndex(), 9);
    // The code table is not a default: the stored one again.
    QCOMPARE(child<QComboBox>("mabiao")->currentText(), QStringLiteral("郑码"));

    QSignalSpy input(window.data(), &Inputsetting::input);
    child<QPushButton>("btnClose")->click();
    QTRY_VERIFY(!window);
    QCOMPARE(input.count(), 0);
    QCOMPARE(myApp::Zchongfu, false);
    QCOMPARE(myApp::Zdmc, QStringLiteral("3"));
    QCOMPARE(myApp::Hxnum, QStringLiteral("5"));
    QVERIFY(settingsFile().isEmpty());
}

void TestInputsetting::tableChosenThenClosed()
{
    open();
    QSignalSpy input(window.data(), &Inputsetting::input);
    // Chosen as the user chooses: from 五笔 one down.
    QComboBox *tables = child<QComboBox>("mabiao");
    QTest::keyClick(tables, Qt::Key_Down);
    QCOMPARE(myApp::Mabiao, QStringLiteral("郑码"));
    QVERIFY(settingsFile().contains("Mabiao="));
    // Escape closes too; nothing else is stored.
    child<QLineEdit>("zdmc")->setText(QStringLiteral("2"));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(!window);
    QCOMPARE(input.count(), 0);
    QCOMPARE(myApp::Zdmc, QStringLiteral("4"));
}

void TestInputsetting::okStoresAsTypedOnce()
{
    open();
    QSignalSpy input(window.data(), &Inputsetting::input);
    child<QLineEdit>("zdmc")->setText(QStringLiteral("12"));
    child<QLineEdit>("qpmc")->clear();
    child<SwitchButton>("tishi")->click();
    child<QComboBox>("kgaction")->setCurrentIndex(0);
    child<QComboBox>("hxnum")->setCurrentIndex(4);
    child<QPushButton>("btnOk")->click();
    QCOMPARE(input.count(), 1);
    QTRY_VERIFY(!window);
    QCOMPARE(myApp::Zdmc, QStringLiteral("12"));
    QCOMPARE(myApp::Qpmc, QString());
    QCOMPARE(myApp::Tishi, true);
    QCOMPARE(myApp::Kgaction, QStringLiteral("上屏英文"));
    QCOMPARE(myApp::Hxnum, QStringLiteral("5"));
    const QByteArray written = settingsFile();
    QVERIFY(written.contains("Zdmc=12"));
    QVERIFY(written.contains("Hxnum=5"));

    // Also when nothing changed: the file is written again and input() comes once.
    QVERIFY(QFile::remove(folder->filePath(QStringLiteral("CONFIG/settings.ini"))));
    open();
    QSignalSpy again(window.data(), &Inputsetting::input);
    child<QPushButton>("btnOk")->click();
    QCOMPARE(again.count(), 1);
    QVERIFY(settingsFile().contains("Zdmc=12"));
}

void TestInputsetting::boxWithoutSelectionKeepsItsValue()
{
    // An edited file and a removed table: nothing to select, and 确定 keeps them.
    myApp::Hcaction = QStringLiteral("上屏");
    myApp::Hxnum = QStringLiteral("12");
    myApp::Mabiao = QStringLiteral("已删除");
    open();
    QCOMPARE(child<QComboBox>("hcaction")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("hxnum")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>("mabiao")->currentIndex(), -1);
    child<QPushButton>("btnOk")->click();
    QCOMPARE(myApp::Hcaction, QStringLiteral("上屏"));
    QCOMPARE(myApp::Hxnum, QStringLiteral("12"));
    QCOMPARE(myApp::Mabiao, QStringLiteral("已删除"));
    QCOMPARE(myApp::Kgaction, QStringLiteral("清屏"));
}

void TestInputsetting::pages()
{
    open();
    QPushButton *basic = child<QPushButton>("btnJiben");
    QPushButton *advanced = child<QPushButton>("btnGaoji");
    QCOMPARE(basic->text(), QStringLiteral("【基本设置】→"));
    QVERIFY(child<QGroupBox>("jiben")->isVisible());
    QVERIFY(!child<QGroupBox>("gaoji")->isVisible());
    advanced->click();
    QVERIFY(!child<QGroupBox>("jiben")->isVisible());
    QVERIFY(child<QGroupBox>("gaoji")->isVisible());
    QCOMPARE(basic->text(), QStringLiteral("基本设置"));
    QCOMPARE(advanced->text(), QStringLiteral("【高级设置】→"));
    basic->click();
    QVERIFY(child<QGroupBox>("jiben")->isVisible());
    QVERIFY(!child<QGroupBox>("gaoji")->isVisible());
    QCOMPARE(advanced->text(), QStringLiteral("高级设置"));
}

XS_WINDOW_TEST_MAIN(TestInputsetting)
#include "tst_inputsetting.moc"
