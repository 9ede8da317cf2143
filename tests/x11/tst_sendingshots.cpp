#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "sending/form.h"
#include "sending/fwstate.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowshots.h"
#include "tests/support/windowtest.h"

#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

// The sending window in both modes and the sending-state window beside the main window on a
// real display, saved in "screenshots/" of the build folder for a look by eye; the test checks
// that their Chinese texts have glyphs and that no control of a row is pushed out of the window.
class TestSendingShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sendingWindow_data();
    void sendingWindow();
    void stateWindowBesideTheMainWindow();

private:
    QString m_shots;
};

void TestSendingShots::initTestCase()
{
    XsResources::init();
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_shots));
}

void TestSendingShots::sendingWindow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("sending-window-practice") << QStringLiteral("分段练习");
    QTest::newRow("sending-window-challenge") << QStringLiteral("挑战");
}

void TestSendingShots::sendingWindow()
{
    QFETCH(QString, mode);
    TestFolder folder;
    myApp::ResetConfigToDefaults();
    QVERIFY(folder.writeFile(QStringLiteral("文章/春晓.txt"), "春眠不觉晓，处处闻啼鸟。"));
    QVERIFY(folder.writeFile(QStringLiteral("文章/静夜思.txt"), "床前明月光，疑是地上霜。"));
    QGuiApplication::clipboard()->setText(QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。"));
    SendingState state;
    state.sendingWindowMode = mode;
    SendingWindowGlobals globals;
    FakeWindowServices services;
    const WebReply list = okReply(QStringLiteral(R"(["登鹳雀楼","望庐山瀑布"])"));
    services.autoListReply = &list;
    FakePrompts prompts;
    Form form(state, globals, services, prompts);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(50);
    checkShownTexts(&form);
    // Every control of the body keeps inside the grid's margin of 15.
    auto *body = form.findChild<QWidget *>(QStringLiteral("formwidget"));
    for (QWidget *w : body->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible())
            QVERIFY2(w->geometry().right() < body->width() - 15 + 1, qPrintable(w->objectName()));
    }
    QVERIFY(
        form.grab().save(m_shots + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
}

void TestSendingShots::stateWindowBesideTheMainWindow()
{
    TestFolder folder;
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    myApp::X = 320;
    myApp::Y = 60;
    frmMain window;
    window.move(myApp::X, myApp::Y);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    SendingState state;
    Fwstate *stateWindow = new Fwstate(state, nullptr);
    const QString text(250, QChar(u'字'));
    stateWindow->recvstate(QStringLiteral("春晓"), QStringLiteral("第2段"), text, text.left(200));
    stateWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(stateWindow));
    QTest::qWait(100);
    checkShownTexts(stateWindow);
    QCOMPARE(stateWindow->frameGeometry().right() + 1, window.frameGeometry().left());
    QCOMPARE(stateWindow->y(), window.y());
    QVERIFY(stateWindow->grab().save(m_shots + QStringLiteral("/sending-state-window.png")));
    const QRect both = stateWindow->frameGeometry().united(window.frameGeometry());
    const QPixmap screen
        = QGuiApplication::primaryScreen()->grabWindow(0, both.x(), both.y(), both.width(), both.height());
    QVERIFY(screen.save(m_shots + QStringLiteral("/sending-state-beside-main-window.png")));
    stateWindow->close();
}

XS_WINDOW_TEST_MAIN(TestSendingShots)
#include "tst_sendingshots.moc"
