#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QInputMethodEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

// The main window on a real display with a Chinese text half typed (one character wrong),
// saved as a picture in "screenshots/" of the build folder for a look by eye.
class TestMainWindowShot : public QObject
{
    Q_OBJECT

private slots:
    void halfTypedText();
};

void TestMainWindowShot::halfTypedText()
{
    XsResources::init();
    MainWindowFixture fixture;
    frmMain &window = fixture.window();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString text = QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。");
    fixture.setText(text);
    fixture.commit(QStringLiteral("春眠不觉晓，处处闻蹄鸟。"));
    QTest::qWait(100);

    const QFontMetrics metrics(fixture.referencePane()->font());
    for (const QChar c : text)
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));

    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(shots));
    QVERIFY(window.grab().save(shots + QStringLiteral("/mainwindow-half-typed.png")));
}

XS_WINDOW_TEST_MAIN(TestMainWindowShot)

#include "tst_mainwindowshot.moc"
