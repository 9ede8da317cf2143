#include "app/core/startup.h"
#include "app/switchbutton.h"
#include "resources/resources.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

// A screen scaled by 2 (QT_SCALE_FACTOR, a desktop's scale): the pictures the program draws
// with are shown from their twice-as-fine forms, pixel for pixel, instead of doubled.
class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchShowsItsFinePicture_data();
    void switchShowsItsFinePicture();
    void buttonPicturesHaveTheirFineForm_data();
    void buttonPicturesHaveTheirFineForm();
};

void TestHighDpi::initTestCase()
{
    XsResources::init();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHighDpi::switchShowsItsFinePicture_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("picture");
    QTest::newRow("ON") << true << QStringLiteral(":/image/btncheckon@2x.png");
    QTest::newRow("OFF") << false << QStringLiteral(":/image/btncheckoff@2x.png");
}

void TestHighDpi::switchShowsItsFinePicture()
{
    QFETCH(bool, on);
    QFETCH(QString, picture);
    SwitchButton button;
    button.resize(87, 28);
    button.setOn(on);
    const QImage shown = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage fine = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(fine.size(), QSize(174, 56));
    QCOMPARE(shown.size(), fine.size());
    // Where the picture is opaque, the switch shows exactly its pixels; a doubled 87 x 28
    // picture differs along every edge of its knob and its letters.
    int differing = 0;
    for (int y = 0; y < fine.height(); ++y) {
        for (int x = 0; x < fine.width(); ++x) {
            const QColor want = fine.pixelColor(x, y);
            const QColor got = shown.pixelColor(x, y);
            if (want.alpha() == 255
                && (qAbs(want.red() - got.red()) > 8 || qAbs(want.green() - got.green()) > 8
                    || qAbs(want.blue() - got.blue()) > 8))
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
}

void TestHighDpi::buttonPicturesHaveTheirFineForm_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("shownAt"); // where the forms show it
    QTest::newRow("确定 and 恢复默认") << QStringLiteral(":/image/update.png") << QSize(20, 20);
    QTest::newRow("关闭") << QStringLiteral(":/image/close.png") << QSize(20, 20);
    QTest::newRow("a message box") << QStringLiteral(":/image/info.png") << QSize(48, 48);
}

void TestHighDpi::buttonPicturesHaveTheirFineForm()
{
    QFETCH(QString, picture);
    QFETCH(QSize, shownAt);
    const QIcon icon(picture);
    const QPixmap pixmap = icon.pixmap(shownAt);
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), shownAt * 2);
    // Drawn from a picture of at least that many pixels, not enlarged.
    QSize largest;
    for (const QSize &size : icon.availableSizes())
        largest = largest.expandedTo(size);
    QVERIFY2(largest.width() >= shownAt.width() * 2, qPrintable(QStringLiteral("%1 px").arg(largest.width())));
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv("HOME", home.path().toUtf8());
    qputenv("QT_SCALE_FACTOR", "2");
    // As the program starts, whatever its scaling setting.
    applyHighDpiSetting(1);
    QApplication app(argc, argv);
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
