/*
 * Runs a main window and its settings dialog under Qt Test, with a fake HTTP service standing in
 * for the web service. Two tests call settingRecv directly with chosen flags; the others go
 * through the dialog, finding its widgets by object name and clicking OK. Context signals raised
 * on the way are written to m_steps, so a test can compare their order as well as their presence.
 * The service is started once and shared, while the window, the request log and m_steps are
 * renewed before each test. Values on myApp are static, so they are reachable without a window.
 */
#include "app/core/myapp.h"
#include "features/bosskey.h"
#include "mainwindow/frmmain.h"
#include "settings/setting.h"
#include "settings/settingsfeature.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// The settings dialog as the main window opens it, and what the window does when it is
// confirmed: each step of the receiver, and the dialog's changes taking effect at once.
class TestSettingsWindow : public MainWindowTest
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, and init and cleanup around every test function and around
    // every data row of it.
    void initTestCase();
    void init();
    void cleanup();
    void receiverSteps_data();
    void receiverSteps();
    void metricButtonsFollowShowcj_data();
    void metricButtonsFollowShowcj();
    void f1OpensTheDialogOnItsFirstPage();
    void changedShuffleKeyWithoutRestart();
    void newPageSizeRetypes_data();
    void newPageSizeRetypes();
    void updateRequestCarriesTheStoredNames();
    void noUpdateRequestWithoutAToken();

private:
    SettingsFeature *settings() const { return m_fixture->feature<SettingsFeature>(); }
    Setting *openDialog();
    void confirm(Setting *dialog);
    // A member, not a local, because the lambdas connected in init write to it while a test
    // function is running.
    QStringList m_steps;
    FakeHttpService m_service;
};

namespace
{

const QString secret = QStringLiteral("settings-secret");
const QByteArray updatePath = "/index.php/Api/Setting/updateSetting";

} // namespace

void TestSettingsWindow::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so none of them has to check that the
    // service is up.
    QVERIFY(m_service.start());
    m_service.serveAsWebService(secret);
}

void TestSettingsWindow::init()
{
    // The window comes first: context() is asked for after it, and requests already logged while
    // it was being built are cleared with the older ones.
    makeWindow();
    m_service.clearRequests();
    m_steps.clear();
    // Each step of the receiver, as it is asked for, in order.
    MainWindowContext &c = context();
    // Sender and receiver live in one thread, so these lambdas run inside the emit. That is why
    // receiverSteps can compare m_steps right after settingRecv returns, without spinning the
    // event loop.
    connect(&c, &MainWindowContext::shortcutsChanged, this, [this]() { m_steps << QStringLiteral("shortcuts"); });
    connect(
        &c, &MainWindowContext::codeTableReloadRequested, this, [this]() { m_steps << QStringLiteral("code table"); });
    connect(&c, &MainWindowContext::colorReloadRequested, this, [this]() { m_steps << QStringLiteral("colours"); });
    connect(
        &c, &MainWindowContext::keyTablesRebuildRequested, this, [this]() { m_steps << QStringLiteral("key tables"); });
    connect(&c, &MainWindowContext::chatGroupResolveRequested, this,
        [this]() { m_steps << QStringLiteral("chat windows"); });
}

void TestSettingsWindow::cleanup()
{
    // Cleanup also runs after a failed test, so a token set by one test cannot reach
    // noUpdateRequestWithoutAToken, which depends on there being none.
    myApp::Token.clear();
    // A dialog is still here when a test leaves one open or stops early. It is looked up through
    // the fixture, so this has to come before the window is dropped.
    if (Setting *dialog = settings()->settingDialog)
        delete dialog;
    dropWindow();
}

