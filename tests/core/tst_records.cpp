/*
 * Tests the account record, the progress record, credential protection, text files and small
 * helpers against real files in a temporary home. main() redirects the environment before Qt
 * starts, and init() then gives each test a new working folder, a new key place and no stored
 * record. Most record tests fill the static variables of myApp, write, clear or spoil them and
 * read again, so that what returns must come from the store. Credentials also keeps process-wide
 * settings, which cleanup() puts back, and resetForTests() makes it forget what it has loaded.
 */
#include "app/accountrecord.h"
#include "app/helpers.h"
#include "app/myapp.h"
#include "app/textfile.h"
#include "platform/credentials.h"
#include "resources/resources.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtCore/QTimer>
#include <QtTest/QtTest>

#include <sys/resource.h>
#include <sys/stat.h>

#include <memory>

namespace
{

// Every per-user folder of this test program points into a temporary home, set before the
// application object exists, so that no test reads or writes the user's own settings store,
// key file or keyring.
struct SealedHome {
    // Removed with its content when the SealedHome object ends.
    QTemporaryDir dir;
    SealedHome()
    {
        const QByteArray path = QFile::encodeName(dir.path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/config");
        qputenv("XDG_DATA_HOME", path + "/data");
        qputenv("XDG_CACHE_HOME", path + "/cache");
        qputenv("XDG_RUNTIME_DIR", path + "/runtime");
        QDir().mkpath(dir.path() + QStringLiteral("/runtime"));
        // The runtime folder is expected to be open to its owner alone, so the mode is set
        // explicitly and does not depend on the umask.
        QFile::setPermissions(dir.path() + QStringLiteral("/runtime"),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // An inherited XS_CREDENTIAL_KEY_FILE would move the default key file out of the temporary
        // home, as keyFileIsOnlyForTheUser() shows.
        qunsetenv("XS_CREDENTIAL_KEY_FILE");
        qunsetenv("XS_NO_SECRET_SERVICE");
    }
};

// Not owning: main() points it at its local SealedHome, which outlives the test run.
SealedHome *sealedHome = nullptr;

// Collects the messages of the Qt message handler while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // Set before the handler is installed, so that the first message already finds its
        // collector.
        current = this;
        previous = qInstallMessageHandler(handler);
    }
    ~LogCapture()
    {
        // The earlier handler returns first; after that no new message is directed here, and the
        // pointer can be emptied.
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    QStringList lines;

private:
    // Qt takes a plain function pointer without user data, so the collector is reached through the
    // static pointer. Messages are kept without their type and are not passed on, which also keeps
    // expected warnings out of the test output.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (current)
            current->lines << message;
    }
    // Holds a single collector, so two captures must not overlap; tests that need several put each
    // in its own block.
    static LogCapture *current;
    QtMessageHandler previous = nullptr;
};
LogCapture *LogCapture::current = nullptr;

// Asks QSettings for the path instead of building it, so the tests look at the very file that
// belongs to this organisation and application name. Constructing the object does not create the
// file.
QString recordFilePath()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"))
        .fileName();
}

// A file that cannot be opened gives empty bytes. A check that some text is absent therefore needs
// another check that the file was really read.
QByteArray recordFileBytes()
{
    QFile file(recordFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the account variables to their empty state. Called between a write and a read, it plays a
// restart: whatever is there afterwards was loaded from the store.
void clearAccountVariables()
{
    myApp::Jilu = 0;
    myApp::TempJilu = 0;
    myApp::Totaljs = 0;
    myApp::Totalti = 0;
    myApp::Totalco = 0;
    myApp::Day.clear();
    myApp::Day2.clear();
    myApp::CurrentUserId.clear();
    myApp::CurrentUserName.clear();
    myApp::CurrentUserPwd.clear();
    myApp::Token.clear();
    myApp::Uuid.clear();
}

qint64 processCpuMicroseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // User and system time are added for the whole process. The microsecond parts may add up to
    // more than a second without a carry, for example 1 s 700000 us and 0 s 600000 us give 1300000
    // + 1000000 - 1000000 = 1300000 + 0 s, that is 2300000 less nothing of the second part.
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000 + usage.ru_utime.tv_usec
        + usage.ru_stime.tv_usec;
}

} // namespace

// Records store, progress record, file and text helpers, the credential
// protection, and the small helpers.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Statistics and account record.
    void firstStartHasEmptyRecord();
    void accountRecordRoundTrip();
    void protectedFieldsAreNotPlainInTheStore();
    void plainStoredValuesAreProtectedOnNextWrite();
    void valueThatCannotBeUnprotectedReadsEmptyAndIsLogged();
    void keyFileIsOnlyForTheUser();
    void keyFileOpenToOthersIsNarrowed();
    void protectedValueIsBoundToItsField();
    void fallbackWithoutSessionBus();
    void fallbackWithSessionBusButNoSecretService();
    void derivedFigures_data();
    void derivedFigures();
    void dayRules_data();
    void dayRules();
    void dateTextRoundTrip();

    // Progress record.
    void progressWithoutNameOrTextMakesNoFile();
    void progressIsCreatedOnceAndThenRead();
    void progressTitleStaysInsideItsFolder();

    // Files and texts.
    void readerDecodesEveryEncodingAlike_data();
    void readerDecodesEveryEncodingAlike();
    void readerReportsAMissingFile();
    void writeTextFileReplacesAndCreatesTheFolder();
    void writeTextFileReportsAFailure();
    void safeFileName_data();
    void safeFileName();
    void clearFolderDeletesFilesOnly();
    void gbListHoldsTheGb2312Hanzi();
    void readGbList_data();
    void readGbList();
    void jsonFromText();
    void jsonToText();
    void utf8Conversions();

    // Small helpers.
    void md5Hex_data();
    void md5Hex();
    void letterToKeyCode_data();
    void letterToKeyCode();
    void waitZeroReturnsAtOnce();
    void waitHandlesTimersAndLastsItsTime();
    void waitDoesNotSpin();
    void nestedWaitsEndInnerFirst();

private:
    // Relative names given to myApp and to readTextFile() resolve inside this folder, which is why
    // tests can write through it and read back by the same short name.
    std::unique_ptr<TestFolder> folder;
    // Apart from the working folder, whose complete listing progressTitleStaysInsideItsFolder()
    // compares; a key file in there would spoil it.
    std::unique_ptr<QTemporaryDir> keyDir;
};

void TestRecords::initTestCase()
{
    XsResources::init();
    // The native store of this test lives in the sealed home (XDG_CONFIG_HOME), never in ~/.config.
    QVERIFY(recordFilePath().startsWith(sealedHome->dir.path()));
}

