#include "app/core/myapp.h"
#include "app/core/textfile.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QtTest>

#include <memory>

// The store's file helpers: writing a text file and clearing a folder of its files.
class TestFileHelpers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writeTextFileReplacesAndCreatesTheFolder();
    void writeTextFileReportsAFailure();
    void clearFolderDeletesFilesOnly();

private:
    std::unique_ptr<TestFolder> folder;
};

void TestFileHelpers::init()
{
    folder = std::make_unique<TestFolder>();
}

void TestFileHelpers::cleanup()
{
    folder.reset();
}

void TestFileHelpers::writeTextFileReplacesAndCreatesTheFolder()
{
    QVERIFY(myApp::WriteTextFile(QStringLiteral("跟打进度/新/段落.txt"), QStringLiteral("第一行\r\n第二行")));
    QCOMPARE(folder->readFile(QStringLiteral("跟打进度/新/段落.txt")), QStringLiteral("第一行\r\n第二行").toUtf8());
    QVERIFY(folder->writeFile(QStringLiteral("long.txt"), QByteArray(1000, 'x')));
    QVERIFY(myApp::WriteTextFile(QStringLiteral("long.txt"), QStringLiteral("短")));
    QCOMPARE(folder->readFile(QStringLiteral("long.txt")), QByteArray("\xE7\x9F\xAD"));
    QCOMPARE(readTextFile(QStringLiteral("long.txt")), QStringLiteral("短"));
    // Line ends are written as given.
    QVERIFY(myApp::WriteTextFile(QStringLiteral("lines.txt"), QStringLiteral("a\r\nb\nc\r")));
    QCOMPARE(folder->readFile(QStringLiteral("lines.txt")), QByteArray("a\r\nb\nc\r"));
    QCOMPARE(readTextFile(QStringLiteral("lines.txt")), QStringLiteral("a\nb\nc\r"));
}

void TestFileHelpers::writeTextFileReportsAFailure()
{
    QVERIFY(QDir().mkpath(folder->filePath(QStringLiteral("a-folder"))));
    QVERIFY(!myApp::WriteTextFile(QStringLiteral("a-folder"), QStringLiteral("x")));
    QVERIFY(folder->writeFile(QStringLiteral("a-file"), "x"));
    QVERIFY(!myApp::WriteTextFile(QStringLiteral("a-file/below.txt"), QStringLiteral("x")));
    QCOMPARE(folder->readFile(QStringLiteral("a-file")), QByteArray("x"));
}

void TestFileHelpers::clearFolderDeletesFilesOnly()
{
    QVERIFY(folder->writeFile(QStringLiteral("sound/1700000000"), "a"));
    QVERIFY(folder->writeFile(QStringLiteral("sound/sub/1700000001.mp3"), "b"));
    QVERIFY(folder->writeFile(QStringLiteral("sound/.hidden"), "c"));
    QVERIFY(folder->writeFile(QStringLiteral("keep.txt"), "d"));
    myApp::ClearFolder(folder->filePath(QStringLiteral("sound")));
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("sound/1700000000"))));
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("sound/sub/1700000001.mp3"))));
    QVERIFY(QFileInfo(folder->filePath(QStringLiteral("sound/sub"))).isDir());
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("sound/.hidden"))));
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("keep.txt"))));
    myApp::ClearFolder(folder->filePath(QStringLiteral("missing"))); // ignored
}

QTEST_GUILESS_MAIN(TestFileHelpers)
#include "tst_filehelpers.moc"