Setting *TestSettingsWindow::openDialog()
{
    window().showSetting();
    Setting *dialog = settings()->settingDialog;
    // Gives null both when no dialog was made and when it was not exposed in time. Callers check
    // the result themselves, since a QVERIFY in a helper would return from the helper and let the
    // test go on.
    if (dialog && !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog;
}

void TestSettingsWindow::confirm(Setting *dialog)
{
    // click() runs the connected slots before it returns, so tests can compare the stored myApp
    // values on the next line.
    dialog->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
}

void TestSettingsWindow::receiverSteps_data()
{
    QTest::addColumn<bool>("codeTableChanged");
    QTest::addColumn<bool>("pagingChanged");
    QTest::addColumn<QString>("cloudGroup");
    QTest::addColumn<QStringList>("steps");
    const QString shortcuts = QStringLiteral("shortcuts");
    const QString codeTable = QStringLiteral("code table");
    const QString colours = QStringLiteral("colours");
    const QString chat = QStringLiteral("chat windows");
    const QString keys = QStringLiteral("key tables");
    const QString retype = QStringLiteral("retype");
    // Shortcuts and key tables are expected in every row. A changed code table adds its reload and
    // then the colours straight after the shortcuts; changed paging adds the retype at the very
    // end, once the key tables are rebuilt.
    QTest::newRow("nothing changed") << false << false << QString() << QStringList { shortcuts, chat, keys };
    QTest::newRow("code table") << true << false << QString()
                                << QStringList { shortcuts, codeTable, colours, chat, keys };
    QTest::newRow("paging") << false << true << QString() << QStringList { shortcuts, chat, keys, retype };
    QTest::newRow("both") << true << true << QString()
                          << QStringList { shortcuts, codeTable, colours, chat, keys, retype };
    // A chosen cloud group keeps the texts it gives: no scan of the chat windows.
    QTest::newRow("cloud group chosen") << false << false << QStringLiteral("云群") << QStringList { shortcuts, keys };
}

void TestSettingsWindow::receiverSteps()
{
    QFETCH(bool, codeTableChanged);
    QFETCH(bool, pagingChanged);
    QFETCH(QString, cloudGroup);
    QFETCH(QStringList, steps);
    // Retype is a command, not a context signal, so it is recorded through a handler.
    // newPageSizeRetypes sets no such handler and looks at the effect on the typed text instead.
    context().commands().setHandler(Command::Retype, [this]() { m_steps << QStringLiteral("retype"); });
    session().origin.cloudGroupName = cloudGroup;
    // Copies are passed so that the fetched values stay as a reference for the two comparisons at
    // the end.
    bool codeTable = codeTableChanged;
    bool paging = pagingChanged;
    settings()->settingRecv(codeTable, paging);
    QCOMPARE(m_steps, steps);
    // The receiver reads the flags and changes neither.
    QCOMPARE(codeTable, codeTableChanged);
    QCOMPARE(paging, pagingChanged);
}

void TestSettingsWindow::metricButtonsFollowShowcj_data()
{
    QTest::addColumn<bool>("showcj");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void TestSettingsWindow::metricButtonsFollowShowcj()
{
    QFETCH(bool, showcj);
    // The opposite value is applied first, so the buttons really have to change. For "on" they are
    // hidden and then shown; without this step a row that matched the starting state would prove
    // nothing.
    myApp::Showcj = !showcj;
    bool no = false;
    settings()->settingRecv(no, no);
    myApp::Showcj = showcj;
    settings()->settingRecv(no, no);
    const QList<QPushButton *> buttons { window().ui->speedBtn, window().ui->keystrokesBtn, window().ui->codeLengthBtn,
        window().ui->avgKeystrokesBtn, window().ui->avgCodeLengthBtn, window().ui->theoreticalCodeLengthBtn };
    // isVisibleTo asks about the button relative to the window, so the result does not depend on
    // the window itself being on screen.
    for (QPushButton *button : buttons)
        QVERIFY2(button->isVisibleTo(&window()) == showcj, qPrintable(button->objectName()));
}

void TestSettingsWindow::f1OpensTheDialogOnItsFirstPage()
{
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    // With no dialog beforehand, the one found below must come from the key press.
    QVERIFY(!settings()->settingDialog);
    QTest::keyClick(&window(), Qt::Key_F1);
    Setting *dialog = settings()->settingDialog;
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("btnJiben"))->text(), QStringLiteral("【基本设置】→"));
    QVERIFY(dialog->findChild<QWidget *>(QStringLiteral("jiben"))->isVisible());
    QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("kuaijie"))->isVisible());
    // Each opening makes a new dialog; the one before is left as it is.
    Setting *first = dialog;
    window().showSetting();
    QVERIFY(settings()->settingDialog != first);
    QVERIFY(first->isVisible());
    // settingDialog now points to the second dialog, which cleanup deletes; the first can no
    // longer be reached from there.
    delete first;
}