void TestRecords::init()
{
    folder = std::make_unique<TestFolder>();
    keyDir = std::make_unique<QTemporaryDir>();
    // The record lives in the sealed home, which all tests share, so it has to be removed
    // separately from the per-test folders.
    QFile::remove(recordFilePath());
    Credentials::setSecretServiceAllowed(false); // no test reaches a keyring
    // The subfolder keys does not exist yet. Protecting a value has to create it, and
    // keyFileIsOnlyForTheUser() checks the mode it gets.
    Credentials::setKeyFilePath(keyDir->filePath(QStringLiteral("keys/credential.key")));
    clearAccountVariables();
    myApp::ResetConfigToDefaults();
    myApp::Zdzs = 0;
    myApp::sendingWindowTextLength = 0;
}

void TestRecords::cleanup()
{
    QFile::remove(recordFilePath());
    // An empty path selects the default place again. This setting and the next belong to the
    // process and would otherwise reach into the following test.
    Credentials::setKeyFilePath(QString());
    Credentials::setSecretServiceAllowed(true);
    folder.reset();
    keyDir.reset();
}

void TestRecords::firstStartHasEmptyRecord()
{
    // Leftover values show that reading without a record resets the variables and does not merely
    // skip them.
    myApp::Jilu = 7;
    myApp::Day = QStringLiteral("x");
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Jilu, 0);
    QCOMPARE(myApp::Totalti, 0.0);
    QVERIFY(myApp::Day.isEmpty());
    QVERIFY(myApp::Day2.isEmpty());
    QVERIFY(myApp::Token.isEmpty());
    // Reading alone must not create the store.
    QVERIFY(!QFile::exists(recordFilePath()));
}

void TestRecords::accountRecordRoundTrip()
{
    myApp::Jilu = 123456;
    myApp::TempJilu = 789;
    myApp::Totaljs = 654321;
    // The half second would be lost if the total passed through an integer.
    myApp::Totalti = 3725.5;
    myApp::Totalco = 250000;
    myApp::Day = AccountRecord::dateText(QDate(2024, 2, 29));
    myApp::Day2 = AccountRecord::dateText(QDate(2025, 1, 1));
    myApp::CurrentUserId = QStringLiteral("42");
    myApp::CurrentUserName = QStringLiteral("星梭用户");
    // The password mixes ASCII and Chinese, so the text encoding has to survive protection and
    // storage as well.
    myApp::CurrentUserPwd = QStringLiteral("S3cret-密码-987");
    myApp::Token = QStringLiteral("tok-0123456789abcdef");
    myApp::Uuid = QStringLiteral("{5f0c3a52-8d41-4b8e-9d6a-0c1e2f3a4b5c}");
    QVERIFY(myApp::WriteAccountRecord());

    clearAccountVariables();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Jilu, 123456);
    QCOMPARE(myApp::TempJilu, 789);
    QCOMPARE(myApp::Totaljs, 654321);
    QCOMPARE(myApp::Totalti, 3725.5);
    QCOMPARE(myApp::Totalco, 250000);
    QCOMPARE(myApp::Day, AccountRecord::dateText(QDate(2024, 2, 29)));
    QCOMPARE(myApp::Day2, AccountRecord::dateText(QDate(2025, 1, 1)));
    QCOMPARE(myApp::CurrentUserId, QStringLiteral("42"));
    QCOMPARE(myApp::CurrentUserName, QStringLiteral("星梭用户"));
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("S3cret-密码-987"));
    QCOMPARE(myApp::Token, QStringLiteral("tok-0123456789abcdef"));
    QCOMPARE(myApp::Uuid, QStringLiteral("{5f0c3a52-8d41-4b8e-9d6a-0c1e2f3a4b5c}"));

    // Logging out empties the token in the store as well.
    myApp::Token.clear();
    QVERIFY(myApp::WriteAccountRecord());
    // The stale value shows that an empty stored token replaces the one in memory, while the
    // password from the first write stays untouched.
    myApp::Token = QStringLiteral("stale");
    myApp::ReadAccountRecord();
    QVERIFY(myApp::Token.isEmpty());
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("S3cret-密码-987"));
}

void TestRecords::protectedFieldsAreNotPlainInTheStore()
{
    myApp::CurrentUserName = QStringLiteral("reader");
    myApp::CurrentUserPwd = QStringLiteral("hunter2-unique-password");
    myApp::Token = QStringLiteral("token-unique-value-31337");
    QVERIFY(myApp::WriteAccountRecord());
    // init() has ruled out the Secret Service, which leaves the AES-GCM backend with its key file.
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);

    const QByteArray bytes = recordFileBytes();
    // The user name is stored readable. Finding it proves that the bytes were loaded, so the
    // absence checks that follow mean something.
    QVERIFY(bytes.contains("reader"));
    QVERIFY(!bytes.contains("hunter2"));
    QVERIFY(!bytes.contains("token-unique"));
    // Plain Base64 would hide the password from a text search without protecting it, so that form
    // is looked for too.
    QVERIFY(!bytes.contains(QByteArray("hunter2-unique-password").toBase64()));

    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
    const QString pwd = store.value(QStringLiteral("XsConfig/CurrentUserPwd")).toString();
    const QString token = store.value(QStringLiteral("XsConfig/Token")).toString();
    QVERIFY(pwd.startsWith(QLatin1String("xsprot:gcm1:")));
    QVERIFY(token.startsWith(QLatin1String("xsprot:gcm1:")));
    // The marker at the start tells protected from plain values. That lets ReadAccountRecord()
    // accept both kinds, as plainStoredValuesAreProtectedOnNextWrite() relies on.
    QVERIFY(Credentials::isProtected(pwd));
    QVERIFY(!Credentials::isProtected(QStringLiteral("hunter2-unique-password")));
    // Twelve keys, in the group XsConfig.
    QCOMPARE(store.childGroups(), QStringList { QStringLiteral("XsConfig") });
    store.beginGroup(QStringLiteral("XsConfig"));
    // Twelve matches the variables that clearAccountVariables() empties. The group must be open
    // for this call, whereas childGroups() above is asked at the root.
    QCOMPARE(store.childKeys().size(), 12);
}

