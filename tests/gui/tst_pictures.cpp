#include "app/picturefile.h"
#include "app/sheetpictures.h"
#include "tests/support/logcapture.h"
#include "tests/support/pictures.h"
#include "tests/support/testfolder.h"
#include "tests/support/x11program.h"

#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>

// Pictures from outside the program's resources are checked before Qt decodes them: a small
// file may claim a size that takes gigabytes, a FIFO would block for good. The sheets' urls are
// found as Qt itself finds them.
class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refusal_data();
    void refusal();
    void qtLoadsOnlyWhatTheCheckSees_data();
    void qtLoadsOnlyWhatTheCheckSees();
    void picturesAsQtReadsThem_data();
    void picturesAsQtReadsThem();
    void refusedPicturesAreLeftOut_data();
    void refusedPicturesAreLeftOut();
    void sheetNamingAFile();
    void bombInASheetIsLeftOut();

private:
    // Whether Qt showed red.png behind a label with this sheet.
    bool showsRed(const QString &sheet);
    std::unique_ptr<TestFolder> m_folder;
};

void TestPictures::initTestCase()
{
    m_folder = std::make_unique<TestFolder>();
    QVERIFY(writePicture(m_folder->filePath(QStringLiteral("red.png")), 8, Qt::red));
    QVERIFY(writePicture(m_folder->filePath(QStringLiteral("images/background.png")), 64, Qt::blue));
    QVERIFY(writePictureBomb(m_folder->filePath(QStringLiteral("skin/bomb.png"))));
    QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("skin/bomb.png"))).size() < 1024 * 1024);
    QVERIFY(m_folder->makeFifo(QStringLiteral("skin/fifo.png")));
    QVERIFY(m_folder->makeSparseFile(QStringLiteral("skin/huge.png"), sheetPictureBounds.bytes + 1));
    QVERIFY(m_folder->writeFile(QStringLiteral("skin/text.png"), "not a picture"));
    QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("skin/folder.png"))));
    QVERIFY(writePicture(m_folder->filePath(QStringLiteral("../outside-red.png")), 8, Qt::red));
    QVERIFY(
        m_folder->makeLink(m_folder->filePath(QStringLiteral("../outside-red.png")), QStringLiteral("skin/out.png")));
}

void TestPictures::cleanupTestCase()
{
    QFile::remove(m_folder->filePath(QStringLiteral("../outside-red.png")));
    m_folder.reset();
}

void TestPictures::refusal_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal"); // its start; empty: shown
    QTest::newRow("a picture") << QStringLiteral("red.png") << QString();
    QTest::newRow("in a folder, with ./") << QStringLiteral("./images/background.png") << QString();
    QTest::newRow("a resource") << QStringLiteral(":/qss/black/arrow_down.png") << QString();
    QTest::newRow("the bomb") << QStringLiteral("skin/bomb.png") << QStringLiteral("20000 x 20000 pixels");
    QTest::newRow("a FIFO") << QStringLiteral("skin/fifo.png") << QStringLiteral("not a regular file");
    QTest::newRow("a folder") << QStringLiteral("skin/folder.png") << QStringLiteral("not a regular file");
    QTest::newRow("too large a file") << QStringLiteral("skin/huge.png") << QStringLiteral("too large");
    QTest::newRow("no picture") << QStringLiteral("skin/text.png") << QStringLiteral("no picture size");
    QTest::newRow("missing") << QStringLiteral("skin/none.png") << QStringLiteral("missing");
    QTest::newRow("outside") << QStringLiteral("../outside-red.png") << QStringLiteral("outside its folder");
    QTest::newRow("absolute, outside") << QStringLiteral("/dev/zero") << QStringLiteral("outside its folder");
    QTest::newRow("a link out") << QStringLiteral("skin/out.png") << QStringLiteral("outside its folder");
    QTest::newRow("empty") << QString() << QStringLiteral("no path");
}

void TestPictures::refusal()
{
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    const QString why = pictureRefusal(m_folder->path(), path);
    QVERIFY2(refusal.isEmpty() ? why.isEmpty() : why.startsWith(refusal), qPrintable(why));
    // Named by a sheet: left out with one line in the log, or kept as it was.
    LogCapture log;
    const QString sheet = QStringLiteral("QLabel{image:url(\"%1\")}").arg(path);
    const QString checked = sheetWithFitPictures(QStringLiteral("Test"), sheet, m_folder->path());
    if (!path.isEmpty()) {
        QCOMPARE(checked == sheet, refusal.isEmpty());
        QCOMPARE(log.lines.size(), refusal.isEmpty() ? 0 : 1);
    }
}

