#include "online/frmlogin.h"

#include <QtCore/QDir>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// The login dialog on a real display, closed and with its keyboard open, saved beside the test
// program ("screenshots/" in the build folder) for a look by eye. The test checks that every
// text and glyph has a font that holds it, so nothing shows as empty boxes.
class TestLoginShot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shots_data();
    void shots();

private:
    QString m_folder;
};

void TestLoginShot::initTestCase()
{
    m_folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QVERIFY(QDir().mkpath(m_folder));
}

void TestLoginShot::shots_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<QSize>("size");
    QTest::newRow("login") << false << QSize(431, 211);
    QTest::newRow("login-keyboard") << true << QSize(431, 293);
}

void TestLoginShot::shots()
{
    QFETCH(bool, keyboard);
    QFETCH(QSize, size);
    frmLogin dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (keyboard)
        dialog.findChild<QPushButton *>(QStringLiteral("btnKey"))->click();
    QTest::qWait(100);
    QCOMPARE(dialog.size(), size);

    QList<QWidget *> shown;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        shown << label;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        shown << button;
    for (QWidget *widget : shown) {
        const QString text = widget->property("text").toString().remove(QLatin1Char('&'));
        if (!widget->isVisible() || text.isEmpty())
            continue;
        const QFontMetrics metrics(widget->font());
        for (const QChar c : text)
            QVERIFY2(c.isSpace() || metrics.inFont(c),
                qPrintable(
                    widget->objectName() + QStringLiteral(": no glyph for U+") + QString::number(c.unicode(), 16)));
    }

    const QImage shot = dialog.grab().toImage();
    QCOMPARE(shot.size(), size * dialog.devicePixelRatioF());
    QVERIFY(shot.save(m_folder + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()) + QStringLiteral(".png")));
}

QTEST_MAIN(TestLoginShot)
#include "tst_loginshot.moc"