void TestRecords::plainStoredValuesAreProtectedOnNextWrite()
{
    {
        // The block ends the life of this QSettings object, which writes its pending values to
        // disk before the raw bytes are read.
        QSettings store(
            QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
        store.setValue(QStringLiteral("XsConfig/CurrentUserName"), QStringLiteral("old"));
        store.setValue(QStringLiteral("XsConfig/CurrentUserPwd"), QStringLiteral("plain-old-password"));
        store.setValue(QStringLiteral("XsConfig/Token"), QStringLiteral("plain-old-token"));
        store.setValue(QStringLiteral("XsConfig/Jilu"), 10);
    }
    QVERIFY(recordFileBytes().contains("plain-old-password"));

    // Values without the protection marker are taken as they stand.
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("plain-old-password"));
    QCOMPARE(myApp::Token, QStringLiteral("plain-old-token"));
    QCOMPARE(myApp::Jilu, 10);

    QVERIFY(myApp::WriteAccountRecord());
    const QByteArray bytes = recordFileBytes();
    QVERIFY(!bytes.contains("plain-old-password"));
    QVERIFY(!bytes.contains("plain-old-token"));

    // Clearing in between makes sure that the second read really undoes the protection and does
    // not just leave the earlier values in place.
    clearAccountVariables();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("plain-old-password"));
    QCOMPARE(myApp::Token, QStringLiteral("plain-old-token"));
}

void TestRecords::valueThatCannotBeUnprotectedReadsEmptyAndIsLogged()
{
    myApp::CurrentUserPwd = QStringLiteral("secret-of-another-key");
    myApp::Token = QStringLiteral("token-of-another-key");
    myApp::CurrentUserName = QStringLiteral("kept");
    // Protected here with the key that belongs to keyDir, before the path changes.
    QVERIFY(myApp::WriteAccountRecord());

    // Another user or machine: another key.
    QTemporaryDir otherKeys;
    Credentials::setKeyFilePath(otherKeys.filePath(QStringLiteral("credential.key")));
    {
        // Make that other key exist, as another user's would.
        QString stored;
        // With a real second key in place, the read below fails because the key does not match and
        // not because a key file is absent; the missing file has its own check further down.
        QVERIFY(Credentials::protect(QStringLiteral("probe"), QStringLiteral("x"), &stored));
    }
    LogCapture log;
    myApp::ReadAccountRecord();
    QVERIFY(myApp::CurrentUserPwd.isEmpty());
    QVERIFY(myApp::Token.isEmpty());
    // Fields that cannot be unprotected leave the rest of the record readable.
    QCOMPARE(myApp::CurrentUserName, QStringLiteral("kept"));
    const QString all = log.lines.join(QLatin1Char('\n'));
    // The messages must name the affected fields, but the checks after this forbid the secrets
    // themselves in the log.
    QVERIFY2(all.contains(QLatin1String("CurrentUserPwd")), qPrintable(all));
    QVERIFY(all.contains(QLatin1String("Token")));
    QVERIFY(!all.contains(QLatin1String("secret-of-another-key")));
    QVERIFY(!all.contains(QLatin1String("token-of-another-key")));

    // A missing key file and damaged data read as empty too.
    Credentials::setKeyFilePath(otherKeys.filePath(QStringLiteral("missing.key")));
    // Starts filled, so that the empty result shows that a failed call clears its output.
    QString plain = QStringLiteral("x");
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:AAAA"), &plain));
    QVERIFY(plain.isEmpty());
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:gcm1:!!not base64!!"), &plain));
    // An unknown scheme after the common marker is a failure; the text is not handed back as if it
    // were a plain value.
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:other:x"), &plain));
    // A Secret Service reference without a Secret Service.
    QVERIFY(!Credentials::unprotect(QStringLiteral("Token"), QStringLiteral("xsprot:ss1:Token"), &plain));
}

void TestRecords::keyFileIsOnlyForTheUser()
{
    const QString keyPath = Credentials::keyFilePath();
    // init() sets only the path. The key comes into being when a value is first protected.
    QVERIFY(!QFile::exists(keyPath));
    myApp::CurrentUserPwd = QStringLiteral("pw");
    QVERIFY(myApp::WriteAccountRecord());
    QVERIFY(QFile::exists(keyPath));
    // 32 bytes are a 256-bit key.
    QCOMPARE(QFileInfo(keyPath).size(), qint64(32));
    // The word struct is required, since stat also names the function called below.
    struct stat info {
    };
    QCOMPARE(stat(QFile::encodeName(keyPath).constData(), &info), 0);
    // st_mode also holds the file type, for example 0100600 for a regular file; the mask leaves
    // the permission bits 0600.
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QCOMPARE(stat(QFile::encodeName(QFileInfo(keyPath).path()).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0700));

    // The key stays: a second write and a fresh process (forgotten key) still read the value.
    const QByteArray key = [&] {
        // The bytes are saved before the second write, to be compared at the end.
        QFile f(keyPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QVERIFY(myApp::WriteAccountRecord());
    // Drops the key held in memory, so the next read has to load it from the file.
    Credentials::resetForTests();
    myApp::CurrentUserPwd.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::CurrentUserPwd, QStringLiteral("pw"));
    QFile f(keyPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Replacing the key would make every value protected under the old one unreadable, so later
    // writes must leave the bytes alone.
    QCOMPARE(f.readAll(), key);

    // The default place is the user's data folder, and the environment can move it.
    Credentials::setKeyFilePath(QString());
    QVERIFY(Credentials::keyFilePath().startsWith(sealedHome->dir.path()));
    QVERIFY(Credentials::keyFilePath().endsWith(QLatin1String("/XS Helper/credential.key")));
    // Consulted here while no path is set in code. The path is only compared, nothing is opened
    // there.
    qputenv("XS_CREDENTIAL_KEY_FILE", "/tmp/elsewhere.key");
    QCOMPARE(Credentials::keyFilePath(), QStringLiteral("/tmp/elsewhere.key"));
    qunsetenv("XS_CREDENTIAL_KEY_FILE");
}

void TestRecords::keyFileOpenToOthersIsNarrowed()
{
    QString stored;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &stored));
    const QString keyPath = Credentials::keyFilePath();
    // Gives mode 0604: the owner's rights stay and others may read.
    QVERIFY(QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Forgetting the loaded key forces a new look at the file, and with it at its mode.
    Credentials::resetForTests();
    LogCapture log;
    QString plain;
    // The existing key is kept in use while its mode is corrected; a new key could not unprotect
    // this value.
    QVERIFY(Credentials::unprotect(QStringLiteral("Token"), stored, &plain));
    QCOMPARE(plain, QStringLiteral("abc"));
    struct stat info {
    };
    QCOMPARE(stat(QFile::encodeName(keyPath).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, mode_t(0600));
    QVERIFY(log.lines.join(QLatin1Char('\n')).contains(QLatin1String("readable by others")));
}

void TestRecords::protectedValueIsBoundToItsField()
{
    QString stored;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &stored));
    QString plain;
    LogCapture log;
    // The name given to protect() belongs to the protection, so a token copied into the password
    // entry does not open there.
    QVERIFY(!Credentials::unprotect(QStringLiteral("CurrentUserPwd"), stored, &plain));
    QVERIFY(plain.isEmpty());
    // The same text opens under its own name, which proves that the failure above came from the
    // name and not from damage.
    QVERIFY(Credentials::unprotect(QStringLiteral("Token"), stored, &plain));
    QCOMPARE(plain, QStringLiteral("abc"));
    // Each protection uses a fresh nonce: the same value protected anew looks different.
    Credentials::resetForTests();
    QString again;
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QStringLiteral("abc"), &again));
    QVERIFY(again != stored);
    // The empty text stays empty.
    QVERIFY(Credentials::protect(QStringLiteral("Token"), QString(), &again));
    // Empty input is not wrapped, so it carries no marker and needs no key to be read back.
    QVERIFY(again.isEmpty());
}

