/*
 * Checks the window rules as plain functions from values to values, without creating a window.
 * Placement and colours depend only on their arguments, while the table listing reads a folder
 * through a replaceable function, which the test sets before each call.
 */
#include "practice/core/imewindowrules.h"
#include "tests/support/testfolder.h"

#include <QtTest/QtTest>

// The input method window's placement, colour schemes and table listing.
class TestImeWindowRules : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void schemes();
    void tableNames();
};

void TestImeWindowRules::placement_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QRect>("geometry"); // null: not moved

    // Centred on each axis: (1279 - 611) / 2 = 334 and (999 - 211) / 2 = 394.
    QTest::newRow("center, halves toward zero") << "center" << QRect(334, 394, 611, 211);
    // The height is kept and the width stretched to the screen's 1279; the top edge is 999 - 211 =
    // 788.
    QTest::newRow("bottom, the whole width") << "bottom" << QRect(0, 788, 1279, 211);
    // The given point becomes the top left corner and the size stays as it was.
    QTest::newRow("control, below the widget") << "control" << QRect(40, 301, 611, 211);
    QTest::newRow("any other mode") << "" << QRect();
}

void TestImeWindowRules::placement()
{
    QFETCH(QString, mode);
    QFETCH(QRect, geometry);
    const std::optional<QRect> placed
        = ImeWindowRules::placement(mode, QSize(1279, 999), QSize(611, 211), QPoint(40, 301));
    QCOMPARE(placed.value_or(QRect()), geometry);
    // The comparison above cannot tell no placement from a null rectangle, since value_or turns
    // the first into the second; this line does.
    QCOMPARE(placed.has_value(), !geometry.isNull());
}

void TestImeWindowRules::schemes()
{
    QStringList known;
    for (const char *name : { "淡蓝色", "蓝色", "灰色", "黑色", "灰黑色", "白色", "银白色" }) {
        // Passing the name as the message shows which scheme failed, as the loop has no data rows
        // to name it.
        QVERIFY2(ImeWindowRules::colourScheme(QString::fromUtf8(name)), name);
        known << QString::fromUtf8(name);
    }
    QVERIFY(!ImeWindowRules::colourScheme(QStringLiteral("black")));
    QVERIFY(!ImeWindowRules::colourScheme(QString()));

    // The dereference relies on the loop above, which has already ended the test if this name has
    // no scheme.
    const ImeWindowRules::Colours grey = *ImeWindowRules::colourScheme(QStringLiteral("灰黑色"));
    // The sheet is compared as one string, so the order of the rules and every space count. The
    // size 12 appears as "12pt", and the same two colours serve the gradient, the menu and the
    // selection.
    QCOMPARE(ImeWindowRules::styleSheet(grey, 12),
        QStringLiteral(
            "QWidget#frmInput{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 #667481,stop:1 "
            "#566373);}"
            "QPushButton{padding:5px;border-radius:3px;}"
            "QPushButton:hover{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 #667481,stop:1 "
            "#566373);}"
            "QLabel,QPushButton{font-size:12pt;color:#E7ECF0;}"
            "QMenu{color:#E7ECF0;background-color:#667481;}"
            "QMenu::item{padding:3px 10px 3px 10px;}"
            "QMenu::item:selected{background-color:#566373;}"
            "QPushButton#btnPre,QPushButton#btnNext,QPushButton#btnClose{padding:5px;}"
            "QPushButton{border:1px solid #C2CCD8;}"
            "QLineEdit{border:1px solid #C2CCD8;border-radius:5px;padding:2px;background:none;selection-background-"
            "color:#566373;selection-color:#667481;}"));
    const ImeWindowRules::Colours white = *ImeWindowRules::colourScheme(QStringLiteral("白色"));
    QCOMPARE(white.border, QStringLiteral("#DCDCDC;"));
    QCOMPARE(white.top, QStringLiteral("#EEEEEE"));
}

void TestImeWindowRules::tableNames()
{
    TestFolder folder;
    // Besides plain tables there is a doubled ending, an upper-case one, another file type and a
    // file in a subfolder; the last three must not be listed.
    for (const char *name : { "mb/五笔.txt", "mb/abc.txt", "mb/Zheng.txt", "mb/x.txt.txt", "mb/upper.TXT",
             "mb/notes.md", "mb/sub/inner.txt" })
        QVERIFY(folder.writeFile(QString::fromUtf8(name), "a\tb\n"));
    const QString path = folder.filePath(QStringLiteral("mb"));
    // The path is captured by value, so the function does not depend on the local variable. The
    // replacement outlasts this test, so a later one that lists tables must set its own.
    ImeWindowRules::tableFolder = [path]() { return path; };
    // Each opens as its name + ".txt": so only the last ".txt" goes, and "upper.TXT" (which
    // would open "upper.TXT.txt") is no table.
    QCOMPARE(ImeWindowRules::tableNames(),
        QStringList(
            { QStringLiteral("abc"), QStringLiteral("x.txt"), QStringLiteral("Zheng"), QStringLiteral("五笔") }));
    // A folder that does not exist gives an empty list, not an error.
    ImeWindowRules::tableFolder = []() { return QStringLiteral("/nonexistent/mb"); };
    QCOMPARE(ImeWindowRules::tableNames(), QStringList());
}

QTEST_GUILESS_MAIN(TestImeWindowRules)
#include "tst_imewindowrules.moc"