bool TestPictures::showsRed(const QString &sheet)
{
    QLabel label;
    label.resize(40, 40);
    label.setStyleSheet(sheet);
    const QImage shot = label.grab().toImage();
    return shot.pixelColor(20, 20) == QColor(Qt::red);
}

void TestPictures::qtLoadsOnlyWhatTheCheckSees_data()
{
    // However a sheet names a picture, when Qt shows it, the check has seen its path.
    QTest::addColumn<QString>("sheet");
    const QString rule = QStringLiteral("QLabel{background-image:%1;}");
    QTest::newRow("url") << rule.arg(QStringLiteral("url(red.png)"));
    QTest::newRow("URL") << rule.arg(QStringLiteral("URL(red.png)"));
    QTest::newRow("quoted, blanks") << rule.arg(QStringLiteral("url( \"red.png\" )"));
    QTest::newRow("a letter as its code") << rule.arg(QStringLiteral("\\75rl(red.png)"));
    QTest::newRow("the path in codes") << rule.arg(QStringLiteral("url(\\72\\65\\64.png)"));
    QTest::newRow("backslashes before letters") << rule.arg(QStringLiteral("u\\r\\l(r\\ed.png)"));
    QTest::newRow("blank before the bracket") << rule.arg(QStringLiteral("url (red.png)"));
    QTest::newRow("in a comment") << QStringLiteral("/* ") + rule.arg(QStringLiteral("url(red.png)"))
            + QStringLiteral(" */");
}

void TestPictures::qtLoadsOnlyWhatTheCheckSees()
{
    QFETCH(QString, sheet);
    if (showsRed(sheet))
        QVERIFY2(sheetPicturePaths(sheet).contains(QStringLiteral("red.png")), qPrintable(sheet));
    // Left out by the check, Qt shows nothing.
    const QString checked = checkSheetPictures(sheet, [](const QString &) { return QStringLiteral("no"); }).sheet;
    QVERIFY(!showsRed(checked));
}

void TestPictures::picturesAsQtReadsThem_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("paths");
    const auto one = [](const char *path) { return QStringList { QString::fromUtf8(path) }; };
    QTest::newRow("plain") << QStringLiteral("QTextEdit{border-image:url(skin/a.png)}") << one("skin/a.png");
    QTest::newRow("quoted") << QStringLiteral("a{image:url(\"b c.png\")} b{image:url('d.png')}")
                            << QStringList { QStringLiteral("b c.png"), QStringLiteral("d.png") };
    // As Qt takes them: the blanks after the path stay, and with blanks around it, the quote.
    QTest::newRow("blanks") << QStringLiteral("a{image:url( e.png )}") << one("e.png ");
    QTest::newRow("blanks and quotes") << QStringLiteral("a{image:url( \"f.png\" )}") << one("f.png\"");
    QTest::newRow("upper case is no picture") << QStringLiteral("a{image:URL(g.png)}") << QStringList();
    QTest::newRow("backslashes before letters") << QStringLiteral("a{image:u\\r\\l(h.png)}") << one("h.png");
    QTest::newRow("letters as codes") << QStringLiteral("a{image:\\75\\72\\6c(\\69.png)}") << one("i.png");
    QTest::newRow("a bracket in quotes") << QStringLiteral("a{image:url(\"j).png\")}") << one("j).png");
    QTest::newRow("in a comment") << QStringLiteral("/* a{image:url(k.png)} */") << QStringList();
    QTest::newRow("a sheet in a text") << QStringLiteral("a{qproperty-styleSheet:\"b{image:url(\\\"l.png\\\")}\"}")
                                       << one("l.png");
    QTest::newRow("a resource") << QStringLiteral("a{image:url(:/qss/black/x.png)}") << one(":/qss/black/x.png");
    QTest::newRow("none") << QStringLiteral("a{image:url()}") << QStringList();
}

void TestPictures::picturesAsQtReadsThem()
{
    QFETCH(QString, sheet);
    QFETCH(QStringList, paths);
    QCOMPARE(sheetPicturePaths(sheet), paths);
}

namespace
{
// Turns down every picture whose path holds "bomb".
QString refuseBombs(const QString &path)
{
    return path.contains(QStringLiteral("bomb")) ? QStringLiteral("too large") : QString();
}
} // namespace