void TestRecords::fallbackWithoutSessionBus()
{
    // Undoes the setting from init(), otherwise the probe would be refused before it looks at the
    // bus.
    Credentials::setSecretServiceAllowed(true);
    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    // Puts the environment back when the function is left. A destructor is needed because a
    // failing QVERIFY returns at once.
    struct Restore {
        QByteArray address;
        ~Restore()
        {
            if (address.isEmpty())
                qunsetenv("DBUS_SESSION_BUS_ADDRESS");
            else
                qputenv("DBUS_SESSION_BUS_ADDRESS", address);
            Credentials::resetForTests();
        }
    } restore { savedAddress };

    // No address at all (and no bus socket in the runtime folder): no connection is tried.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // An answer found under the previous address must not be reused, so the state is dropped after
    // each change of the variable.
    Credentials::resetForTests();
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!Credentials::secretServiceAvailable());
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);
    // The limit catches a probe that waits for a D-Bus timeout, which would hold up the start of
    // the program.
    QVERIFY(clock.elapsed() < 1000);

    // An address where no bus listens fails at once as well.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(keyDir->path()) + "/no-bus-here");
    Credentials::resetForTests();
    clock.restart();
    QVERIFY(!Credentials::secretServiceAvailable());
    QVERIFY(clock.elapsed() < 1000);

    // The record is written through the fallback.
    myApp::Token = QStringLiteral("through-the-fallback");
    QVERIFY(myApp::WriteAccountRecord());
    // The clock has run since the restart, so the limit covers the failed probe and the write
    // together.
    QVERIFY(clock.elapsed() < 2000);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"));
    // Checks the stored form as well, because a correct round trip alone would not tell which
    // backend did the work.
    QVERIFY(store.value(QStringLiteral("XsConfig/Token")).toString().startsWith(QLatin1String("xsprot:gcm1:")));
    myApp::Token.clear();
    myApp::ReadAccountRecord();
    QCOMPARE(myApp::Token, QStringLiteral("through-the-fallback"));
}

void TestRecords::fallbackWithSessionBusButNoSecretService()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // A private bus of our own, with no service folders: nothing owns or can start
    // org.freedesktop.secrets on it.
    QTemporaryDir busDir;
    const QString config = busDir.filePath(QStringLiteral("bus.conf"));
    {
        // The block closes the file, so its content is on disk before the daemon reads it.
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                   " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                   "<busconfig><type>session</type><listen>unix:path="
            + QFile::encodeName(busDir.filePath(QStringLiteral("bus")))
            + "</listen><auth>EXTERNAL</auth>"
              "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
              "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    }
    QProcess bus;
    // With --nofork the daemon remains the process that QProcess started and can be killed through
    // it. With --print-address it writes the address of its socket to standard output.
    bus.start(daemon,
        { QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    QVERIFY(bus.waitForStarted(5000));
    // Ends the daemon on every way out, a failed check included. Being declared after bus and
    // busDir, it is destroyed before them, so the daemon is gone before its folder is removed.
    struct Stop {
        QProcess &process;
        ~Stop()
        {
            process.kill();
            process.waitForFinished(5000);
        }
    } stop { bus };
    QByteArray address;
    // Output may arrive in pieces, so it is collected until the line end shows that the address is
    // complete, for at most 50 * 100 ms = 5 s.
    for (int i = 0; i < 50 && !address.contains('\n'); ++i) {
        bus.waitForReadyRead(100);
        address += bus.readAllStandardOutput();
    }
    address = address.trimmed();
    QVERIFY2(!address.isEmpty(), bus.readAllStandardError().constData());

    const QByteArray savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    Credentials::setSecretServiceAllowed(true);
    QElapsedTimer clock;
    clock.start();
    const bool available = Credentials::secretServiceAvailable();
    const qint64 elapsed = clock.elapsed();
    // The environment is restored before any result is checked, since a failing check would leave
    // the function with the private address still set.
    if (savedAddress.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedAddress);
    QVERIFY(!available);
    QCOMPARE(Credentials::activeBackend(), Credentials::Backend::AesGcm);
    QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed)));
    // The answer belongs to the private bus and must not be carried into later tests.
    Credentials::resetForTests();
}

void TestRecords::derivedFigures_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("keys");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<int>("chars");
    QTest::addColumn<double>("keyRate");
    QTest::addColumn<double>("codeLength");
    QTest::addColumn<double>("minutes");
    // A fixed date keeps the expected figures independent of the calendar; derivedFigures() has to
    // use the same one.
    const QDate today(2025, 3, 10);
    QTest::newRow("first day") << AccountRecord::dateText(today) << 1 << 0 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    // Both ends count, so nine days back makes 10 days. The rates are 3000 / 600 = 5 keys a second
    // and 3000 / 1200 = 2.5 keys a character, and 600 s are 10 minutes.
    QTest::newRow("ten days") << AccountRecord::dateText(today.addDays(-9)) << 10 << 3000 << 600.0 << 1200 << 5.0 << 2.5
                              << 10.0;
    // From 28 February 2024 to 28 February 2025 are 366 days because of 29 February, 10 more lead
    // to 10 March, and counting the first day gives 377.
    QTest::newRow("over a leap day") << AccountRecord::dateText(QDate(2024, 2, 28)) << 377 << 1 << 3.0 << 4 << 1.0 / 3.0
                                     << 0.25 << 0.05;
    // Ten keys over zero seconds and zero characters must give 0 for both averages, not infinity.
    QTest::newRow("unparsable day counts as today")
        << QStringLiteral("gestern") << 1 << 10 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("empty day") << QString() << 1 << 0 << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    // A difference of -1 plus the counted first day gives 0 days; the result is not raised to 1.
    QTest::newRow("day after today") << AccountRecord::dateText(today.addDays(1)) << 0 << 0 << 0.0 << 0 << 0.0 << 0.0
                                     << 0.0;
}

