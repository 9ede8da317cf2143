#include "mainwindow/core/windowframe.h"

#include <QtTest/QtTest>

// The frameless window's frame: who may drag it and where it goes, and maximising by geometry.
class TestWindowFrame : public QObject
{
    Q_OBJECT

private slots:
    void drag_data();
    void drag();
    void maximiseThenRestoreGivesBackTheGeometry();
    void maxButtonLooks_data();
    void maxButtonLooks();
};

void TestWindowFrame::drag_data()
{
    QTest::addColumn<int>("pressButton");
    QTest::addColumn<int>("moveButtons");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("released");
    QTest::addColumn<bool>("moves");
    const int left = Qt::LeftButton;
    QTest::newRow("left button") << left << left << false << false << true;
    // A drag started with the left button follows any button held, as the pointer does.
    QTest::newRow("left, then right held") << left << int(Qt::RightButton) << false << false << true;
    QTest::newRow("right button") << int(Qt::RightButton) << int(Qt::RightButton) << false << false << false;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << int(Qt::MiddleButton) << false << false << false;
    QTest::newRow("no button held") << left << int(Qt::NoButton) << false << false << false;
    QTest::newRow("maximised") << left << left << true << false << false;
    QTest::newRow("after the release") << left << left << false << true << false;
}

void TestWindowFrame::drag()
{
    QFETCH(int, pressButton);
    QFETCH(int, moveButtons);
    QFETCH(bool, maximised);
    QFETCH(bool, released);
    QFETCH(bool, moves);
    WindowFrame frame;
    if (maximised)
        frame.toggleMaximised(QRect(100, 50, 700, 500), QRect(0, 0, 1280, 1000));
    const bool started = frame.press(Qt::MouseButton(pressButton), QPoint(130, 60), QPoint(100, 50));
    QCOMPARE(started, pressButton == Qt::LeftButton);
    if (released)
        frame.release();
    const std::optional<QPoint> to = frame.move(Qt::MouseButtons(moveButtons), QPoint(170, 45));
    QCOMPARE(to.has_value(), moves);
    // The window keeps the pointer where it took hold of it.
    if (moves)
        QCOMPARE(*to, QPoint(140, 35));
}

void TestWindowFrame::maximiseThenRestoreGivesBackTheGeometry()
{
    WindowFrame frame;
    const QRect normal(37, 61, 701, 503);
    const QRect desktop(0, 0, 1280, 994);
    QCOMPARE(frame.toggleMaximised(normal, desktop), desktop);
    QVERIFY(frame.maximised());
    QCOMPARE(frame.normalGeometry(), normal);
    QCOMPARE(frame.toggleMaximised(desktop, desktop), normal);
    QVERIFY(!frame.maximised());
    // Again, from wherever the window went meanwhile.
    const QRect moved(5, 6, 600, 400);
    QCOMPARE(frame.toggleMaximised(moved, desktop), desktop);
    QCOMPARE(frame.toggleMaximised(desktop, desktop), moved);
}

void TestWindowFrame::maxButtonLooks_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("normal") << false << 0xF096 << QStringLiteral("最大化");
    QTest::newRow("maximised") << true << 0xF079 << QStringLiteral("还原");
}

void TestWindowFrame::maxButtonLooks()
{
    QFETCH(bool, maximised);
    QFETCH(int, glyph);
    QFETCH(QString, toolTip);
    QCOMPARE(int(WindowFrame::maxButton(maximised).glyph.unicode()), glyph);
    QCOMPARE(WindowFrame::maxButton(maximised).toolTip, toolTip);
}

QTEST_GUILESS_MAIN(TestWindowFrame)

#include "tst_windowframe.moc"
