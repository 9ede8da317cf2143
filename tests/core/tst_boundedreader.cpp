/*
 * Builds one temporary tree of ordinary files, links, a FIFO and an oversized file, then checks
 * readFileBytes(), readTextFile() and containedPath() against it. initTestCase() makes the tree
 * once, before the other slots, and they share it without changing its entries; the last test only
 * adds a link beside the folder. The reader tests compare the kind of refusal and the bytes handed
 * out. The path tests compare full canonical paths, with an empty string meaning that the name was
 * refused.
 */
#include "app/core/textfile.h"
#include "resources/resources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <sys/stat.h>

// The bounded file reader and the containment of configured names: what a setting, a listing
// or a text from outside can name must neither leave its folder nor block or fill the program.
class TestBoundedReader : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once before the other slots, and the rows they use depend on the tree it
    // makes.
    void initTestCase();
    void readerTakesOnlySmallRegularFiles_data();
    void readerTakesOnlySmallRegularFiles();
    void readerKeepsToTheCapItIsGiven_data();
    void readerKeepsToTheCapItIsGiven();
    void textReaderPassesTheRefusalOn();
    void refusalsHaveAReason();
    void containedPathKeepsNamesInside_data();
    void containedPathKeepsNamesInside();
    void containedPathOfAMissingOrLinkedFolder();

private:
    // Joins the names without resolving links or checking existence, so it can also name entries
    // that are missing or still to be made.
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    // Owns the whole tree: the directory is removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_root; // the folder names are joined to: <dir>/folder
};

