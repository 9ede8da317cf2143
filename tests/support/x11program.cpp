#include "tests/support/x11program.h"

#include "app/core/myapp.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtTest/QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

SealedProgram::SealedProgram(const QString &program)
    : m_program(program)
{
}

SealedProgram::~SealedProgram()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QString SealedProgram::folder() const
{
    return m_dir.filePath(QStringLiteral("program"));
}

QString SealedProgram::home() const
{
    return m_dir.filePath(QStringLiteral("home"));
}

bool SealedProgram::prepare()
{
    if (!m_dir.isValid() || !QDir().mkpath(home()))
        return false;
    for (const char *sub : { "CONFIG", "文章", "编码文件", "mb", "跟打进度", "skin", "Sound" }) {
        if (!QDir().mkpath(folder() + QLatin1Char('/') + QString::fromUtf8(sub)))
            return false;
    }
    const QFileInfo program(m_program);
    if (!QFile::copy(program.filePath(), folder() + QLatin1Char('/') + program.fileName()))
        return false;
    const QDir built = program.dir();
    for (const QString &module : built.entryList({ QStringLiteral("xs*.so") }, QDir::Files)) {
        if (!QFile::copy(built.filePath(module), folder() + QLatin1Char('/') + module))
            return false;
    }
    return true;
}

bool SealedProgram::writeSettings() const
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder());
    const bool written = myApp::WriteConfig();
    QDir::setCurrent(previous);
    return written;
}

bool SealedProgram::start()
{
    const QDir root(m_dir.path());
    const QString home = this->home();
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    if (!QDir().mkpath(home) || !QDir().mkpath(runtime))
        return false;
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Keys arrive as from a keyboard; no input method of the desktop stands between.
    env.remove(QStringLiteral("QT_IM_MODULE"));
    env.remove(QStringLiteral("XMODIFIERS"));
    // Its modules from its own folder, as installed.
    env.remove(QStringLiteral("XS_MODULE_DIR"));
    env.insert(m_extraEnvironment);
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(folder());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(folder() + QLatin1Char('/') + QFileInfo(m_program).fileName(), QStringList());
    return m_process.waitForStarted(10000);
}

QString SealedProgram::output()
{
    return QString::fromLocal8Bit(m_process.readAll());
}

QString SealedProgram::windowTitle(Display *x, unsigned long window)
{
    const Atom netName = XInternAtom(x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(x, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    if (title.isEmpty()) {
        XTextProperty text;
        if (XGetWMName(x, window, &text) && text.value) {
            char **list = nullptr;
            int n = 0;
            if (Xutf8TextPropertyToTextList(x, &text, &list, &n) >= 0 && n > 0)
                title = QString::fromUtf8(list[0]);
            if (list)
                XFreeStringList(list);
            XFree(text.value);
        }
    }
    return title;
}

unsigned long SealedProgram::findWindow(Display *x, const QString &titlePrefix) const
{
    // A window manager reparents the clients into its frames: their windows are searched below
    // the root's children as well.
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", False);
    const qint64 pid = m_process.processId();
    auto ofProgram = [&](Window w) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = nullptr;
        qint64 owner = -1;
        if (XGetWindowProperty(x, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success
            && data && n == 1 && format == 32)
            owner = qint64(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        XWindowAttributes attributes;
        return owner == pid && XGetWindowAttributes(x, w, &attributes) && attributes.map_state == IsViewable
            && windowTitle(x, w).startsWith(titlePrefix);
    };
    Window found = 0;
    Window rootReturn = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &rootReturn, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (ofProgram(children[i])) {
            found = children[i];
            break;
        }
        Window *inner = nullptr;
        unsigned int innerCount = 0;
        if (XQueryTree(x, children[i], &rootReturn, &parent, &inner, &innerCount)) {
            for (unsigned int j = 0; j < innerCount && !found; ++j) {
                if (ofProgram(inner[j]))
                    found = inner[j];
            }
        }
        if (inner)
            XFree(inner);
    }
    if (children)
        XFree(children);
    return found;
}

unsigned long SealedProgram::waitForWindow(Display *x, const QString &titlePrefix, int timeoutMs) const
{
    QElapsedTimer waited;
    waited.start();
    unsigned long window = 0;
    while (!(window = findWindow(x, titlePrefix)) && waited.elapsed() < timeoutMs)
        QTest::qWait(50);
    return window;
}

unsigned long SealedProgram::waitForWindowInFront(Display *x, const QString &titlePrefix) const
{
    const unsigned long window = waitForWindow(x, titlePrefix);
    if (window) {
        XRaiseWindow(x, window);
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
        XSync(x, False);
    }
    return window;
}

qint64 cpuTicks(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name (which may hold blanks) start after its ")".
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
    return fields.size() > 13 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
}

qint64 memoryKb(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const int length = int(qstrlen(field));
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(length).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
