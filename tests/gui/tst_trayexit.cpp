#include "app/core/myapp.h"
#include "features/tray.h"
#include "mainwindow/frmmain.h"
#include "tests/support/programfolder.h"

#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <cstring>

// 退出 in the tray menu ends the program through the window's closing sequence: the
// collections it loaded are written back and the exit code is 0. The program runs in a child
// process (this test program, started again), as the end of its event loop ends the process.
class TestTrayExit : public QObject
{
    Q_OBJECT

private slots:
    void exitWritesTheCollections();
};

namespace
{

const char childArgument[] = "--tray-exit-child";

// The child: a main window in the working folder; once it runs, 退出 of its tray menu.
int runChild(int argc, char *argv[])
{
    QApplication app(argc, argv);
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{tray-exit}");
    frmMain window;
    window.show();
    QTimer::singleShot(300, &window, [&window]() {
        auto *tray = window.findChild<TrayFeature *>(QString(), Qt::FindDirectChildrenOnly);
        if (!tray || !tray->trayMenu || tray->trayMenu->actions().size() != 3) {
            QCoreApplication::exit(3);
            return;
        }
        tray->trayMenu->actions().at(2)->trigger();
    });
    return app.exec();
}

} // namespace

void TestTrayExit::exitWritesTheCollections()
{
    // Collections as a Windows installation left them: found rewritten, they show that the
    // closing sequence ran.
    ProgramFolder dir;
    QVERIFY(dir.isValid());

    QProcess child;
    child.setProcessEnvironment(dir.environment(QStringLiteral("offscreen")));
    child.setWorkingDirectory(dir.path());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(childArgument) });
    QVERIFY(child.waitForStarted(10000));
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    QVERIFY(dir.collectionsWrittenBack());
}

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], childArgument) == 0)
        return runChild(argc, argv);
    QCoreApplication app(argc, argv);
    TestTrayExit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_trayexit.moc"
