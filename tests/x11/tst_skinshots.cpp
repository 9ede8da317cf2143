#include "app/core/myapp.h"
#include "app/frmmessagebox.h"
#include "features/appearancefeature.h"
#include "features/core/skins.h"
#include "features/skinsheet.h"
#include "mainwindow/chart.h"
#include "mainwindow/frmmain.h"
#include "resources/resources.h"
#include "tests/support/halftyped.h"
#include "tests/support/skinsampler.h"
#include "tests/support/skintable.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

// The built-in skins on a real display, saved in "screenshots/" of the build folder for a look
// by eye: the main window with a half-typed text in every skin (one picture each and a contact
// sheet of all), and a message box and the chart window in a dark and a light skin. The test
// checks that each skin changed what the window shows and that its panes have their colours.
class TestSkinShots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainWindowInEverySkin();
    void dialogsInDarkAndLightSkins();
    void controlsInSomeSkins();

private:
    QString m_folder;
};

namespace
{

// The skin as the skin menu applies it to the running window.
void applySkin(frmMain &window, const QString &name)
{
    myApp::Style = name;
    auto *appearance = window.findChild<AppearanceFeature *>();
    QVERIFY(appearance);
    appearance->applySkin();
    QCOMPARE(qApp->styleSheet(), readSkinSheetFor(name, QCoreApplication::applicationDirPath()).text);
    QApplication::processEvents();
}

} // namespace

void TestSkinShots::initTestCase()
{
    XsResources::init();
    initSkinLists();
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/skins");
    QVERIFY(QDir().mkpath(m_folder));
}

void TestSkinShots::mainWindowInEverySkin()
{
    TestFolder folder;
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    frmMain window;
    showHalfTypedVerse(window);
    const QString text = halfTypedVerse();

    const QMap<QString, SkinTableRow> table = readSkinTable();
    QCOMPARE(table.size(), 24);
    const int columns = 4;
    const QSize cell = window.size() / 2;
    QImage sheet(
        columns * cell.width(), (table.size() + columns - 1) / columns * (cell.height() + 20), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int index = 0;
    QImage previous;
    for (auto it = table.constBegin(); it != table.constEnd(); ++it, ++index) {
        applySkin(window, it.key());
        const QImage shot = window.grab().toImage();
        QVERIFY(shot.save(m_folder + QStringLiteral("/mainwindow-") + it.key() + QStringLiteral(".png")));
        QVERIFY2(shot != previous, qPrintable(it.key()));
        previous = shot;
        // The panes and the table take the panel colour of the skin.
        QCOMPARE(
            window.ui->textEdit2->styleSheet(), QStringLiteral("QTextEdit{background-color:%1;}").arg(it->panel()));
        QCOMPARE(window.ui->textEdit2->viewport()->grab().toImage().pixelColor(3, 3), QColor(it->panel()));
        const QPoint at((index % columns) * cell.width(), (index / columns) * (cell.height() + 20));
        painter.drawImage(QRect(at, cell), shot);
        painter.setPen(Qt::black);
        painter.drawText(QRect(at + QPoint(0, cell.height()), QSize(cell.width(), 20)), Qt::AlignCenter,
            it.key() + QLatin1Char(' ') + skinDisplayNames().value(it.key()));
    }
    painter.end();
    QVERIFY(sheet.save(m_folder + QStringLiteral("/contact-sheet.png")));

    const QFontMetrics metrics(window.ui->textEdit->font());
    for (const QChar c : text)
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for ") + c));
}

void TestSkinShots::dialogsInDarkAndLightSkins()
{
    for (const QString &name : { QStringLiteral("psblack"), QStringLiteral("silverywhite") }) {
        QVERIFY(applySkinSheet(*qApp, name, QCoreApplication::applicationDirPath()));
        frmMessageBox box;
        box.setContent(QStringLiteral("是否清空成绩栏？"), 1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.grab().save(m_folder + QStringLiteral("/messagebox-") + name + QStringLiteral(".png")));

        chart chartWindow;
        chartWindow.recvChartInfoSlot(QStringLiteral("星梭用户 春晓 共20字 速度120.50 击键6.20 码长2.80"),
            QStringLiteral("98.2 110.4 120.5 131.0 126.3"), QStringLiteral("5.1 5.6 6.2 6.6 6.4"),
            QStringLiteral("2.9 2.8 2.8 2.7 2.8"));
        chartWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chartWindow));
        QTest::qWait(50);
        QVERIFY(chartWindow.grab().save(m_folder + QStringLiteral("/chart-") + name + QStringLiteral(".png")));
    }
}

void TestSkinShots::controlsInSomeSkins()
{
    for (const QString &name : { QStringLiteral("psblack"), QStringLiteral("silverywhite"), QStringLiteral("flatblue"),
             QStringLiteral("black"), QStringLiteral("videoblack") }) {
        QVERIFY(applySkinSheet(*qApp, name, QCoreApplication::applicationDirPath()));
        std::unique_ptr<QWidget> sampler(makeSampler());
        sampler->show();
        QVERIFY(QTest::qWaitForWindowExposed(sampler.get()));
        std::unique_ptr<QMenu> menu(makeSamplerMenu());
        menu->popup(sampler->mapToGlobal(QPoint(20, 20)));
        QVERIFY(QTest::qWaitForWindowExposed(menu.get()));
        menu->setActiveAction(menu->actions().at(1));
        QTest::qWait(50);
        QImage shot = sampler->grab().toImage();
        const QImage menuShot = menu->grab().toImage();
        QPainter painter(&shot);
        painter.drawImage(shot.width() - menuShot.width() - 4, 4, menuShot);
        painter.end();
        QVERIFY(shot.save(m_folder + QStringLiteral("/controls-") + name + QStringLiteral(".png")));
    }
}

XS_WINDOW_TEST_MAIN(TestSkinShots)

#include "tst_skinshots.moc"
