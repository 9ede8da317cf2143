#include "app/core/myapp.h"
#include "mainwindow/chart.h"
#include "tests/support/chartplot.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/chartfeature.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QInputMethodEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTextEdit>

#include <qcustomplot.h>

// The chart window of a real main window on a real display: three short texts typed to their
// end, the chart opened after each, and its pictures saved beside the test program
// ("screenshots/" in the build folder) for a look by eye. The test checks that each picture
// holds that text's values and that the Chinese texts have glyphs.
class TestChartShot : public MainWindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void chartOfEachFinishedText();

private:
    // Types text one character at a time: for each, the keys of its code reach the hook,
    // then the input method commits it; the clock moves on by a varying step and ticks.
    void typeText(const QString &text, int seed);
    void checkGlyphs(QWidget *window);
    void save(QWidget *window, const QString &name);

    QString m_folder;
};

namespace
{

QVector<double> truncated(const QString &history)
{
    QVector<double> values;
    for (const QString &part : history.split(QLatin1Char(' ')))
        values << double(int(part.toDouble()));
    return values;
}

} // namespace

void TestChartShot::initTestCase()
{
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_folder));
    makeWindow();
    myApp::CurrentUserName = QStringLiteral("星梭用户");
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
}

void TestChartShot::cleanupTestCase()
{
    dropWindow();
}

void TestChartShot::typeText(const QString &text, int seed)
{
    static const int steps[] = { 320, 510, 260, 700, 380, 450, 290, 610, 340, 420, 560, 300 };
    static const int keys[] = { 2, 3, 4, 2, 3, 1, 4, 2, 3, 2, 4, 3 };
    // Keys count only while the entry pane has the focus, as the hook sees them.
    window().activateWindow();
    entryPane()->setFocus();
    QTRY_VERIFY(entryPane()->hasFocus());
    session().hookUnavailable = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int k = (i + seed) % 12;
        for (int key = 0; key < keys[k]; ++key)
            session().countKey(0x41 + (i + key) % 26, entryPane()->hasFocus());
        m_fixture->now += steps[k];
        commitText(entryPane(), text.mid(i, 1));
        window().updateTimeInfo();
    }
    QVERIFY(progress().textFinished);
}

void TestChartShot::checkGlyphs(QWidget *window)
{
    int chinese = 0;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisible())
            continue;
        const QFontMetrics metrics(label->font());
        for (const QChar c : label->text()) {
            if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) {
                ++chinese;
                QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
            }
        }
    }
    QVERIFY(chinese > 0);
}

void TestChartShot::save(QWidget *window, const QString &name)
{
    QTest::qWait(100);
    const QImage shot = window->grab().toImage();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(m_folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

void TestChartShot::chartOfEachFinishedText()
{
    const QStringList titles { QStringLiteral("春晓"), QStringLiteral("静夜思"), QStringLiteral("登鹳雀楼") };
    const QStringList texts { QStringLiteral("春眠不觉晓，处处闻啼鸟。"), QStringLiteral("床前明月光，疑是地上霜。"),
        QStringLiteral("白日依山尽，黄河入海流。") };
    for (int n = 0; n < 3; ++n) {
        window().loadText(1, titles.at(n), texts.at(n));
        typeText(texts.at(n), n * 5);
        const ResultHistories histories = progress().histories;
        QVERIFY(histories.keystrokeHistory.split(QLatin1Char(' ')).size() > 5);

        window().showChartSlot();
        QPointer<chart> chartWindow = m_fixture->feature<ChartFeature>()->chartWindow;
        QVERIFY(chartWindow);
        QVERIFY(QTest::qWaitForWindowExposed(chartWindow.data()));
        const QString info = chartWindow->findChild<QLabel *>(QStringLiteral("lab_Title"))->text();
        QVERIFY2(info.startsWith(QStringLiteral("用户名：星梭用户 标题：") + titles.at(n)), qPrintable(info));
        QCOMPARE(yValues(*chartWindow, 0), truncated(histories.speedHistory));
        checkGlyphs(chartWindow);
        save(chartWindow, QStringLiteral("chart-%1-speed").arg(n + 1));

        if (n == 2) {
            // The last text's other two plots as well.
            auto *tabs = chartWindow->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            tabs->setCurrentIndex(1);
            QCOMPARE(yValues(*chartWindow, 1), truncated(histories.keystrokeHistory));
            save(chartWindow, QStringLiteral("chart-3-keystroke"));
            tabs->setCurrentIndex(2);
            QCOMPARE(yValues(*chartWindow, 2), truncated(histories.codeLengthHistory));
            save(chartWindow, QStringLiteral("chart-3-codelength"));
        }
        window().showChartSlot();
        QTRY_VERIFY(!chartWindow);
    }
}

XS_WINDOW_TEST_MAIN(TestChartShot)

#include "tst_chartshot.moc"
