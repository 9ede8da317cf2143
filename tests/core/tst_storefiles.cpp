#include "app/core/accountrecord.h"
#include "app/core/deployconfig.h"
#include "app/core/logmessage.h"
#include "app/core/myapp.h"
#include "app/core/singleinstance.h"
#include "app/core/textfile.h"
#include "online/core/uploadledger.h"
#include "platform/core/credentials.h"
#include "tests/support/logcapture.h"
#include "tests/support/sealedhome.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtTest/QtTest>

#include <functional>
#include <sys/stat.h>

namespace
{

// What stands in a file's place. (Never a link to a real device: a test that runs with every
// right and finds a guard broken would write over the device itself.)
enum class Kind { Fifo, LinkToFifo, Folder };

// A file that the program opens by its name: where it is, what reading it gives when it is
// refused (checked by `read`), and a write that must fail and leave the thing in its place
// alone. `what` is how the log names it.
struct Store {
    QString what;
    std::function<QString(const TestFolder &)> path;
    std::function<bool(const QString &path)> read; // true when it read as a missing file
    std::function<bool(const QString &path)> write; // true when it wrote
};

RecordIncrements someIncrements()
{
    RecordIncrements r;
    r.dailyChars = 5;
    r.keystrokes = 12;
    r.seconds = 3.5;
    r.wordNum = 5;
    return r;
}

QVector<Store> stores()
{
    const auto inFolder = [](const char *relative) {
        return [relative](const TestFolder &folder) { return folder.filePath(QString::fromUtf8(relative)); };
    };
    return {
        { QStringLiteral("Settings file"), inFolder("CONFIG/settings.ini"),
            [](const QString &) {
                myApp::ResetConfigToDefaults();
                myApp::Width = 777;
                myApp::ReadConfig();
                return myApp::Width == 777; // a missing file leaves the settings as they are
            },
            [](const QString &) { return myApp::WriteConfig(); } },
        { QStringLiteral("Account record"),
            [](const TestFolder &folder) {
                // A configuration folder of the row's own: the log names each path once.
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.filePath(QStringLiteral("config"))));
                return AccountRecord::storePath();
            },
            [](const QString &) {
                myApp::Jilu = 9;
                myApp::CurrentUserName = QStringLiteral("someone");
                myApp::ReadAccountRecord();
                return myApp::Jilu == 0 && myApp::CurrentUserName.isEmpty();
            },
            [](const QString &) {
                myApp::Jilu = 9;
                return myApp::WriteAccountRecord();
            } },
        { QStringLiteral("Deployment file"), inFolder("CONFIG/deploy.ini"),
            [](const QString &path) {
                return DeployConfig::serviceDeployment(path).siteRoot.isEmpty()
                    && DeployConfig::groups(path).officialGroupNumber.isEmpty()
                    && DeployConfig::resultSecrets(path).checkSecret.isEmpty();
            },
            [](const QString &path) {
                DeployConfig::Material m;
                m.checkSecret = QStringLiteral("check");
                m.innerKey = QStringLiteral("inner key 16 byt");
                m.phrase1 = QStringLiteral("phrase one 16 by");
                m.phrase2 = QStringLiteral("phrase two 16 by");
                return DeployConfig::write(path, m);
            } },
        { QStringLiteral("Unconfirmed records"), inFolder("state/unconfirmed-records"),
            [](const QString &path) {
                return UploadLedger::isEmpty(UploadLedger(path).outstanding(QStringLiteral("42")));
            },
            [](const QString &path) {
                UploadLedger ledger(path);
                ledger.begin(QStringLiteral("42"), someIncrements());
                return ledger.lastWriteSucceeded();
            } },
        { QStringLiteral("Text file"), inFolder("错字收集.txt"),
            [](const QString &path) {
                bool ok = true;
                return readTextFile(path, &ok).isEmpty() && !ok;
            },
            [](const QString &path) { return writeTextFileUtf8(path, QStringLiteral("错")); } },
        { QStringLiteral("Single-instance lock"),
            [](const TestFolder &folder) { return SingleInstance(QStringLiteral("XS"), folder.path()).lockPath(); },
            // The program starts as without a lock.
            [](const QString &path) {
                return SingleInstance(QStringLiteral("XS"), QFileInfo(path).path()).tryAcquire();
            },
            [](const QString &) { return false; } },
        { QStringLiteral("Credential key file"), inFolder("keys/credential.key"),
            [](const QString &path) {
                Credentials::setKeyFilePath(path);
                QString plain;
                return !Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:AAAA"), &plain);
            },
            [](const QString &path) {
                Credentials::setKeyFilePath(path);
                QString stored;
                return Credentials::protect(QStringLiteral("Token"), QStringLiteral("secret"), &stored);
            } },
    };
}