void TestRecords::derivedFigures()
{
    QFETCH(QString, day);
    QFETCH(int, days);
    QFETCH(int, keys);
    QFETCH(double, seconds);
    QFETCH(int, chars);
    QFETCH(double, keyRate);
    QFETCH(double, codeLength);
    QFETCH(double, minutes);
    const QDate today(2025, 3, 10);
    QCOMPARE(AccountRecord::recordDays(day, today), days);
    QCOMPARE(AccountRecord::averageKeyRate(keys, seconds), keyRate);
    QCOMPARE(AccountRecord::averageCodeLength(keys, chars), codeLength);
    QCOMPARE(AccountRecord::totalMinutes(seconds), minutes);
}

void TestRecords::dayRules_data()
{
    QTest::addColumn<int>("jilu");
    QTest::addColumn<int>("tempJilu");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("day2");
    QTest::addColumn<int>("expectedTemp");
    QTest::addColumn<QString>("expectedDay");
    QTest::addColumn<QString>("expectedDay2");
    const QDate today(2025, 3, 10);
    const QString t = AccountRecord::dateText(today);
    const QString y = AccountRecord::dateText(today.addDays(-1));
    const QString old = AccountRecord::dateText(QDate(2020, 1, 1));
    // In these rows Day moves to today when Jilu is 0, and Day2 moves to today when TempJilu is 0
    // after the day check. Here both are 0, so both dates are filled.
    QTest::newRow("first start") << 0 << 0 << QString() << QString() << 0 << t << t;
    // Day2 is yesterday, so the day's count of 120 drops to 0 and Day2 moves to today. The start
    // date in Day stays because Jilu is 500.
    QTest::newRow("a new day") << 500 << 120 << old << y << 0 << old << t;
    QTest::newRow("same day keeps counting") << 500 << 120 << old << t << 120 << old << t;
    QTest::newRow("same day nothing typed") << 500 << 0 << old << t << 0 << old << t;
    // The unreadable date is treated as today, so the 30 characters survive, and since the count
    // is not 0 the odd text itself is left in place.
    QTest::newRow("unparsable Day2 counts as today")
        << 500 << 30 << old << QStringLiteral("??") << 30 << old << QStringLiteral("??");
    // With a count of 0 the same odd text is replaced by today's date.
    QTest::newRow("unparsable Day2, nothing typed") << 500 << 0 << old << QStringLiteral("??") << 0 << old << t;
    QTest::newRow("no characters yet") << 0 << 0 << old << t << 0 << t << t;
}

void TestRecords::dayRules()
{
    QFETCH(int, jilu);
    QFETCH(int, tempJilu);
    QFETCH(QString, day);
    QFETCH(QString, day2);
    QFETCH(int, expectedTemp);
    QFETCH(QString, expectedDay);
    QFETCH(QString, expectedDay2);
    // The rules work in place on these variables, which are both input and output, so each row
    // sets all four.
    myApp::Jilu = jilu;
    myApp::TempJilu = tempJilu;
    myApp::Day = day;
    myApp::Day2 = day2;
    AccountRecord::applyDayRules(QDate(2025, 3, 10));
    QCOMPARE(myApp::TempJilu, expectedTemp);
    QCOMPARE(myApp::Day, expectedDay);
    QCOMPARE(myApp::Day2, expectedDay2);
    // The overall total is an input to the rules and must come out unchanged.
    QCOMPARE(myApp::Jilu, jilu);
}

void TestRecords::dateTextRoundTrip()
{
    const QDate date(2025, 12, 31);
    const QString text = AccountRecord::dateText(date);
    // Pins the text format of the stored dates. A different format would make dates in existing
    // records unparsable, and they would then count as today.
    QCOMPARE(text, date.toString(Qt::TextDate));
    QCOMPARE(AccountRecord::parseDate(text, QDate(2000, 1, 1)), date);
    // The second argument is what parseDate() returns for text that holds no date.
    QCOMPARE(AccountRecord::parseDate(QString(), QDate(2000, 1, 1)), QDate(2000, 1, 1));
}

void TestRecords::progressWithoutNameOrTextMakesNoFile()
{
    myApp::Zdname.clear();
    myApp::sendingWindowTextLength = 0;
    myApp::Zdzs = 99;
    myApp::ReadProgress();
    // 99 had to give way to the length of the loaded text, which is 0.
    QCOMPARE(myApp::Zdzs, 0);
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("跟打进度"))));
    // A nameless record is never written, even with a text loaded.
    myApp::sendingWindowTextLength = 10;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 10);
    // The refusal is reported through the return value, and the check after it confirms that not
    // even the folder was made.
    QVERIFY(!myApp::WriteProgress());
    QVERIFY(!QFileInfo::exists(folder->filePath(QStringLiteral("跟打进度"))));
}

void TestRecords::progressIsCreatedOnceAndThenRead()
{
    myApp::Zdname = QStringLiteral("红楼梦");
    myApp::sendingWindowTextLength = 5000;
    myApp::ReadProgress();
    QCOMPARE(myApp::Zdzs, 5000);
    const QString record = folder->filePath(QStringLiteral("跟打进度/红楼梦.ini"));
    QVERIFY(QFileInfo::exists(record));
    QSettings ini(record, QSettings::IniFormat);
    // The slash separates section and key: Zdzs in [AppConfig].
    QCOMPARE(ini.value(QStringLiteral("AppConfig/Zdzs")).toInt(), 5000);

    // Later loads only read it; the saved rest of 1200 characters gives 76.00%.
    myApp::sendingWindowTextLength = 1200;
    myApp::Zdzs = 0;
    myApp::ReadProgress();
    // The shorter text of 1200 must not replace the stored total, because progress is measured
    // against the full length: 3800 of 5000 characters are done.
    QCOMPARE(myApp::Zdzs, 5000);
    const double progress = double(myApp::Zdzs - myApp::sendingWindowTextLength) / myApp::Zdzs * 100;
    QCOMPARE(QString::number(progress, 'f', 2), QStringLiteral("76.00"));

    // A record without the key reads 0.
    QVERIFY(folder->writeFile(QStringLiteral("跟打进度/空.ini"), "[AppConfig]\r\n"));
    myApp::Zdname = QStringLiteral("空");
    myApp::ReadProgress();
    // The 5000 from the previous read must not linger when the record lacks the key.
    QCOMPARE(myApp::Zdzs, 0);
}

