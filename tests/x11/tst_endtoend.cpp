#include "app/myapp.h"
#include "mainwindow/deployconfig.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/resultline.h"
#include "mainwindow/textprep.h"
#include "tests/support/keysequence.h"
#include "tests/support/xtest.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMessageAuthenticationCode>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
// Xlib's macros collide with Qt's names.
#undef KeyPress
#undef KeyRelease
#undef None
#undef Bool
#undef Status

#include <memory>
#include <optional>

// The whole program on a real display: started in a program folder of its own with
// deployment secrets made here, its start text typed to the end through X key events, and the
// result line it leaves on the clipboard checked by a computation of the test's own.
class TestEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedStartTextGivesAGenuineResultLine_data();
    void typedStartTextGivesAGenuineResultLine();

private:
    Display *m_x = nullptr;
    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_program;
    Window m_window = 0;
    QVector<KeyCode> m_spareKeycodes;
    // The symbols the spare keycodes had, per keycode, to be put back.
    QVector<QVector<KeySym>> m_spareSymbols;

    void writeDeployFile(const QString &path);
    // With the settings of myApp written to its settings file, unless they are all defaults.
    void startProgram(bool writeSettings);
    Window findProgramWindow();
    QString windowTitle(Window window);
    // Returns the milliseconds from the first key to the last.
    qint64 typeText(const QString &text);
    void tap(const KeyStroke &stroke);
    void tapKeycode(KeyCode keycode);
    std::optional<KeyStroke> keyboardStroke(QChar c) const;
    void findSpareKeycodes();
    void mapSpareKeycodes(const QVector<uint> &keysyms);
    QString waitForResultLine(int timeoutMs);
    void saveScreenshot(const QString &name);
};

namespace
{

// The deployment's secrets, as a deployer would choose them.
const QString checkSecret = QStringLiteral("e2e check secret 7");
const QByteArray resultHashKey = "3141592653";
const QByteArray detailHashKey = "2718281828";

const QString titlePrefix = QStringLiteral("星梭跟打器v1.82 ");
const QString clipboardMarker = QStringLiteral("end-to-end test: no result yet");

int ignoreXErrors(Display *, XErrorEvent *)
{
    // Windows of other clients may go while they are looked at.
    return 0;
}

QString hex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

void TestEndToEnd::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    const QString program = qEnvironmentVariable("XS_TEST_PROGRAM");
    QVERIFY2(QFileInfo(program).isExecutable(), "XS_TEST_PROGRAM must name the built program");
    m_x = XOpenDisplay(nullptr);
    QVERIFY(m_x);
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    QVERIFY(XTestQueryExtension(m_x, &event, &error, &major, &minor));
    findSpareKeycodes();
    QVERIFY2(!m_spareKeycodes.isEmpty(), "the display's keymap has no spare keycode");
}

void TestEndToEnd::init()
{
    // Each start in a fresh program folder and home.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_window = 0;
}

void TestEndToEnd::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.terminate();
        if (!m_program.waitForFinished(3000)) {
            m_program.kill();
            m_program.waitForFinished(3000);
        }
    }
    m_dir.reset();
}

void TestEndToEnd::cleanupTestCase()
{
    if (m_x) {
        // The spare keycodes get their own symbols back.
        for (int i = 0; i < m_spareKeycodes.size(); ++i)
            XChangeKeyboardMapping(m_x, m_spareKeycodes[i], m_spareSymbols[i].size(), m_spareSymbols[i].data(), 1);
        XSync(m_x, False);
        XCloseDisplay(m_x);
        m_x = nullptr;
    }
}

void TestEndToEnd::writeDeployFile(const QString &path)
{
    DeployConfig::Material material;
    material.checkSecret = checkSecret;
    material.innerKey = QStringLiteral("inner-key!");
    material.phrase1 = QStringLiteral("first-phrase");
    material.phrase2 = QStringLiteral("phrase-2b");
    material.resultHashKey = QString::fromLatin1(resultHashKey);
    material.detailHashKey = QString::fromLatin1(detailHashKey);
    QVERIFY(DeployConfig::write(path, material));
}