void TestSettingsWindow::changedShuffleKeyWithoutRestart()
{
    int shuffles = 0;
    context().commands().setHandler(Command::Shuffle, [&shuffles]() { ++shuffles; });
    Setting *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("kjlx"))->setText(QStringLiteral("CTRL+K"));
    confirm(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(myApp::Kjlx, QStringLiteral("CTRL+K"));
    // The dialog had the focus, and shortcuts need their window to be active again.
    window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    // Ctrl+L must do nothing now: the new key replaces the binding and is not added beside it.
    QTest::keyClick(&window(), Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(shuffles, 0);
    QTest::keyClick(&window(), Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(shuffles, 1);
}

void TestSettingsWindow::newPageSizeRetypes_data()
{
    QTest::addColumn<int>("fanye");
    QTest::addColumn<bool>("retyped");
    QTest::newRow("new page size") << 300 << true;
    // This row counts as no change only while the page size in force is 500 when the dialog opens.
    QTest::newRow("no change") << 500 << false;
}

void TestSettingsWindow::newPageSizeRetypes()
{
    QFETCH(int, fanye);
    QFETCH(bool, retyped);
    setText(QStringLiteral("春眠不觉晓处处闻啼鸟"));
    commit(QStringLiteral("春眠"));
    // Two of the ten characters are typed before the dialog opens. With 300 the entry pane ends up
    // empty and the count at 0; with 500 both characters stay. The text itself is the same either
    // way.
    QCOMPARE(progress().typedLength, 2);
    Setting *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QSpinBox *>(QStringLiteral("fanye"))->setValue(fanye);
    confirm(dialog);
    QCOMPARE(myApp::Fanye, fanye);
    QCOMPARE(entryPane()->toPlainText(), retyped ? QString() : QStringLiteral("春眠"));
    QCOMPARE(progress().typedLength, retyped ? 0 : 2);
    QCOMPARE(session().text.currentText, QStringLiteral("春眠不觉晓处处闻啼鸟"));
}

void TestSettingsWindow::updateRequestCarriesTheStoredNames()
{
    myApp::Token = QStringLiteral("token-1");
    Setting *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("shurufa"))->setText(QStringLiteral("小鹤\"双拼\""));
    dialog->findChild<QLineEdit *>(QStringLiteral("jpname"))->setText(QStringLiteral("<静电容>"));
    confirm(dialog);
    // The request arrives through the event loop after confirm has returned, so it is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo(updatePath).isEmpty(), 10000);
    const QList<FakeHttpService::Request> requests = m_service.requestsTo(updatePath);
    QCOMPARE(requests.size(), 1);
    // As stored: escaped once.
    QCOMPARE(myApp::ShuRuFa, QStringLiteral("小鹤&quot;双拼&quot;"));
    // Comparing with the stored value catches a second escaping on the way out, which would turn
    // &quot; into &amp;quot;.
    QCOMPARE(requests.first().field(QStringLiteral("inputMethod")), myApp::ShuRuFa);
    QCOMPARE(requests.first().field(QStringLiteral("keyboard")), QStringLiteral("&lt;静电容&gt;"));
    QCOMPARE(requests.first().signature, FakeHttpService::Signature::Valid);
    // The closed dialog goes once its request is answered.
    QTRY_VERIFY_WITH_TIMEOUT(!settings()->settingDialog, 10000);
}

void TestSettingsWindow::noUpdateRequestWithoutAToken()
{
    Setting *dialog = openDialog();
    QVERIFY(dialog);
    dialog->findChild<QLineEdit *>(QStringLiteral("shurufa"))->setText(QStringLiteral("五笔"));
    confirm(dialog);
    QCOMPARE(myApp::ShuRuFa, QStringLiteral("五笔"));
    // With no request to wait for, the dialog still has to go away after it is confirmed.
    QTRY_VERIFY(!settings()->settingDialog);
    // Absence cannot be polled for, so the event loop runs a little longer to let a late request
    // show up before the log is checked.
    QTest::qWait(300);
    QVERIFY(m_service.requestsTo(updatePath).isEmpty());
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included below
// or the build fails.
XS_WINDOW_TEST_MAIN(TestSettingsWindow)

#include "tst_settingswindow.moc"