void TestRecords::progressTitleStaysInsideItsFolder()
{
    // Combines parent steps, both kinds of slash and a control character in one title.
    myApp::Zdname = QStringLiteral("../../逃出去/..\\标题\x01");
    myApp::Zdzs = 321;
    QVERIFY(myApp::WriteProgress());
    const QDir progressDir(folder->filePath(QStringLiteral("跟打进度")));
    // Lists hidden entries as well, so a record with a leading dot would be counted and then fail
    // the name check.
    const QStringList files = progressDir.entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(files.size(), 1);
    QVERIFY(!files.first().contains(QLatin1String("..")));
    QVERIFY(!files.first().startsWith(QLatin1Char('.')));
    QVERIFY(files.first().endsWith(QLatin1String(".ini")));
    // Nothing was written outside the folder.
    QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList { QStringLiteral("跟打进度") });
    QVERIFY(!QFileInfo::exists(QFileInfo(folder->path()).dir().filePath(QStringLiteral("逃出去"))));
    myApp::Zdzs = 0;
    myApp::ReadProgress();
    // Works only if reading and writing derive the same file name from the title.
    QCOMPARE(myApp::Zdzs, 321);
}

void TestRecords::readerDecodesEveryEncodingAlike_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Contains what the encodings treat differently: Chinese, full-width punctuation, ASCII, a CR
    // LF pair and 𠀀, which takes two UTF-16 units.
    const QString text = QStringLiteral("中文跟打，第1段\r\nabc 𠀀 齄");
    QTest::newRow("UTF-8") << text.toUtf8();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QTest::newRow("GB18030") << QTextCodec::codecForName("GB18030")->fromUnicode(text);
    QByteArray utf16le("\xFF\xFE", 2);
    for (const QChar c : text) {
        // Low byte first: 中 is U+4E2D and becomes 2D 4E. The loop runs over UTF-16 units, so 𠀀 is
        // written as its two surrogates, one after the other.
        utf16le.append(char(c.unicode() & 0xFF));
        utf16le.append(char(c.unicode() >> 8));
    }
    QTest::newRow("UTF-16 LE with BOM") << utf16le;
    QByteArray utf16be("\xFE\xFF", 2);
    for (const QChar c : text) {
        // High byte first, so 中 becomes 4E 2D.
        utf16be.append(char(c.unicode() >> 8));
        utf16be.append(char(c.unicode() & 0xFF));
    }
    QTest::newRow("UTF-16 BE with BOM") << utf16be;
}

void TestRecords::readerDecodesEveryEncodingAlike()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(folder->writeFile(QStringLiteral("文章/t.txt"), bytes));
    bool ok = false;
    // By default CR LF is turned into LF; the call with LineEnds::Keep below returns the pair
    // untouched.
    QCOMPARE(readTextFile(QStringLiteral("文章/t.txt"), &ok), QStringLiteral("中文跟打，第1段\nabc 𠀀 齄"));
    QVERIFY(ok);
    QCOMPARE(readTextFile(QStringLiteral("文章/t.txt"), &ok, LineEnds::Keep),
        QStringLiteral("中文跟打，第1段\r\nabc 𠀀 齄"));
    // A GB18030 text that is not valid UTF-8 is not taken for UTF-8; pure ASCII reads the same either way.
    QCOMPARE(decodeText(QByteArray("\xD6\xD0\xCE\xC4")), QStringLiteral("中文"));
    QCOMPARE(decodeText(QByteArray("plain ascii")), QStringLiteral("plain ascii"));
    // A UTF-8 text cut in the middle of a character is no valid UTF-8.
    QVERIFY(decodeText(QByteArray("\xE4\xB8\xAD\xE6")) != QStringLiteral("中"));
}

void TestRecords::readerReportsAMissingFile()
{
    bool ok = true;
    QVERIFY(readTextFile(QStringLiteral("nowhere.txt"), &ok).isEmpty());
    QVERIFY(!ok);
    QVERIFY(folder->writeFile(QStringLiteral("empty.txt"), QByteArray()));
    // A missing and an empty file both give empty text. The flag is the only way to tell them
    // apart, and here it has to change from false back to true.
    QVERIFY(readTextFile(QStringLiteral("empty.txt"), &ok).isEmpty());
    QVERIFY(ok);
}

void TestRecords::writeTextFileReplacesAndCreatesTheFolder()
{
    QVERIFY(myApp::WriteTextFile(QStringLiteral("跟打进度/新/段落.txt"), QStringLiteral("第一行\r\n第二行")));
    // Comparing raw bytes also shows that no byte order mark is put in front.
    QCOMPARE(folder->readFile(QStringLiteral("跟打进度/新/段落.txt")), QStringLiteral("第一行\r\n第二行").toUtf8());
    QVERIFY(folder->writeFile(QStringLiteral("long.txt"), QByteArray(1000, 'x')));
    QVERIFY(myApp::WriteTextFile(QStringLiteral("long.txt"), QStringLiteral("短")));
    // The old content was 1000 bytes long. Exactly three bytes remain, so nothing of the longer
    // text is left behind the new one.
    QCOMPARE(folder->readFile(QStringLiteral("long.txt")), QByteArray("\xE7\x9F\xAD"));
    QCOMPARE(readTextFile(QStringLiteral("long.txt")), QStringLiteral("短"));
    // Line ends are written as given.
    QVERIFY(myApp::WriteTextFile(QStringLiteral("lines.txt"), QStringLiteral("a\r\nb\nc\r")));
    QCOMPARE(folder->readFile(QStringLiteral("lines.txt")), QByteArray("a\r\nb\nc\r"));
    // Reading changes the CR LF pair to LF but leaves a lone CR as it is.
    QCOMPARE(readTextFile(QStringLiteral("lines.txt")), QStringLiteral("a\nb\nc\r"));
}

void TestRecords::writeTextFileReportsAFailure()
{
    QVERIFY(QDir().mkpath(folder->filePath(QStringLiteral("a-folder"))));
    // The target name is taken by a folder, so it cannot be written as a file.
    QVERIFY(!myApp::WriteTextFile(QStringLiteral("a-folder"), QStringLiteral("x")));
    QVERIFY(folder->writeFile(QStringLiteral("a-file"), "x"));
    // Here a file stands where a parent folder would be needed. The attempt must fail without
    // touching that file.
    QVERIFY(!myApp::WriteTextFile(QStringLiteral("a-file/below.txt"), QStringLiteral("x")));
    QCOMPARE(folder->readFile(QStringLiteral("a-file")), QByteArray("x"));
}

