#include "app/core/myapp.h"
#include "tests/support/pictures.h"
#include "tests/support/x11program.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// The real program in a program folder of files that anything may have written: settings
// that are junk or at the integer limits, names that lead out of their folders, code tables
// and collections of junk or of a million and a half lines, pictures that claim 20000 x 20000
// pixels, and FIFOs in the place of the files it opens. It must show its window after at most
// two seconds of its own work, settle, keep its memory bounded, and close normally when asked,
// writing what it holds.
class TestHostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void programCopesWithHostileFiles();

private:
    struct Case;
    struct Run;
    QVector<Case> cases() const;
    void start(Run &run);
    void settle(Run &run);
    void closed(Run &run);
    bool windowOfProcessShown(qint64 pid);
    Display *m_x = nullptr;
    QByteArray m_bomb; // a PNG that claims 20000 x 20000 pixels
};

namespace
{

// One file of the program folder: a path relative to it and its bytes, or a special kind.
struct Plant {
    enum Kind { Bytes, Fifo, Sparse, LinkTo };
    QString path;
    Kind kind = Bytes;
    QByteArray bytes; // Bytes: the content; LinkTo: the target
    qint64 size = 0; // Sparse
};
using Plants = QVector<Plant>;

Plant file(const QString &path, const QByteArray &bytes)
{
    return { path, Plant::Bytes, bytes, 0 };
}

const QString settingsPath = QStringLiteral("CONFIG/settings.ini");

// Every key of the settings at one value of its type (the others keep their defaults).
QByteArray settingsWithEvery(int type, const QByteArray &value)
{
    myApp::ResetConfigToDefaults();
    QByteArray ini = "[AppConfig]\n";
    for (const QString &key : myApp::settingKeys()) {
        if (type == QMetaType::UnknownType || int(myApp::settingValue(key).type()) == type)
            ini += key.toLatin1() + '=' + value + '\n';
    }
    return ini;
}

// Settings with the collections and code hints on (a key the file lacks reads as empty, so a
// row that needs the code table names it).
QByteArray settingsWith(const QByteArray &lines)
{
    return "[AppConfig]\nBianMa2=true\nCuoZiSj=true\nManZiSj=true\nCzbj=true\n" + lines;
}

QByteArray junk(int size, quint32 seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = char(seed >> 24);
    }
    return bytes;
}

// A code table as the report had it: 1,500,000 lines of seven-character words and four-letter
// codes in GB18030, 31.5 MB.
QByteArray hugeTable()
{
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    QByteArray bytes;
    bytes.reserve(1500000 * 21);
    QString line;
    for (int i = 0; i < 1500000; ++i) {
        line.clear();
        for (int k = 0; k < 7; ++k)
            line += QChar(0x4E00 + (i * 7 + k * 131) % 20000);
        line += QLatin1Char('\t');
        for (int k = 0; k < 4; ++k)
            line += QChar('a' + (i >> (k * 5)) % 26);
        line += QStringLiteral("\r\n");
        bytes += gb->fromUnicode(line);
    }
    return bytes;
}

bool isFifo(const QString &path)
{
    struct stat st {
    };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// A build with sanitizers does the same work several times slower and keeps freed memory
// aside: its figures are not the program's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

QByteArray manyLines(int count)
{
    QByteArray bytes;
    bytes.reserve(count * 12);
    for (int i = 0; i < count; ++i)
        bytes += QString(QChar(0x4E00 + i % 20000)).toUtf8() + '\t' + QByteArray::number(i, 36) + "\r\n";
    return bytes;
}

} // namespace

void TestHostileFiles::initTestCase()
{
    m_x = XOpenDisplay(nullptr);
    QVERIFY2(m_x, "needs an X display");
    QTemporaryDir dir;
    const QString bomb = dir.filePath(QStringLiteral("bomb.png"));
    QVERIFY(writePictureBomb(bomb));
    QFile file(bomb);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_bomb = file.readAll();
    QVERIFY(m_bomb.size() < 1024 * 1024);
}