bool makeFifo(const QString &path)
{
    return QDir().mkpath(QFileInfo(path).absolutePath()) && ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

bool isFifo(const QString &path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A FIFO elsewhere, for the links.
QString elsewhere(const QString &path)
{
    return path + QStringLiteral(".elsewhere");
}

bool plant(Kind kind, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    switch (kind) {
    case Kind::Fifo:
        return makeFifo(path);
    case Kind::LinkToFifo:
        return makeFifo(elsewhere(path)) && QFile::link(elsewhere(path), path);
    case Kind::Folder:
        return QDir().mkpath(path);
    }
    return false;
}

// Still what was planted: nothing was written in its place.
bool stillPlanted(Kind kind, const QString &path)
{
    const QFileInfo info(path);
    switch (kind) {
    case Kind::Fifo:
        return isFifo(path);
    case Kind::LinkToFifo:
        return info.isSymLink() && info.symLinkTarget() == elsewhere(path) && isFifo(elsewhere(path));
    case Kind::Folder:
        return info.isDir();
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// Every file the program opens by its name, with a FIFO, a link to one or a folder in its place:
// opening a FIFO would wait for ever for its other end. Each is refused with one line in the
// log, read as a missing file, and never written over.
class TestStoreFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void refusedReadAsMissingAndKept_data();
    void refusedReadAsMissingAndKept();
    void logGoesToTheErrorStream_data();
    void logGoesToTheErrorStream();
    void accountRecordIsTheNativeStoresFile();
};

void TestStoreFiles::initTestCase()
{
    Credentials::setSecretServiceAllowed(false);
}

void TestStoreFiles::cleanup()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(SealedHome::path() + QStringLiteral("/config")));
    Credentials::setKeyFilePath(QString());
    myApp::ResetConfigToDefaults();
}

void TestStoreFiles::refusedReadAsMissingAndKept_data()
{
    QTest::addColumn<int>("store");
    QTest::addColumn<Kind>("kind");
    const QVector<Store> all = stores();
    for (int i = 0; i < all.size(); ++i) {
        const QByteArray name = all.at(i).what.toUtf8();
        QTest::addRow("%s: FIFO", name.constData()) << i << Kind::Fifo;
        QTest::addRow("%s: link to a FIFO", name.constData()) << i << Kind::LinkToFifo;
        QTest::addRow("%s: folder", name.constData()) << i << Kind::Folder;
    }
}

void TestStoreFiles::refusedReadAsMissingAndKept()
{
    QFETCH(int, store);
    QFETCH(Kind, kind);
    const Store s = stores().at(store);
    TestFolder folder;
    const QString path = s.path(folder);
    QVERIFY(plant(kind, path));
    LogCapture log;
    QVERIFY(s.read(path));
    QVERIFY(!s.write(path));
    QVERIFY(!s.write(path));
    QVERIFY(stillPlanted(kind, path));
    // Said once, however often the program comes back to it.
    int lines = 0;
    for (const QString &line : log.lines)
        lines += line.contains(s.what) && line.contains(QStringLiteral("not a regular file")) ? 1 : 0;
    QVERIFY2(lines == 1, qPrintable(log.all()));
}

void TestStoreFiles::logGoesToTheErrorStream_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("FIFO") << Kind::Fifo;
    QTest::newRow("link to a FIFO") << Kind::LinkToFifo;
    QTest::newRow("folder") << Kind::Folder;
}

void TestStoreFiles::logGoesToTheErrorStream()
{
    // The log's own lines have nowhere else to go: the handler returns, the FIFO stays.
    QFETCH(Kind, kind);
    TestFolder folder;
    QVERIFY(plant(kind, folder.filePath(logFilePath())));
    const QMessageLogContext context;
    logMessageHandler(QtWarningMsg, context, QStringLiteral("a line"));
    logMessageHandler(QtWarningMsg, context, QStringLiteral("another"));
    QVERIFY(stillPlanted(kind, folder.filePath(logFilePath())));
}

void TestStoreFiles::accountRecordIsTheNativeStoresFile()
{
    // Named directly, it is still the file that earlier versions kept in the native store.
    QCOMPARE(AccountRecord::storePath(),
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"))
            .fileName());
}

XS_SEALED_CORE_TEST_MAIN(TestStoreFiles)
#include "tst_storefiles.moc"
