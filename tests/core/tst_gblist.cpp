/*
 * Checks the resource :/image/GB.txt and the look-up myApp::ReadGbList() against each other's
 * expectations. The first test pins the raw bytes and the decoded text of the list, the second
 * asks the look-up about single texts that must or must not be found.
 */
#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "resources/resources.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtTest/QtTest>

// The built-in list of the GB2312 characters and the look-up in it.
class TestGbList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void gbListHoldsTheGb2312Hanzi();
    void readGbList_data();
    void readGbList();
};

void TestGbList::initTestCase()
{
    // Runs once before the tests, so that the ":/" path can be opened.
    XsResources::init();
}

void TestGbList::gbListHoldsTheGb2312Hanzi()
{
    QFile file(QStringLiteral(":/image/GB.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    // One line feed, and it belongs to the CR LF at the end: the whole list is a single line.
    QCOMPARE(bytes.count('\n'), 1);
    const QString text = readTextFile(QStringLiteral(":/image/GB.txt"));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QString line = text.trimmed();
    QCOMPARE(line.size(), 6763);
    // A set drops duplicates, so an equal size means that no character occurs twice.
    QCOMPARE(QSet<QChar>(line.begin(), line.end()).size(), 6763);
    QCOMPARE(line.at(0), QChar(0x554A)); // 啊, the first of level 1
    QCOMPARE(line.at(line.size() - 1), QChar(0x9F44)); // 齄, the last of level 2
}

void TestGbList::readGbList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("啊") << QStringLiteral("啊") << true;
    QTest::newRow("齄") << QStringLiteral("齄") << true;
    QTest::newRow("中") << QStringLiteral("中") << true;
    QTest::newRow("們 (traditional)") << QStringLiteral("們") << false;
    // Outside the basic plane: one character, but two QChars.
    QTest::newRow("𠀀") << QStringLiteral("𠀀") << false;
    QTest::newRow("a") << QStringLiteral("a") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("CR LF") << QStringLiteral("\r\n") << false;
    QTest::newRow("LF") << QStringLiteral("\n") << false;
    QTest::newRow("BOM") << QString(QChar(0xFEFF)) << false;
    // Neighbours in the list, so a plain substring search would find them.
    QTest::newRow("two characters") << QStringLiteral("啊阿") << false;
    QTest::newRow("full-width comma") << QStringLiteral("，") << false;
}

void TestGbList::readGbList()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(myApp::ReadGbList(text), expected);
}

QTEST_GUILESS_MAIN(TestGbList)
#include "tst_gblist.moc"