void TestHostileFiles::cleanupTestCase()
{
    if (m_x)
        XCloseDisplay(m_x);
}

// A top-level window of the process that is mapped and carries the main window's title.
bool TestHostileFiles::windowOfProcessShown(qint64 pid)
{
    const Atom pidAtom = XInternAtom(m_x, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(m_x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False);
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &root, &parent, &children, &count))
        return false;
    bool shown = false;
    for (unsigned i = 0; i < count && !shown; ++i) {
        const auto property = [&](Atom name, Atom type) {
            Atom actual = 0;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char *data = nullptr;
            QByteArray value;
            if (XGetWindowProperty(
                    m_x, children[i], name, 0, 1024, False, type, &actual, &format, &items, &after, &data)
                    == Success
                && data) {
                value = QByteArray(reinterpret_cast<const char *>(data), int(items * unsigned(format / 8)));
                XFree(data);
            }
            return value;
        };
        const QByteArray windowPid = property(pidAtom, XA_CARDINAL);
        if (windowPid.size() < 4 || *reinterpret_cast<const quint32 *>(windowPid.constData()) != quint32(pid))
            continue;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_x, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // The program's title and version, followed by the blank that marks its own window.
        const QString title = QString::fromUtf8(property(nameAtom, utf8));
        shown = title.startsWith(QStringLiteral("星梭跟打器")) && title.endsWith(QLatin1Char(' '));
    }
    XFree(children);
    return shown;
}

struct TestHostileFiles::Case {
    QString name;
    Plants plants;
    int codeTableLogLines = 0; // lines of the log about the code table
    // A line that the log (or, without one, the standard error) holds once; empty for none.
    QString logLine;
};

struct TestHostileFiles::Run {
    Case c;
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QProcess> process;
    qint64 pid = 0;
    bool collectionsPlanted = false;
    QElapsedTimer started;
    qint64 shownAfterTicks = 0; // its CPU time when its window was first seen
    qint64 shownAfterMs = -1;
    qint64 peakKb = 0; // once settled
};