void TestBoundedReader::initTestCase()
{
    // Registers the compiled-in resources; the row that reads a ":/" path needs them.
    XsResources::init();
    QVERIFY(m_dir.isValid());
    QDir top(m_dir.path());
    QVERIFY(top.mkpath(QStringLiteral("folder/sub")));
    QVERIFY(top.mkpath(QStringLiteral("outside")));
    // Canonical, because containedPath() returns paths with links resolved. The temporary
    // directory may itself be reached through a link, and then the plain path would not compare
    // equal.
    m_root = QFileInfo(path(QStringLiteral("folder"))).canonicalFilePath();
    // QVERIFY and QCOMPARE leave the enclosing function with a bare return, so this lambda has to
    // return void.
    const auto write = [this](const QString &relative, const QByteArray &bytes) {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    };
    write(QStringLiteral("folder/inside.txt"), "inside");
    write(QStringLiteral("folder/sub/a.txt"), "a");
    write(QStringLiteral("folder/empty.txt"), QByteArray());
    write(QStringLiteral("outside/secret.txt"), "secret");
    // The first argument is the target and the second the link. out.txt and outdir lead out of the
    // folder, while in.txt stays within it.
    QVERIFY(QFile::link(path(QStringLiteral("outside/secret.txt")), path(QStringLiteral("folder/out.txt"))));
    QVERIFY(QFile::link(path(QStringLiteral("folder/inside.txt")), path(QStringLiteral("folder/in.txt"))));
    QVERIFY(QFile::link(path(QStringLiteral("outside")), path(QStringLiteral("folder/outdir"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path(QStringLiteral("folder/zero.txt"))));
    // mkfifo() is a POSIX call that takes bytes, hence encodeName(); it returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("folder/fifo.txt"))).constData(), 0600), 0);
    // Sparse: one byte past the cap costs no disk and no time to make.
    QFile large(path(QStringLiteral("folder/large.txt")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte more than the limit is the smallest size that must be refused, so this file tests
    // the exact edge.
    QVERIFY(large.resize(maxReadFileBytes + 1));
}

void TestBoundedReader::readerTakesOnlySmallRegularFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QByteArray>("bytes");
    const auto in = [this](const char *name) { return path(QStringLiteral("folder/") + QLatin1String(name)); };
    QTest::newRow("regular file") << in("inside.txt") << int(ReadRefusal::None) << QByteArray("inside");
    QTest::newRow("empty file") << in("empty.txt") << int(ReadRefusal::None) << QByteArray();
    QTest::newRow("link to a regular file") << in("in.txt") << int(ReadRefusal::None) << QByteArray("inside");
    // The bytes column is left empty here because the test checks only the size of a resource.
    QTest::newRow("compiled-in resource")
        << QStringLiteral(":/image/common1500.txt") << int(ReadRefusal::None) << QByteArray();
    QTest::newRow("missing") << in("nowhere.txt") << int(ReadRefusal::Missing) << QByteArray();
    QTest::newRow("folder") << in("sub") << int(ReadRefusal::NotRegular) << QByteArray();
    // Opening a FIFO would wait for a writer that never comes.
    QTest::newRow("FIFO") << in("fifo.txt") << int(ReadRefusal::NotRegular) << QByteArray();
    // Reading /dev/zero would never end and fill the memory.
    QTest::newRow("/dev/zero") << QStringLiteral("/dev/zero") << int(ReadRefusal::NotRegular) << QByteArray();
    // The link has an ordinary name inside the folder, so the reader must judge the target and not
    // the link itself.
    QTest::newRow("link to /dev/zero") << in("zero.txt") << int(ReadRefusal::NotRegular) << QByteArray();
    QTest::newRow("one byte over the cap") << in("large.txt") << int(ReadRefusal::TooLarge) << QByteArray();
}

void TestBoundedReader::readerTakesOnlySmallRegularFiles()
{
    QFETCH(QString, file);
    QFETCH(int, refusal);
    QFETCH(QByteArray, bytes);
    // Starts with content so that a refusal must clear it: the refused rows expect an empty array,
    // and a reader that left the buffer alone would fail them.
    QByteArray read("left over");
    QCOMPARE(int(readFileBytes(file, &read)), refusal);
    // Paths starting with ":" belong to Qt's resource system. The text there is not repeated in
    // this test, so a minimum size stands in for a comparison.
    if (file.startsWith(QLatin1Char(':')))
        QVERIFY(read.size() > 1000); // the 1500 common characters
    else
        QCOMPARE(read, bytes);
}

void TestBoundedReader::readerKeepsToTheCapItIsGiven_data()
{
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("refusal");
    // inside.txt holds 6 bytes.
    QTest::newRow("cap above the size") << qint64(7) << int(ReadRefusal::None);
    // The cap is inclusive: 6 bytes pass with a cap of 6 and are refused with a cap of 5.
    QTest::newRow("cap at the size") << qint64(6) << int(ReadRefusal::None);
    QTest::newRow("cap one below the size") << qint64(5) << int(ReadRefusal::TooLarge);
}

void TestBoundedReader::readerKeepsToTheCapItIsGiven()
{
    QFETCH(qint64, cap);
    QFETCH(int, refusal);
    QByteArray read;
    QCOMPARE(int(readFileBytes(path(QStringLiteral("folder/inside.txt")), &read, cap)), refusal);
    // With a refusal nothing may be handed out, not even the first bytes up to the cap; without
    // one the six bytes must be there.
    QCOMPARE(read.isEmpty(), refusal != int(ReadRefusal::None));
}

// The three reads share ok and refusal on purpose. Both start at the values for success, so the
// first read must change them, and the last read must undo what the refused ones left. Changing
// the order would weaken the test.
void TestBoundedReader::textReaderPassesTheRefusalOn()
{
    bool ok = true;
    ReadRefusal refusal = ReadRefusal::None;
    QVERIFY(readTextFile(path(QStringLiteral("folder/fifo.txt")), &ok, LineEnds::Text, &refusal).isEmpty());
    QVERIFY(!ok);
    QCOMPARE(refusal, ReadRefusal::NotRegular);
    QVERIFY(readTextFile(path(QStringLiteral("folder/large.txt")), &ok, LineEnds::Text, &refusal).isEmpty());
    QCOMPARE(refusal, ReadRefusal::TooLarge);
    // Here ok is still false and refusal still TooLarge from the call before, so a good read has
    // to reset both.
    QCOMPARE(readTextFile(path(QStringLiteral("folder/inside.txt")), &ok, LineEnds::Text, &refusal),
        QStringLiteral("inside"));
    QVERIFY(ok);
    QCOMPARE(refusal, ReadRefusal::None);
}

void TestBoundedReader::refusalsHaveAReason()
{
    QVERIFY(refusalText(ReadRefusal::None).isEmpty());
    QSet<QString> reasons;
    for (ReadRefusal r :
        { ReadRefusal::Missing, ReadRefusal::NotRegular, ReadRefusal::TooLarge, ReadRefusal::Unreadable })
        reasons.insert(refusalText(r));
    // A set drops duplicates, so a size of 4 means that the four refusals have four different
    // texts.
    QCOMPARE(reasons.size(), 4);
    QVERIFY(!reasons.contains(QString()));
}

void TestBoundedReader::containedPathKeepsNamesInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("inside"); // relative to the folder; empty: refused
    QTest::newRow("plain name") << QStringLiteral("inside.txt") << QStringLiteral("inside.txt");
    QTest::newRow("subfolder") << QStringLiteral("sub/a.txt") << QStringLiteral("sub/a.txt");
    // The name is judged by where it ends and not by containing "..": this one goes up once from
    // sub and is still in the folder.
    QTest::newRow("up and back in") << QStringLiteral("sub/../inside.txt") << QStringLiteral("inside.txt");
    // A file that does not exist yet is allowed as long as its folder exists; "nowhere/new.txt"
    // below fails on that condition.
    QTest::newRow("not made yet") << QStringLiteral("new.txt") << QStringLiteral("new.txt");
    // The result is the target of the link, so the expected name is inside.txt and not in.txt.
    QTest::newRow("link inside") << QStringLiteral("in.txt") << QStringLiteral("inside.txt");
    QTest::newRow("parent") << QStringLiteral("../outside/secret.txt") << QString();
    QTest::newRow("up from a subfolder") << QStringLiteral("sub/../../outside/secret.txt") << QString();
    // Going up from the root stays at the root, so the name can have more steps up than the
    // temporary folder is deep.
    QTest::newRow("up to /dev/zero") << QStringLiteral("../../../../../../../../../dev/zero") << QString();
    QTest::newRow("absolute outside") << QStringLiteral("/etc/passwd") << QString();
    QTest::newRow("absolute /dev/zero") << QStringLiteral("/dev/zero") << QString();
    QTest::newRow("link to a file outside") << QStringLiteral("out.txt") << QString();
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero.txt") << QString();
    QTest::newRow("through a linked folder") << QStringLiteral("outdir/secret.txt") << QString();
    // The file does not exist, so it has no target to resolve. The folder it would be made in has
    // to be resolved instead, and that one lies outside.
    QTest::newRow("new file in a linked folder") << QStringLiteral("outdir/new.txt") << QString();
    QTest::newRow("in a missing folder") << QStringLiteral("nowhere/new.txt") << QString();
    // Only something within the folder counts as inside; the folder itself is refused, also when
    // reached through "sub/..".
    QTest::newRow("the folder itself") << QStringLiteral(".") << QString();
    QTest::newRow("back up to the folder") << QStringLiteral("sub/..") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestBoundedReader::containedPathKeepsNamesInside()
{
    QFETCH(QString, name);
    QFETCH(QString, inside);
    // An accepted name is expected as an absolute path: "sub/../inside.txt" becomes m_root
    // followed by "/inside.txt".
    const QString expected = inside.isEmpty() ? QString() : m_root + QLatin1Char('/') + inside;
    QCOMPARE(containedPath(path(QStringLiteral("folder")), name), expected);
    // Relative folder names (as the program uses them, from its working folder) judge alike.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process. It is put back before the comparison,
    // because a failing QCOMPARE returns at once and would leave later tests in the temporary
    // folder.
    QDir::setCurrent(m_dir.path());
    const QString relative = containedPath(QStringLiteral("folder"), name);
    QDir::setCurrent(previous);
    QCOMPARE(relative, expected);
}

void TestBoundedReader::containedPathOfAMissingOrLinkedFolder()
{
    QVERIFY(containedPath(path(QStringLiteral("no folder")), QStringLiteral("inside.txt")).isEmpty());
    // A folder that is itself a link holds what its target holds, and an absolute name of a
    // file inside it is inside.
    QVERIFY(QFile::link(path(QStringLiteral("folder")), path(QStringLiteral("linked"))));
    const QString expected = m_root + QStringLiteral("/inside.txt");
    QCOMPARE(containedPath(path(QStringLiteral("linked")), QStringLiteral("inside.txt")), expected);
    // An absolute name is not refused as such: "/etc/passwd" fails for lying outside, while this
    // one passes even though the folder is given by its link.
    QCOMPARE(containedPath(path(QStringLiteral("linked")), expected), expected);
}

QTEST_GUILESS_MAIN(TestBoundedReader)
#include "tst_boundedreader.moc"
