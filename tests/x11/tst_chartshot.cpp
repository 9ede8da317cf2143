#include "app/myapp.h"
#include "mainwindow/chart.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/session.h"
#include "tests/support/testfolder.h"
#include "ui_frmmain.h"
#include "tests/support/windowtest.h"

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
class TestChartShot : public QObject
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
    std::unique_ptr<TestFolder> m_testFolder;
    std::unique_ptr<frmMain> m_window;
    qint64 m_now = 1000;
};

namespace
{

QVector<double> yValues(QCustomPlot *plot)
{
    QVector<double> values;
    for (auto it = plot->graph(0)->data()->constBegin(); it != plot->graph(0)->data()->constEnd(); ++it)
        values << it->value;
    return values;
}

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
    m_testFolder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    myApp::CurrentUserName = QStringLiteral("星梭用户");
    frmMain::monotonicMs = [this]() { return m_now; };
    frmMain::wallClock = []() { return QDateTime(QDate(2026, 5, 1), QTime(10, 0)); };
    m_window = std::make_unique<frmMain>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestChartShot::cleanupTestCase()
{
    m_window.reset();
    m_testFolder.reset();
}

void TestChartShot::typeText(const QString &text, int seed)
{
    static const int steps[] = { 320, 510, 260, 700, 380, 450, 290, 610, 340, 420, 560, 300 };
    static const int keys[] = { 2, 3, 4, 2, 3, 1, 4, 2, 3, 2, 4, 3 };
    // Keys count only while the entry pane has the focus, as the hook sees them.
    m_window->activateWindow();
    m_window->ui->textEdit2->setFocus();
    QTRY_VERIFY(m_window->ui->textEdit2->hasFocus());
    hookUnavailable = 0;
    for (int i = 0; i < text.size(); ++i) {
        const int k = (i + seed) % 12;
        for (int key = 0; key < keys[k]; ++key)
            m_window->countKey(0x41 + (i + key) % 26);
        m_now += steps[k];
        commitText(m_window->ui->textEdit2, text.mid(i, 1));
        m_window->updateTimeInfo();
    }
    QVERIFY(m_window->textFinished);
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
        m_window->loadText(1, titles.at(n), texts.at(n));
        typeText(texts.at(n), n * 5);
        const ResultHistories histories = resultHistories;
        QVERIFY(histories.keystrokeHistory.split(QLatin1Char(' ')).size() > 5);

        m_window->showChartSlot();
        QPointer<chart> window = m_window->chartWindow;
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
        const QString info = window->findChild<QLabel *>(QStringLiteral("lab_Title"))->text();
        QVERIFY2(info.startsWith(QStringLiteral("用户名：星梭用户 标题：") + titles.at(n)), qPrintable(info));
        QCOMPARE(yValues(window->plot(0)), truncated(histories.speedHistory));
        checkGlyphs(window);
        save(window, QStringLiteral("chart-%1-speed").arg(n + 1));

        if (n == 2) {
            // The last text's other two plots as well.
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            tabs->setCurrentIndex(1);
            QCOMPARE(yValues(window->plot(1)), truncated(histories.keystrokeHistory));
            save(window, QStringLiteral("chart-3-keystroke"));
            tabs->setCurrentIndex(2);
            QCOMPARE(yValues(window->plot(2)), truncated(histories.codeLengthHistory));
            save(window, QStringLiteral("chart-3-codelength"));
        }
        m_window->showChartSlot();
        QTRY_VERIFY(!window);
    }
}

XS_WINDOW_TEST_MAIN(TestChartShot)

#include "tst_chartshot.moc"