// The cases, as a table: a row's name, what is planted, and the log lines it must give.
QVector<TestHostileFiles::Case> TestHostileFiles::cases() const
{
    QVector<Case> table;
    struct Row {
        QVector<Case> *table;
        Case c;
        Row(QVector<Case> *t, const char *name)
            : table(t)
        {
            c.name = QString::fromUtf8(name);
        }
        Row &operator<<(const Plants &plants)
        {
            c.plants = plants;
            return *this;
        }
        void operator<<(int lines)
        {
            c.codeTableLogLines = lines;
            table->append(c);
        }
        // A row whose log holds this line once.
        void operator<<(const char *logLine)
        {
            c.logLine = QString::fromUtf8(logLine);
            table->append(c);
        }
    };
    const auto newRow = [&table](const char *name) { return Row(&table, name); };

    const auto settings = [](const QByteArray &bytes) { return file(settingsPath, bytes); };
    newRow("settings: junk") << Plants { settings(junk(4000, 7)) } << 0;
    QByteArray truncated = settingsWith("Gdzw=激活跟打器\n");
    truncated.chop(3); // in the middle of 器
    newRow("settings: cut in a character") << Plants { settings(truncated) } << 0;
    newRow("settings: 0 bytes") << Plants { settings(QByteArray()) } << 0;
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QString::fromUtf8(settingsWith("Width=700\nGdzw=激活跟打器\n"))) {
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    newRow("settings: UTF-16") << Plants { settings(utf16) } << 0;
    newRow("settings: integers 2147483647")
        << Plants { settings(settingsWithEvery(QMetaType::Int, QByteArray::number(INT_MAX))) } << 0;
    newRow("settings: integers -2147483648")
        << Plants { settings(settingsWithEvery(QMetaType::Int, QByteArray::number(INT_MIN))) } << 0;
    newRow("settings: integers -1") << Plants { settings(settingsWithEvery(QMetaType::Int, "-1")) } << 0;
    // Every text "abc" names no table: a missing one, not a refused one.
    newRow("settings: every key abc") << Plants { settings(settingsWithEvery(QMetaType::UnknownType, "abc")) } << 0;
    newRow("settings: doubles inf") << Plants { settings(settingsWithEvery(QMetaType::Double, "inf")) } << 0;
    newRow("settings: doubles nan") << Plants { settings(settingsWithEvery(QMetaType::Double, "nan")) } << 0;
    newRow("settings: 5 MB Style") << Plants { settings(settingsWith("Style=" + QByteArray(5 << 20, 'x'))) } << 0;
    newRow("Style: leaves its folder") << Plants {
        settings(settingsWith("Style=../../../../../../../../../dev/zero\n"))
    } << 0;
    newRow("Style: a link to /dev/zero") << Plants { settings(settingsWith("Style=zero\n")),
        { QStringLiteral("skin/zero.css"), Plant::LinkTo, "/dev/zero", 0 } }
                                         << 0;
    newRow("Zdname: leaves its folder") << Plants {
        settings(settingsWith("Zdname=../../../../../../../../../dev/zero\n"))
    } << 0;
    newRow("Zdname: a FIFO") << Plants { settings(settingsWith("Zdname=long\n")),
        { QStringLiteral("跟打进度/long.ini"), Plant::Fifo, {}, 0 } }
                             << 0;
    newRow("BianMa: up to /dev/zero") << Plants {
        settings(settingsWith("BianMa=../../../../../../../../../dev/zero\n"))
    } << 1;
    newRow("BianMa: a FIFO") << Plants { settings(settingsWith("BianMa=fifo.txt\n")),
        { QStringLiteral("编码文件/fifo.txt"), Plant::Fifo, {}, 0 } }
                             << 1;
    newRow("BianMa: 100 MB") << Plants { settings(settingsWith("BianMa=large.txt\n")),
        { QStringLiteral("编码文件/large.txt"), Plant::Sparse, {}, 100 * 1000 * 1000 } }
                             << 1;
    newRow("code table: junk") << Plants { settings(settingsWith("BianMa=86.txt\n")),
        file(QStringLiteral("编码文件/86.txt"), junk(200000, 11)) }
                               << 0;
    newRow("code table: NUL bytes") << Plants { settings(settingsWith("BianMa=86.txt\n")),
        file(QStringLiteral("编码文件/86.txt"), QByteArray(100000, '\0')) }
                                    << 0;
    newRow("code table: 500,000 lines") << Plants { settings(settingsWith("BianMa=86.txt\n")),
        file(QStringLiteral("编码文件/86.txt"), manyLines(500000)) }
                                        << 0;
    newRow("collections: junk") << Plants { settings(settingsWith(QByteArray())),
        file(QStringLiteral("错字收集.txt"), junk(100000, 13)), file(QStringLiteral("慢字收集.txt"), junk(100000, 17)) }
                                << 0;
    newRow("collections: NUL bytes") << Plants { file(QStringLiteral("错字收集.txt"), QByteArray(100000, '\0')),
        file(QStringLiteral("慢字收集.txt"), QByteArray(100000, '\0')) }
                                     << 0;
    newRow("collections: 500,000 lines") << Plants { file(QStringLiteral("错字收集.txt"), manyLines(500000)),
        file(QStringLiteral("慢字收集.txt"), manyLines(500000)) }
                                         << 0;
    newRow("code table: 1,500,000 lines")
        << Plants { settings(settingsWith("BianMa=86.txt\n")), file(QStringLiteral("编码文件/86.txt"), hugeTable()) }
        << 0;

    // Pictures that claim 20000 x 20000 pixels, and one that is a FIFO.
    newRow("skin: a picture bomb") << Plants { settings(settingsWith("Style=bomb\n")),
        file(QStringLiteral("skin/bomb.css"),
            "QPalette{background:#444444;}QTextEdit{border-image:url(skin/bomb.png)}\n"),
        file(QStringLiteral("skin/bomb.png"), m_bomb) }
                                   << "Skin sheet bomb leaves out skin/bomb.png: 20000 x 20000 pixels";
    newRow("skin: a FIFO for a picture") << Plants { settings(settingsWith("Style=pipe\n")),
        file(QStringLiteral("skin/pipe.css"),
            "QPalette{background:#444444;}QTextEdit{border-image:url(skin/pipe.png)}\n"),
        { QStringLiteral("skin/pipe.png"), Plant::Fifo, {}, 0 } }
                                         << "Skin sheet pipe leaves out skin/pipe.png: not a regular file";
    newRow("background: a picture bomb") << Plants { settings(settingsWith("Style=black\nOpenBackground=true\n")),
        file(QStringLiteral("images/background.png"), m_bomb) }
                                         << "Background leaves out ./images/background.png: 20000 x 20000 pixels";

    // FIFOs in the place of the files the program opens by their names.
    const auto fifo = [](const QString &path) { return Plant { path, Plant::Fifo, {}, 0 }; };
    newRow("FIFO: the settings") << Plants { fifo(settingsPath) }
                                 << "Settings file \"CONFIG/settings.ini\" not used: not a regular file";
    newRow("FIFO: the deployment file") << Plants { fifo(QStringLiteral("CONFIG/deploy.ini")) }
                                        << "Deployment file \"CONFIG/deploy.ini\" not used: not a regular file";
    newRow("FIFO: the account record") << Plants { fifo(QStringLiteral("home/XS Helper/XS.conf")) }
                                       << "/home/XS Helper/XS.conf\" not used: not a regular file";
    newRow("FIFO: the log") << Plants { fifo(QStringLiteral("CONFIG/log.txt")) }
                            << "Log file \"CONFIG/log.txt\" not used: not a regular file";
    return table;
}

