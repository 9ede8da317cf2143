#include "online/core/uploadlog.h"
#include "tests/support/testfolder.h"

#include <QtCore/QFile>
#include <QtTest/QtTest>

namespace
{

const QString logName = QStringLiteral("log.txt");

} // namespace

// The log file as it is read for the service and trimmed after the reply: the bound, the line
// ends, what is kept.
class TestUploadLog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void read_data();
    void read();
    void boundCutsAtALineStart_data();
    void boundCutsAtALineStart();
    void removeSent_data();
    void removeSent();

private:
    std::unique_ptr<TestFolder> m_folder;
};

void TestUploadLog::init()
{
    m_folder = std::make_unique<TestFolder>();
}

void TestUploadLog::cleanup()
{
    m_folder.reset();
}

void TestUploadLog::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF lines") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
    QTest::newRow("UTF-8") << QByteArray("错误 \r\n") << QStringLiteral("错误 \n");
    // A log written on Windows in the local code page.
    QTest::newRow("GB18030") << QByteArray("\xb4\xed\xce\xf3\r\n") << QStringLiteral("错误\n");
    QTest::newRow("lone CR stays") << QByteArray("a\rb") << QStringLiteral("a\rb");
}

void TestUploadLog::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(m_folder->writeFile(logName, bytes));
    const std::optional<UploadLog::Snapshot> snapshot = UploadLog::read(logName);
    QVERIFY(snapshot);
    QCOMPARE(snapshot->text, text);
    QCOMPARE(snapshot->bytes, bytes);
    // Reading leaves the file as it was.
    QCOMPARE(m_folder->readFile(logName), bytes);
}

void TestUploadLog::boundCutsAtALineStart_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("within the bound") << QByteArray("one\ntwo\n") << 8 << QByteArray("one\ntwo\n");
    QTest::newRow("oldest line dropped") << QByteArray("one\ntwo\nsix\n") << 9 << QByteArray("two\nsix\n");
    QTest::newRow("cut right after a line end") << QByteArray("one\ntwo\n") << 4 << QByteArray("two\n");
    QTest::newRow("several lines dropped") << QByteArray("1\n2\n3\n45678\n") << 7 << QByteArray("45678\n");
    // One line longer than the bound: its end is kept rather than nothing.
    QTest::newRow("no line end in the tail") << QByteArray("0123456789") << 4 << QByteArray("6789");
}

void TestUploadLog::boundCutsAtALineStart()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxBytes);
    QFETCH(QByteArray, kept);
    QVERIFY(m_folder->writeFile(logName, bytes));
    const std::optional<UploadLog::Snapshot> snapshot = UploadLog::read(logName, maxBytes);
    QVERIFY(snapshot);
    QCOMPARE(snapshot->bytes, kept);
    // The file keeps the bound too, so it begins with what is sent.
    QCOMPARE(m_folder->readFile(logName), kept);
}

void TestUploadLog::removeSent_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QByteArray>("left"); // empty: the file is gone
    QTest::newRow("all of it") << QByteArray("a\r\n") << QByteArray("a\r\n") << true << QByteArray();
    QTest::newRow("lines written since stay")
        << QByteArray("a\r\n") << QByteArray("a\r\nb\r\n") << true << QByteArray("b\r\n");
    // Replaced meanwhile (another program, a hand): nothing of it is removed.
    QTest::newRow("file no longer begins with it")
        << QByteArray("a\r\n") << QByteArray("x\r\na\r\n") << false << QByteArray("x\r\na\r\n");
}

void TestUploadLog::removeSent()
{
    QFETCH(QByteArray, sent);
    QFETCH(QByteArray, now);
    QFETCH(bool, removed);
    QFETCH(QByteArray, left);
    QVERIFY(m_folder->writeFile(logName, now));
    QCOMPARE(UploadLog::removeSent(logName, sent), removed);
    QCOMPARE(QFile::exists(logName), !left.isEmpty());
    if (!left.isEmpty())
        QCOMPARE(m_folder->readFile(logName), left);
}

QTEST_GUILESS_MAIN(TestUploadLog)
#include "tst_uploadlog.moc"