void TestRecords::safeFileName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("红楼梦 第一回") << QStringLiteral("红楼梦 第一回");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("parent") << QStringLiteral("../x") << QStringLiteral("_x");
    // Slashes become underscores, giving .._.._etc_passwd; runs of dots shrink to one, giving
    // ._._etc_passwd; the leading dot goes, which leaves _._etc_passwd.
    QTest::newRow("deep") << QStringLiteral("../../etc/passwd") << QStringLiteral("_._etc_passwd");
    QTest::newRow("backslash") << QStringLiteral("..\\..\\win") << QStringLiteral("_._win");
    // A title made of dots would leave nothing, so it becomes an underscore. An empty title stays
    // empty, which keeps a nameless record recognisable.
    QTest::newRow("dots only") << QStringLiteral("..") << QStringLiteral("_");
    QTest::newRow("dot") << QStringLiteral(".") << QStringLiteral("_");
    QTest::newRow("hidden") << QStringLiteral(".hidden") << QStringLiteral("hidden");
    QTest::newRow("inner dots") << QStringLiteral("a...b") << QStringLiteral("a.b");
    QTest::newRow("controls") << QStringLiteral("a\tb\nc\x7F") << QStringLiteral("a_b_c_");
    QTest::newRow("windows") << QStringLiteral("a:b*c?d\"e<f>g|h") << QStringLiteral("a_b_c_d_e_f_g_h");
    // Dots and spaces at the end are removed, not replaced.
    QTest::newRow("trailing") << QStringLiteral("标题. ") << QStringLiteral("标题");
    QTest::newRow("long") << QString(100, QChar(0x5B57)) << QString(80, QChar(0x5B57));
    // The title has 79 + 4 = 83 UTF-16 units. A cut at 80 would keep half of the first 𠀀, so that
    // half is dropped as well and 79 remain.
    QTest::newRow("surrogate at the cut")
        << QString(79, QLatin1Char('a')) + QStringLiteral("𠀀𠀀") << QString(79, QLatin1Char('a'));
}

void TestRecords::safeFileName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    // The leading colons select the global function; without them the name would mean this test
    // method.
    const QString name = ::safeFileName(title);
    QCOMPARE(name, expected);
    // Checked for every row in addition to the exact text, so a new row cannot introduce an
    // expected name that leaves the folder.
    QVERIFY(!name.contains(QLatin1Char('/')));
    QVERIFY(!name.contains(QLatin1String("..")));
}

void TestRecords::clearFolderDeletesFilesOnly()
{
    QVERIFY(folder->writeFile(QStringLiteral("sound/1700000000"), "a"));
    QVERIFY(folder->writeFile(QStringLiteral("sound/sub/1700000001.mp3"), "b"));
    QVERIFY(folder->writeFile(QStringLiteral("sound/.hidden"), "c"));
    QVERIFY(folder->writeFile(QStringLiteral("keep.txt"), "d"));
    myApp::ClearFolder(folder->filePath(QStringLiteral("sound")));
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("sound/1700000000"))));
    QVERIFY(!QFile::exists(folder->filePath(QStringLiteral("sound/sub/1700000001.mp3"))));
    // Files below a subfolder are deleted, but the subfolder itself stays, and so does the hidden
    // file checked next.
    QVERIFY(QFileInfo(folder->filePath(QStringLiteral("sound/sub"))).isDir());
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("sound/.hidden"))));
    QVERIFY(QFile::exists(folder->filePath(QStringLiteral("keep.txt"))));
    myApp::ClearFolder(folder->filePath(QStringLiteral("missing"))); // ignored
}

void TestRecords::gbListHoldsTheGb2312Hanzi()
{
    QFile file(QStringLiteral(":/image/GB.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), 1);
    // The reader removes the byte order mark and shortens CR LF, so after trimming the line holds
    // nothing but the characters to be counted.
    const QString text = readTextFile(QStringLiteral(":/image/GB.txt"));
    QVERIFY(text.endsWith(QLatin1Char('\n')));
    const QString line = text.trimmed();
    // GB2312 has 3755 characters in level 1 and 3008 in level 2, together 6763.
    QCOMPARE(line.size(), 6763);
    // An equally large set means that no character occurs twice. Counting QChar works because each
    // of these characters is a single UTF-16 unit.
    QCOMPARE(QSet<QChar>(line.begin(), line.end()).size(), 6763);
    QCOMPARE(line.at(0), QChar(0x554A)); // 啊, the first of level 1
    QCOMPARE(line.at(line.size() - 1), QChar(0x9F44)); // 齄, the last of level 2
}

void TestRecords::readGbList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("啊") << QStringLiteral("啊") << true;
    QTest::newRow("齄") << QStringLiteral("齄") << true;
    QTest::newRow("中") << QStringLiteral("中") << true;
    QTest::newRow("們 (traditional)") << QStringLiteral("們") << false;
    QTest::newRow("𠀀") << QStringLiteral("𠀀") << false;
    QTest::newRow("a") << QStringLiteral("a") << false;
    // An empty text is found in any string, so a plain substring search would wrongly accept it.
    QTest::newRow("empty") << QString() << false;
    // The list ends with a line break, which must not count as one of its characters.
    QTest::newRow("CR LF") << QStringLiteral("\r\n") << false;
    QTest::newRow("LF") << QStringLiteral("\n") << false;
    QTest::newRow("BOM") << QString(QChar(0xFEFF)) << false;
    // These two stand side by side at the start of the list, so a substring search would find
    // them; the text has to be a single character.
    QTest::newRow("two characters") << QStringLiteral("啊阿") << false;
    // GB2312 itself contains this comma, but the list holds hanzi alone.
    QTest::newRow("full-width comma") << QStringLiteral("，") << false;
}

void TestRecords::readGbList()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(myApp::ReadGbList(text), expected);
}

void TestRecords::jsonFromText()
{
    {
        // Each case has its own block, so one capture ends before the next begins and starts with
        // no lines.
        LogCapture log;
        QVERIFY(myApp::QStringToJson(QString()).isEmpty());
        QCOMPARE(log.lines, QStringList { QStringLiteral("String NULL ") });
    }
    {
        LogCapture log;
        QVERIFY(myApp::QStringToJson(QStringLiteral("{oops")).isEmpty());
        // For text that does not parse, the message carries the text after the fixed words; for
        // empty input above it ends after the space.
        QCOMPARE(log.lines, QStringList { QStringLiteral("String NULL {oops") });
    }
    {
        LogCapture log;
        QVERIFY(myApp::QStringToJson(QStringLiteral("[1,2,3]")).isEmpty());
        // An array is valid JSON without being an object: the result is empty, yet nothing is
        // logged.
        QVERIFY(log.lines.isEmpty());
    }
    const QJsonObject object
        = myApp::QStringToJson(QStringLiteral("{\"error\":0,\"msg\":\"登录成功\",\"data\":{\"name\":\"星梭\"}}"));
    QCOMPARE(object.value(QStringLiteral("error")).toInt(), 0);
    QCOMPARE(object.value(QStringLiteral("msg")).toString(), QStringLiteral("登录成功"));
    QCOMPARE(object.value(QStringLiteral("data")).toObject().value(QStringLiteral("name")).toString(),
        QStringLiteral("星梭"));
    // The text ends at the first NUL.
    QString withNul = QStringLiteral("{\"a\":1}");
    withNul += QChar(0);
    withNul += QStringLiteral("garbage");
    // Parsed to its full length, the text would be invalid JSON and this value would read 0.
    QCOMPARE(myApp::QStringToJson(withNul).value(QStringLiteral("a")).toInt(), 1);
}