void TestHostileFiles::programCopesWithHostileFiles()
{
    // All at once, each in a folder, home and runtime folder of its own (so the single-instance
    // lock of one is not another's): the whole table takes the time of its slowest case.
    std::vector<Run> runs;
    for (const Case &c : cases()) {
        Run run;
        run.c = c;
        runs.push_back(std::move(run));
    }
    for (Run &run : runs) {
        start(run);
        if (QTest::currentTestFailed())
            return;
    }
    // Each window as soon as it shows, all watched at once.
    QElapsedTimer waited;
    waited.start();
    int shown = 0;
    while (shown < int(runs.size()) && waited.elapsed() < 120000) {
        for (Run &run : runs) {
            if (run.shownAfterMs >= 0)
                continue;
            QVERIFY2(run.process->state() == QProcess::Running, qPrintable(run.c.name + QStringLiteral(": ended")));
            if (!windowOfProcessShown(run.pid))
                continue;
            run.shownAfterTicks = cpuTicks(run.pid);
            run.shownAfterMs = run.started.elapsed();
            ++shown;
        }
        QTest::qWait(20);
    }
    for (Run &run : runs) {
        settle(run);
        if (QTest::currentTestFailed())
            return;
    }
    // Memory: at its peak, each takes no more than the program with plain files, plus three
    // times what was planted (a code table, collections), or a few dozen megabytes for what is
    // only parsed and dropped.
    const auto plain = std::find_if(
        runs.cbegin(), runs.cend(), [](const Run &run) { return run.c.name == QStringLiteral("settings: 0 bytes"); });
    QVERIFY(plain != runs.cend() && plain->peakKb > 0);
    for (const Run &run : runs) {
        qint64 planted = 0;
        for (const Plant &plant : run.c.plants)
            planted += plant.kind == Plant::Bytes && plant.path != settingsPath ? plant.bytes.size() : 0;
        const qint64 boundKb = qMax<qint64>(64 * 1024, 3 * planted / 1024);
        qInfo("%s: window after %lld ms of its CPU (%lld ms on the clock), peak memory %lld MB (plain: %lld MB)",
            qPrintable(run.c.name), run.shownAfterTicks * 1000 / sysconf(_SC_CLK_TCK), run.shownAfterMs,
            run.peakKb / 1024, plain->peakKb / 1024);
        if (!sanitized)
            QVERIFY2(run.peakKb - plain->peakKb <= boundKb,
                qPrintable(run.c.name
                    + QStringLiteral(": %1 MB at the peak, more than %2 MB over the plain program's")
                          .arg(run.peakKb / 1024)
                          .arg(boundKb / 1024)));
    }
    // Asked to end from outside, all at once: each closes as its close button would.
    for (Run &run : runs)
        QCOMPARE(::kill(pid_t(run.pid), SIGTERM), 0);
    for (Run &run : runs) {
        closed(run);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestHostileFiles::start(Run &run)
{
    const QString built = qEnvironmentVariable("XS_TEST_PROGRAM");
    QVERIFY2(QFile::exists(built), "XS_TEST_PROGRAM names the built program");

    // A program folder of its own, which is also the working folder, with the data folders
    // the build folder has, a code table and collections as a Windows installation left them.
    run.dir = std::make_unique<QTemporaryDir>();
    QVERIFY(run.dir->isValid());
    const QDir folder(run.dir->path());
    const QString program = folder.filePath(QStringLiteral("xingsuo"));
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(program).constData()) != 0)
        QVERIFY(QFile::copy(built, program));
    for (const QString &sub : { QStringLiteral("CONFIG"), QStringLiteral("文章"), QStringLiteral("编码文件"),
             QStringLiteral("跟打进度"), QStringLiteral("skin"), QStringLiteral("home"), QStringLiteral("run") })
        QVERIFY(folder.mkpath(sub));
    QFile::setPermissions(folder.filePath(QStringLiteral("run")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QTextCodec *gb = QTextCodec::codecForName("GB18030");
    const auto write = [&folder](const QString &path, const QByteArray &bytes) {
        QFile out(folder.filePath(path));
        return folder.mkpath(QFileInfo(path).path()) && out.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && out.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("编码文件/86.txt"), gb->fromUnicode(QStringLiteral("中\tk\r\n中国\tkhlg\r\n"))));
    QVERIFY(write(QStringLiteral("错字收集.txt"), gb->fromUnicode(QStringLiteral("错别字"))));
    QVERIFY(write(QStringLiteral("慢字收集.txt"), gb->fromUnicode(QStringLiteral("慢字"))));
    for (const Plant &plant : run.c.plants) {
        const QString path = folder.filePath(plant.path);
        QFile::remove(path);
        QVERIFY(folder.mkpath(QFileInfo(plant.path).path()));
        run.collectionsPlanted = run.collectionsPlanted || plant.path.endsWith(QStringLiteral("收集.txt"));
        switch (plant.kind) {
        case Plant::Bytes:
            QVERIFY(write(plant.path, plant.bytes));
            break;
        case Plant::Fifo:
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Plant::Sparse: {
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.resize(plant.size));
            break;
        }
        case Plant::LinkTo:
            QVERIFY(QFile::link(QString::fromUtf8(plant.bytes), path));
            break;
        }
    }

    run.process = std::make_unique<QProcess>();
    QProcess &process = *run.process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("HOME"), folder.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("XS_NO_SECRET_SERVICE"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(run.dir->path());
    // Kept: without a log, its lines go to the standard error.
    process.setProcessChannelMode(QProcess::MergedChannels);
    run.started.start();
    process.start(program, QStringList());
    QVERIFY2(process.waitForStarted(10000), qPrintable(run.c.name));
    run.pid = process.processId();
}

void TestHostileFiles::settle(Run &run)
{
    QProcess &process = *run.process;
    const qint64 pid = run.pid;
    const QByteArray name = run.c.name.toUtf8();
    // Measured in its own CPU time, which a busy machine does not stretch; the clock only
    // bounds the wait, generously.
    const qint64 ticksPerSecond = sysconf(_SC_CLK_TCK);
    const qint64 budget = 2 * ticksPerSecond * (sanitized ? 8 : 1);
    QVERIFY2(run.shownAfterMs >= 0, qPrintable(run.c.name + QStringLiteral(": no window")));
    QVERIFY2(process.state() == QProcess::Running, name.constData());
    QVERIFY2(run.shownAfterTicks <= budget,
        qPrintable(run.c.name + QStringLiteral(": its window after %1 ticks of its CPU").arg(run.shownAfterTicks)));

    // Settled: half a second without work, after at most two more seconds of work.
    QElapsedTimer since;
    since.start();
    bool idle = false;
    qint64 used = 0;
    while (!idle && since.elapsed() < 120000) {
        const qint64 before = cpuTicks(pid);
        QTest::qWait(500);
        used = cpuTicks(pid) - before;
        idle = before >= 0 && used <= ticksPerSecond / 20; // 50 ms of CPU in 500 ms
    }
    QVERIFY2(idle, qPrintable(run.c.name + QStringLiteral(": still busy, %1 ticks in the last half second").arg(used)));
    QVERIFY2(cpuTicks(pid) - run.shownAfterTicks <= budget,
        qPrintable(run.c.name
            + QStringLiteral(": %1 ticks of work after its window").arg(cpuTicks(pid) - run.shownAfterTicks)));
    run.peakKb = memoryKb(pid, "VmHWM:");
}

void TestHostileFiles::closed(Run &run)
{
    QProcess &process = *run.process;
    const QDir folder(run.dir->path());
    const QByteArray name = run.c.name.toUtf8();
    QVERIFY2(process.waitForFinished(30000), name.constData());
    QVERIFY2(process.exitStatus() == QProcess::NormalExit, name.constData());
    QVERIFY2(process.exitCode() == 0, name.constData());

    // Written at closing: the collections it loaded (as UTF-8 now) and the statistics record.
    for (const auto &collection : { qMakePair(QStringLiteral("错字收集.txt"), QStringLiteral("错别字")),
             qMakePair(QStringLiteral("慢字收集.txt"), QStringLiteral("慢字")) }) {
        QFile in(folder.filePath(collection.first));
        QVERIFY2(in.open(QIODevice::ReadOnly), name.constData());
        const QByteArray bytes = in.readAll();
        if (run.collectionsPlanted) {
            QTextCodec::ConverterState state;
            QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
            QVERIFY2(state.invalidChars == 0, name.constData());
        } else {
            QVERIFY2(bytes == collection.second.toUtf8(), name.constData());
        }
    }
    // Nothing was written in the place of a FIFO; the account record was written where it could be.
    bool recordRefused = false;
    for (const Plant &plant : run.c.plants) {
        if (plant.kind == Plant::Fifo)
            QVERIFY2(isFifo(folder.filePath(plant.path)), qPrintable(run.c.name + QStringLiteral(": ") + plant.path));
        recordRefused = recordRefused || plant.path == QStringLiteral("home/XS Helper/XS.conf");
    }
    if (!recordRefused)
        QVERIFY2(QFile::exists(folder.filePath(QStringLiteral("home/XS Helper/XS.conf"))), name.constData());

    // The log: lines about the code table only where one was refused, and the row's own line
    // once (on the standard error when the log itself is refused).
    const QString logPath = folder.filePath(QStringLiteral("CONFIG/log.txt"));
    QByteArray logBytes;
    if (isFifo(logPath)) {
        logBytes = process.readAll();
    } else {
        QFile log(logPath);
        if (log.open(QIODevice::ReadOnly))
            logBytes = log.readAll();
    }
    const QString logText = QString::fromUtf8(logBytes);
    int codeTableLines = 0;
    for (const QString &line : logText.split(QLatin1Char('\n')))
        codeTableLines += line.contains(QStringLiteral("Code table")) ? 1 : 0;
    QVERIFY2(codeTableLines == run.c.codeTableLogLines,
        qPrintable(run.c.name + QStringLiteral(": %1 lines about the code table").arg(codeTableLines)));
    if (!run.c.logLine.isEmpty())
        QVERIFY2(logText.count(run.c.logLine) == 1, qPrintable(run.c.name + QStringLiteral(": ") + logText.left(2000)));
}

QTEST_GUILESS_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