void TestEndToEnd::startProgram(bool writeSettings)
{
    // A program folder of its own, with the data folders the program expects beside it, and
    // a home whose settings and lock files are not the user's.
    const QDir root(m_dir->path());
    const QString folder = root.filePath(QStringLiteral("program"));
    for (const char *sub : { "CONFIG", "文章", "编码文件", "mb", "跟打进度", "skin", "Sound" })
        QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QString::fromUtf8(sub)));
    const QString binary = folder + QStringLiteral("/xingsuo");
    QVERIFY(QFile::copy(qEnvironmentVariable("XS_TEST_PROGRAM"), binary));
    writeDeployFile(folder + QStringLiteral("/CONFIG/deploy.ini"));
    if (writeSettings) {
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder);
        const bool written = myApp::WriteConfig();
        QDir::setCurrent(previous);
        QVERIFY(written);
    }
    const QString home = root.filePath(QStringLiteral("home"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));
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
    m_program.setProcessEnvironment(env);
    m_program.setWorkingDirectory(folder);
    m_program.setProcessChannelMode(QProcess::MergedChannels);
    m_program.start(binary, QStringList());
    QVERIFY2(m_program.waitForStarted(10000), qPrintable(m_program.errorString()));
}

QString TestEndToEnd::windowTitle(Window window)
{
    const Atom netName = XInternAtom(m_x, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_x, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    QString title;
    if (XGetWindowProperty(m_x, window, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) == Success
        && data && format == 8)
        title = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
    if (data)
        XFree(data);
    if (title.isEmpty()) {
        XTextProperty text;
        if (XGetWMName(m_x, window, &text) && text.value) {
            char **list = nullptr;
            int n = 0;
            if (Xutf8TextPropertyToTextList(m_x, &text, &list, &n) >= 0 && n > 0)
                title = QString::fromUtf8(list[0]);
            if (list)
                XFreeStringList(list);
            XFree(text.value);
        }
    }
    return title;
}

Window TestEndToEnd::findProgramWindow()
{
    // No window manager runs under Xvfb, so the client list may be missing: the top-level
    // windows are the root's children. The program's is the viewable one of its process
    // whose title starts with the program title.
    const Atom pidAtom = XInternAtom(m_x, "_NET_WM_PID", False);
    Window rootReturn = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (!XQueryTree(m_x, DefaultRootWindow(m_x), &rootReturn, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char *data = nullptr;
        qint64 pid = -1;
        if (XGetWindowProperty(m_x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &after, &data)
                == Success
            && data && n == 1 && format == 32)
            pid = qint64(*reinterpret_cast<unsigned long *>(data));
        if (data)
            XFree(data);
        if (pid != m_program.processId())
            continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_x, children[i], &attributes) && attributes.map_state == IsViewable
            && windowTitle(children[i]).startsWith(titlePrefix))
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

void TestEndToEnd::findSpareKeycodes()
{
    // Keycodes without symbols, and those of the vendor keys (volume, mail, browser, ...),
    // which no text is typed with.
    int minKeycode = 0, maxKeycode = 0;
    XDisplayKeycodes(m_x, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym *map = XGetKeyboardMapping(m_x, KeyCode(minKeycode), maxKeycode - minKeycode + 1, &perKeycode);
    if (!map)
        return;
    for (int keycode = minKeycode; keycode <= maxKeycode; ++keycode) {
        const KeySym *symbols = map + (keycode - minKeycode) * perKeycode;
        bool spare = true;
        for (int i = 0; i < perKeycode; ++i)
            spare = spare && (symbols[i] == NoSymbol || (symbols[i] >= 0x1008FF00 && symbols[i] <= 0x1008FFFF));
        if (spare) {
            m_spareKeycodes << KeyCode(keycode);
            m_spareSymbols << QVector<KeySym>(symbols, symbols + perKeycode);
        }
    }
    XFree(map);
}

void TestEndToEnd::mapSpareKeycodes(const QVector<uint> &keysyms)
{
    // Both levels carry the symbol, so no modifier is needed and a letter is not folded.
    for (int i = 0; i < keysyms.size(); ++i) {
        KeySym pair[2] = { keysyms[i], keysyms[i] };
        XChangeKeyboardMapping(m_x, m_spareKeycodes[i], 2, pair, 1);
    }
    XSync(m_x, False);
}

std::optional<KeyStroke> TestEndToEnd::keyboardStroke(QChar c) const
{
    // The printing keys of the keyboard, Shift included; everything else is not on it.
    if (c.unicode() >= 128 || !c.isPrint())
        return std::nullopt;
    const QString shifted = QStringLiteral("!@#$%^&*()_+{}:\"~|<>?");
    const QString base = QStringLiteral("1234567890-=[];'`\\,./");
    const int at = shifted.indexOf(c);
    const QString name = at >= 0 ? QStringLiteral("{Shift+") + base.at(at) + QLatin1Char('}') : QString(c);
    const QList<KeyStroke> strokes = keySequence(name);
    if (strokes.size() != 1)
        return std::nullopt;
    return strokes.first();
}

void TestEndToEnd::tap(const KeyStroke &stroke)
{
    // A typist's Shift goes down a moment before the letter: each key reaches the program
    // by itself, as from a keyboard.
    fakeStroke(m_x, stroke, 10);
}

void TestEndToEnd::tapKeycode(KeyCode keycode)
{
    XTestFakeKeyEvent(m_x, keycode, True, CurrentTime);
    XTestFakeKeyEvent(m_x, keycode, False, CurrentTime);
    XSync(m_x, False);
}

qint64 TestEndToEnd::typeText(const QString &text)
{
    // Characters off the keyboard arrive as an input method's commit would: one key whose
    // symbol is the character. Each gets a spare keycode of its own; should the spare ones
    // run out, the text is typed in parts, each after the last one has been read.
    const QVector<uint> codePoints = text.toUcs4();
    QElapsedTimer typing;
    qint64 lastKeyAt = 0;
    int from = 0;
    while (from < codePoints.size()) {
        QVector<uint> keysyms;
        QHash<uint, KeyCode> keycodeOf;
        int to = from;
        for (; to < codePoints.size(); ++to) {
            const uint c = codePoints[to];
            if ((c < 0x10000 && keyboardStroke(QChar(c))) || keycodeOf.contains(c))
                continue;
            if (keysyms.size() == m_spareKeycodes.size())
                break;
            keycodeOf.insert(c, m_spareKeycodes[keysyms.size()]);
            keysyms << (c < 0x100 ? c : 0x1000000 + c);
        }
        mapSpareKeycodes(keysyms);
        QTest::qWait(100);
        if (!typing.isValid())
            typing.start();
        for (int i = from; i < to; ++i) {
            const uint c = codePoints[i];
            if (keycodeOf.contains(c))
                tapKeycode(keycodeOf.value(c));
            else
                tap(*keyboardStroke(QChar(c)));
            lastKeyAt = typing.elapsed();
            QTest::qWait(15);
        }
        from = to;
        if (from < codePoints.size())
            QTest::qWait(500);
    }
    return lastKeyAt;
}

QString TestEndToEnd::waitForResultLine(int timeoutMs)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QString text = clipboard->text(QClipboard::Clipboard);
        if (text != clipboardMarker && text.contains(QStringLiteral(" 校检:")))
            return text;
        QTest::qWait(100);
    }
    return QString();
}

void TestEndToEnd::saveScreenshot(const QString &name)
{
    // For a look by eye: the program's window as it is now, beside the test program.
    XWindowAttributes attributes;
    if (!m_window || !XGetWindowAttributes(m_x, m_window, &attributes))
        return;
    XImage *image
        = XGetImage(m_x, m_window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image)
        return;
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            picture.setPixel(x, y, uint(XGetPixel(image, x, y)));
    XDestroyImage(image);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void TestEndToEnd::typedStartTextGivesAGenuineResultLine_data()
{
    QTest::addColumn<int>("wrongAt");
    QTest::addColumn<bool>("typingDetail");
    QTest::newRow("every character right") << -1 << false;
    // Scored with the penalty of five characters; the wrong characters are part of what the
    // check code covers. The details link carries the second hash key.
    QTest::newRow("one wrong character, details link") << 4 << true;
}

void TestEndToEnd::typedStartTextGivesAGenuineResultLine()
{
    QFETCH(int, wrongAt);
    QFETCH(bool, typingDetail);
    // What the program shows at start, made by its own functions with the same (default)
    // settings.
    myApp::ResetConfigToDefaults();
    const QString text
        = prepareTypingText(frmMain::shortcutIntroduction(), myApp::Quchu, myApp::Tihuan, myApp::Pattern);
    QVERIFY(text.startsWith(QStringLiteral("欢迎使用星梭跟打器")));
    // A line feed would be typed with Return, which is the pause key by default.
    QVERIFY(!text.contains(QLatin1Char('\n')));
    myApp::TypingDetail = typingDetail;
    QString typed = text;
    const QChar wrongChar(0x9192); // 醒
    if (wrongAt >= 0) {
        QVERIFY(text.at(wrongAt) != wrongChar);
        typed[wrongAt] = wrongChar;
    }

    // The clipboard holds something else before, so a line found later is the program's.
    QGuiApplication::clipboard()->setText(clipboardMarker, QClipboard::Clipboard);

    startProgram(typingDetail);
    QElapsedTimer waited;
    waited.start();
    while (!(m_window = findProgramWindow()) && waited.elapsed() < 15000)
        QTest::qWait(50);
    QVERIFY2(m_window, qPrintable(QString::fromLocal8Bit(m_program.readAll())));

    // Without a window manager nobody gives the window the focus: the test does.
    XRaiseWindow(m_x, m_window);
    XSetInputFocus(m_x, m_window, RevertToParent, CurrentTime);
    XSync(m_x, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    QCOMPARE(focus, m_window);
    QTest::qWait(600); // the fade-in and the first layout

    const qint64 typingMs = typeText(typed);

    const QString line = waitForResultLine(8000);
    saveScreenshot(QStringLiteral("endtoend-")
        + QString::fromLatin1(QTest::currentDataTag())
              .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
    QVERIFY2(!line.isEmpty(),
        qPrintable(QStringLiteral("no result line on the clipboard; program output: ")
            + QString::fromLocal8Bit(m_program.readAll())));
    qInfo().noquote() << QStringLiteral("result line:") << line;

    // Fields: each is its label directly followed by its value, one blank before each label;
    // only the wrong-character field holds a blank of its own.
    QString rest = line;
    const QRegularExpression wrongForm(QStringLiteral(" 错情\\[(.*)√ (.*)×\\]\\[错一罚五\\]"));
    const QRegularExpressionMatch wrong = wrongForm.match(line);
    if (wrong.hasMatch())
        rest.remove(wrong.capturedStart(), wrong.capturedLength());
    const QStringList tokens = rest.split(QLatin1Char(' '));
    QCOMPARE(tokens.first(), QStringLiteral("第1段"));
    QCOMPARE(tokens.last(), QStringLiteral("星梭跟打器v1.82"));
    const QStringList labels { QStringLiteral("速度"), QStringLiteral("击键"), QStringLiteral("码长"),
        QStringLiteral("字数"), QStringLiteral("时间"), QStringLiteral("回改"), QStringLiteral("退格"),
        QStringLiteral("回车"), QStringLiteral("键数"), QStringLiteral("选重"), QStringLiteral("键准"),
        QStringLiteral("键法"), QStringLiteral("重打"), QStringLiteral("打词"), QStringLiteral("峰值"),
        QStringLiteral("错字"), QStringLiteral("校检:"), QStringLiteral("哈希"), QStringLiteral("跟打详情") };
    QHash<QString, QString> field;
    for (int i = 1; i < tokens.size() - 1; ++i) {
        bool known = false;
        for (const QString &label : labels) {
            if (tokens[i].startsWith(label)) {
                field.insert(label, tokens[i].mid(label.size()));
                known = true;
                break;
            }
        }
        QVERIFY2(known, qPrintable(QStringLiteral("unexpected field: ") + tokens[i]));
    }
    for (const char *label : { "速度", "击键", "码长", "字数", "时间", "回改", "退格", "回车", "键数", "键准", "重打",
             "打词", "峰值", "校检:", "哈希" })
        QVERIFY2(field.contains(QString::fromUtf8(label)), label);

    // The figures of what was typed: the whole text, without a correction, in the time the
    // line shows.
    QCOMPARE(field.value(QStringLiteral("字数")), QString::number(text.size()));
    QCOMPARE(field.value(QStringLiteral("回改")), QStringLiteral("0"));
    QCOMPARE(field.value(QStringLiteral("退格")), QStringLiteral("0"));
    QCOMPARE(field.value(QStringLiteral("回车")), QStringLiteral("0"));
    QCOMPARE(field.value(QStringLiteral("重打")), QStringLiteral("0"));
    const QRegularExpression timeForm(QStringLiteral("^(\\d{2,}):(\\d{2})\\.(\\d{3})$"));
    const QRegularExpressionMatch time = timeForm.match(field.value(QStringLiteral("时间")));
    QVERIFY2(time.hasMatch(), qPrintable(line));
    const qint64 ms
        = time.captured(1).toLongLong() * 60000 + time.captured(2).toLongLong() * 1000 + time.captured(3).toLongLong();
    // The clock runs from the first character to the tick after the last; the program may
    // fall behind the keys, but not get ahead of them by much.
    QVERIFY2(ms >= typingMs / 2 && ms <= typingMs + 10000,
        qPrintable(line + QStringLiteral(" typed in %1 ms").arg(typingMs)));
    const double minutes = ms / 60000.0;
    const double seconds = minutes * 60;
    const int keys = field.value(QStringLiteral("键数")).toInt();
    const QString rawSpeed = twoDecimals(text.size() / minutes);
    // One wrong character costs five: the penalised speed comes first, the raw one after.
    const QString speed = wrongAt < 0 ? rawSpeed : twoDecimals((text.size() - 5) / minutes);
    QCOMPARE(field.value(QStringLiteral("速度")), wrongAt < 0 ? speed : speed + QLatin1Char('/') + rawSpeed);
    QCOMPARE(field.value(QStringLiteral("击键")), twoDecimals(keys / seconds));
    QCOMPARE(field.value(QStringLiteral("码长")), twoDecimals(double(keys) / text.size()));
    QCOMPARE(field.value(QStringLiteral("键准")), keys > 0 ? QStringLiteral("100.00%") : QStringLiteral("0.00%"));
    // The peaks are the best values of the histories, which end with the final figures.
    const QStringList peaks = field.value(QStringLiteral("峰值")).split(QLatin1Char('/'));
    QCOMPARE(peaks.size(), 3);
    QVERIFY2(peaks[0].toDouble() >= rawSpeed.toDouble() - 0.01, qPrintable(line));
    QVERIFY2(peaks[1].toDouble() >= field.value(QStringLiteral("击键")).toDouble() - 0.01, qPrintable(line));
    if (wrongAt < 0) {
        QVERIFY2(!field.contains(QStringLiteral("错字")) && !wrong.hasMatch(), qPrintable(line));
    } else {
        QCOMPARE(field.value(QStringLiteral("错字")), QStringLiteral("1"));
        QVERIFY2(wrong.hasMatch(), qPrintable(line));
        QCOMPARE(wrong.captured(1), QString(text.at(wrongAt)));
        QCOMPARE(wrong.captured(2), QString(wrongChar));
        // It follows the wrong-character count directly.
        QVERIFY(line.contains(QStringLiteral(" 错字1 错情[")));
    }

    // Check code: the first six hex digits of the MD5 of everything before the check field
    // followed by the check secret.
    const int checkAt = line.indexOf(QStringLiteral(" 校检:"));
    const QByteArray checked = (line.left(checkAt) + checkSecret).toUtf8();
    const QString digest = hex(QCryptographicHash::hash(checked, QCryptographicHash::Md5));
    QCOMPARE(field.value(QStringLiteral("校检:")), digest.left(6));
    // Hash: the last eight hex digits of the HMAC-SHA1 of segment, (penalised) speed,
    // keystroke rate and code length.
    const QByteArray message = (QStringLiteral("1-") + speed + QLatin1Char('-') + field.value(QStringLiteral("击键"))
        + QLatin1Char('-') + field.value(QStringLiteral("码长")))
                                   .toUtf8();
    QCOMPARE(field.value(QStringLiteral("哈希")),
        hex(QMessageAuthenticationCode::hash(message, resultHashKey, QCryptographicHash::Sha1)).right(8));
    // Details key: ten digits of the check digest and six of the second HMAC of the same
    // message, after the built-in base address (the service names no other here).
    QCOMPARE(field.contains(QStringLiteral("跟打详情")), typingDetail);
    if (typingDetail)
        QCOMPARE(field.value(QStringLiteral("跟打详情")),
            detailsBaseUrl + QLatin1Char('/') + digest.left(10)
                + hex(QMessageAuthenticationCode::hash(message, detailHashKey, QCryptographicHash::Sha1)).right(6));

    // The keyboard hook saw every key that reached the entry pane: the program did not have
    // to install it again.
    QFile log(m_dir->filePath(QStringLiteral("program/CONFIG/log.txt")));
    if (log.open(QIODevice::ReadOnly))
        QVERIFY2(!log.readAll().contains("发起reHook"), "the key counting lost the keyboard hook while typing");

    // The program's own verifier agrees, and tells an edited speed and another secret apart.
    QCOMPARE(ResultLine::verify(line, checkSecret), ResultLine::Verdict::Genuine);
    QString edited = line;
    edited.replace(QStringLiteral(" 速度") + field.value(QStringLiteral("速度")), QStringLiteral(" 速度999.99"));
    QCOMPARE(ResultLine::verify(edited, checkSecret), ResultLine::Verdict::Forged);
    QCOMPARE(ResultLine::verify(line, QStringLiteral("another secret")), ResultLine::Verdict::Forged);
}

QTEST_MAIN(TestEndToEnd)

#include "tst_endtoend.moc"