void TestRecords::jsonToText()
{
    QJsonObject object;
    object.insert(QStringLiteral("msg"), QStringLiteral("中文"));
    object.insert(QStringLiteral("n"), 3);
    const QString text = myApp::JsonToQString(object);
    QVERIFY(text.contains(QStringLiteral("\"msg\": \"中文\"")));
    QVERIFY(text.contains(QLatin1Char('\n')));
    QCOMPARE(myApp::QStringToJson(text), object);
    QCOMPARE(myApp::JsonToQString(QJsonObject()), QStringLiteral("{\n}\n"));
}

void TestRecords::utf8Conversions()
{
    // The literal is split because a hex escape takes in all hex digits that follow: \xAD directly
    // before a would be read as one escape.
    QCOMPARE(myApp::StringToUtf8(QStringLiteral("中a")),
        QByteArray("\xE4\xB8\xAD"
                   "a"));
    QCOMPARE(myApp::Utf8ToString(QByteArray("\xE4\xB8\xAD"
                                            "a")),
        QStringLiteral("中a"));
    QVERIFY(myApp::Utf8ToString(QByteArray()).isEmpty());
    QVERIFY(myApp::StringToUtf8(QString()).isEmpty());
    // Covers a character of four UTF-8 bytes, which is a surrogate pair in QString.
    QCOMPARE(myApp::Utf8ToString(myApp::StringToUtf8(QStringLiteral("𠀀 ✓"))), QStringLiteral("𠀀 ✓"));
}

void TestRecords::md5Hex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QString() << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    // A digest depends on the bytes, so this row fixes the encoding the text is given before
    // hashing. The ASCII rows could not show a change there.
    QTest::newRow("中") << QStringLiteral("中") << QStringLiteral("aed1dfbc31703955e64806b799b67645");
}

void TestRecords::md5Hex()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(::md5Hex(text), digest);
}

void TestRecords::letterToKeyCode_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("code");
    // The code is that of the capital letter: a is 97 in ASCII and 97 - 32 = 65, and likewise z
    // gives 122 - 32 = 90.
    QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("65");
    QTest::newRow("b") << QStringLiteral("b") << QStringLiteral("66");
    QTest::newRow("m") << QStringLiteral("m") << QStringLiteral("77");
    QTest::newRow("z") << QStringLiteral("z") << QStringLiteral("90");
    // Anything but a single small ASCII letter gives an empty text, capital letters included.
    QTest::newRow("A") << QStringLiteral("A") << QString();
    QTest::newRow("ab") << QStringLiteral("ab") << QString();
    QTest::newRow("1") << QStringLiteral("1") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("full-width a") << QStringLiteral("ａ") << QString();
}

void TestRecords::letterToKeyCode()
{
    QFETCH(QString, letter);
    QFETCH(QString, code);
    QCOMPARE(::letterToKeyCode(letter), code);
}

void TestRecords::waitZeroReturnsAtOnce()
{
    bool ran = false;
    // Due at once, this timer would fire in any pass of the event loop, which makes it a detector
    // for events handled by the calls below.
    QTimer::singleShot(0, this, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(0);
    // A negative time counts as no time.
    waitProcessingEvents(-5);
    QVERIFY(clock.elapsed() < 20);
    QVERIFY(!ran); // no events processed
    // Now the loop does run, which shows that the timer had been pending all along.
    QTRY_VERIFY(ran);
}

void TestRecords::waitHandlesTimersAndLastsItsTime()
{
    int fired = 0;
    QTimer::singleShot(50, this, [&] { ++fired; });
    QTimer ticker;
    int ticks = 0;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(20);
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(300);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(fired, 1);
    // At 20 ms a tick, 300 ms have room for about 15; asking for 10 leaves slack for a busy
    // machine.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
    QVERIFY2(elapsed >= 300, qPrintable(QString::number(elapsed)));
    // Ending early is not allowed at all, while up to 100 ms of delay is accepted.
    QVERIFY2(elapsed < 300 + 100, qPrintable(QString::number(elapsed)));
}

void TestRecords::waitDoesNotSpin()
{
    // Processor time is compared as a difference, since the process has already used some in
    // earlier tests.
    const qint64 cpuBefore = processCpuMicroseconds();
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(500);
    const qint64 cpu = processCpuMicroseconds() - cpuBefore;
    QVERIFY(clock.elapsed() >= 500);
    // A spinning wait would use about 500 ms of processor time.
    QVERIFY2(cpu < 50000, qPrintable(QStringLiteral("%1 us of CPU").arg(cpu)));
}

void TestRecords::nestedWaitsEndInnerFirst()
{
    QStringList order;
    // The inner wait runs inside an event handler of the outer one. It begins at about 20 ms and
    // lasts until about 120 ms, past the 60 ms of the outer wait.
    QTimer::singleShot(20, this, [&] {
        order << QStringLiteral("inner start");
        waitProcessingEvents(100);
        order << QStringLiteral("inner end");
    });
    QElapsedTimer clock;
    clock.start();
    waitProcessingEvents(60);
    order << QStringLiteral("outer end");
    // The outer call cannot return while the handler it started is still on the stack, so it ends
    // last although its own time was over first.
    QCOMPARE(order,
        (QStringList { QStringLiteral("inner start"), QStringLiteral("inner end"), QStringLiteral("outer end") }));
    // The outer wait of 60 ms is stretched to about 120 ms by the inner one.
    QVERIFY(clock.elapsed() >= 100);
}

int main(int argc, char *argv[])
{
    // Declared before the application object, so it is also destroyed after it, and the temporary
    // home exists for as long as Qt might use it.
    SealedHome home;
    sealedHome = &home;
    QCoreApplication app(argc, argv);
    TestRecords test;
    // The return value is the exit code: 0 when all tests pass, otherwise it reflects the number
    // of failures.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_records.moc"