void TestPictures::refusedPicturesAreLeftOut_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("checked");
    const QString fit = QStringLiteral("QTextEdit{color:red;border-image:url(skin/a.png)}");
    QTest::newRow("nothing refused: unchanged") << fit << fit;
    QTest::newRow("the bomb") << QStringLiteral("QTextEdit{border-image:url(/tmp/bomb.png)}")
                              << QStringLiteral("QTextEdit{border-image:url()}");
    QTest::newRow("the rest of the sheet stays")
        << QStringLiteral("QPalette{background:#444444;}QTextEdit{color:red;border-image:url(bomb.png) 4 4 stretch}"
                          "QLabel{image:url(:/qss/black/x.png)}")
        << QStringLiteral("QPalette{background:#444444;}QTextEdit{color:red;border-image:url() 4 4 stretch}"
                          "QLabel{image:url(:/qss/black/x.png)}");
    QTest::newRow("written in codes") << QStringLiteral("a{image:\\75\\72\\6c(\"bo\\6D\\62.png\")}")
                                      << QStringLiteral("a{image:url()}");
    QTest::newRow("in a text") << QStringLiteral("a{qproperty-styleSheet:\"b{image:url(\\\"bomb.png\\\")}\"}")
                               << QStringLiteral("a{qproperty-styleSheet:\"b{image:url()}\"}");
    // What Qt reads of the rest stays as it was: a backslash before digits is written as a code.
    QTest::newRow("other codes") << QStringLiteral("a{image:url(bomb.png)} b{font-family:\"x\\5c\\34 1\"}")
                                 << QStringLiteral("a{image:url()} b{font-family:\"x\\00005c4 1\"}");
    // Sheets in texts of sheets, deeper than they are followed: the text is dropped.
    QString nested = QStringLiteral("f{image:url(bomb.png)}");
    for (int level = 0; level < 6; ++level) {
        QString text = QStringLiteral("\"");
        for (const QChar c : nested)
            text += (c == QLatin1Char('"') || c == QLatin1Char('\\') ? QStringLiteral("\\") : QString()) + c;
        nested = QStringLiteral("a{qproperty-styleSheet:") + text + QStringLiteral("\"}");
    }
    QTest::newRow("too deep") << nested << QString();
}

void TestPictures::refusedPicturesAreLeftOut()
{
    QFETCH(QString, sheet);
    QFETCH(QString, checked);
    const CheckedSheet result = checkSheetPictures(sheet, refuseBombs);
    if (!checked.isEmpty())
        QCOMPARE(result.sheet, checked);
    QCOMPARE(result.refused.isEmpty(), sheet == checked);
    QCOMPARE(result.sheet.contains(QStringLiteral("bomb")), false);
    // Qt reads no refused picture in it, and the other pictures all the same.
    QStringList kept;
    for (const QString &path : sheetPicturePaths(sheet)) {
        if (refuseBombs(path).isEmpty())
            kept << path;
    }
    QCOMPARE(sheetPicturePaths(result.sheet), kept);
}

void TestPictures::sheetNamingAFile()
{
    // Qt reads the file that an application sheet beginning so names in its place, a FIFO or
    // a device included: it is made a sheet of no rules.
    const CheckedSheet result = checkSheetPictures(QStringLiteral("file:///dev/zero"), refuseBombs);
    QVERIFY(!namesSheetFile(result.sheet));
    QCOMPARE(result.refused.size(), 1);
    QVERIFY(result.refused.first().startsWith(QStringLiteral("file:///dev/zero: ")));
    QVERIFY(!namesSheetFile(QStringLiteral("QWidget{} file:///x")));
}

void TestPictures::bombInASheetIsLeftOut()
{
    // The sheet of the report: one line naming a picture of 20000 x 20000 pixels. Left out, with
    // a line in the log, and the rest of the sheet applies.
    const QString sheet = QStringLiteral("QLabel{border-image:url(%1)} QLabel{background-color:red;}")
                              .arg(m_folder->filePath(QStringLiteral("skin/bomb.png")));
    const qint64 before = memoryKb(QCoreApplication::applicationPid(), "VmRSS:");
    LogCapture log;
    const QString checked = sheetWithFitPictures(QStringLiteral("Skin sheet custom"), sheet, m_folder->path());
    QCOMPARE(log.lines.size(), 1);
    QVERIFY2(log.lines.first().startsWith(QStringLiteral("Skin sheet custom leaves out ")), qPrintable(log.all()));
    QVERIFY(log.lines.first().contains(QStringLiteral("20000 x 20000 pixels")));
    QVERIFY(showsRed(checked));
    QVERIFY2(memoryKb(QCoreApplication::applicationPid(), "VmRSS:") - before < 200 * 1024,
        qPrintable(QString::number(memoryKb(QCoreApplication::applicationPid(), "VmRSS:") - before)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
