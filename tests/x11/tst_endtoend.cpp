#include "app/core/myapp.h"
#include "app/core/deployconfig.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/core/resultline.h"
#include "mainwindow/core/textprep.h"
#include "tests/support/fakehttpservice.h"
#include "tests/support/x11program.h"
#include "tests/support/x11typist.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMessageAuthenticationCode>
#include <QtGui/QClipboard>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtX11Extras/QX11Info>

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
    std::unique_ptr<SealedProgram> m_program;
    // The web service of the deployment: it receives what the program uploads.
    FakeHttpService m_service;
    std::unique_ptr<X11Typist> m_typist;
    Window m_window = 0;

    void writeDeployFile(const QString &path);
    // With the settings of myApp written to its settings file, unless they are all defaults.
    void startProgram(bool writeSettings);
    QString waitForResultLine(int timeoutMs);
    void saveScreenshot(const QString &name);
};

namespace
{

// The deployment's secrets, as a deployer would choose them.
const QString checkSecret = QStringLiteral("e2e check secret 7");
const QByteArray resultHashKey = "3141592653";
const QByteArray detailHashKey = "2718281828";

const QString signSecret = QStringLiteral("e2e signing secret 3");
// What the log held before the program started; it goes to the service at closing.
const QByteArray seededLog = "Debug: File:(seed.cpp) Line:(1) seeded by the test (2026-05-01 10:00:00 周五)\r\n";
const QByteArray heatMapPath = "/index.php/Api/HeatMap/addHeatMapInfo";
const QByteArray logPath = "/index.php/Api/PcLog/uploadLog";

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
    m_typist = std::make_unique<X11Typist>(m_x);
    QVERIFY2(m_typist->ready(), "the display's keymap has no spare keycode");
    QVERIFY(m_service.start());
    m_service.setSigningSecret(signSecret);
    // The heat map names a page; nobody asked for it, so the program opens nothing.
    m_service.setReply(heatMapPath, "{\"error\":0,\"msg\":\"https://site.example/detail\"}");
    m_service.setReply(logPath, "{\"error\":0,\"msg\":\"\"}");
}

void TestEndToEnd::init()
{
    // Each start in a fresh program folder and home.
    m_program = std::make_unique<SealedProgram>();
    m_window = 0;
    m_service.clearRequests();
}

void TestEndToEnd::cleanup()
{
    m_program.reset();
}

void TestEndToEnd::cleanupTestCase()
{
    // The spare keycodes get their own symbols back.
    m_typist.reset();
    if (m_x) {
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
    material.siteRoot = m_service.baseUrl();
    material.signSecret = signSecret;
    material.signInnerKey = QStringLiteral("sign-inner");
    material.signPhrase1 = QStringLiteral("sign-phrase-1");
    material.signPhrase2 = QStringLiteral("sign-phrase-2");
    QVERIFY(DeployConfig::write(path, material));
}

void TestEndToEnd::startProgram(bool writeSettings)
{
    QVERIFY(m_program->prepare());
    writeDeployFile(m_program->folder() + QStringLiteral("/CONFIG/deploy.ini"));
    QFile log(m_program->folder() + QStringLiteral("/CONFIG/log.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    QCOMPARE(log.write(seededLog), qint64(seededLog.size()));
    log.close();
    if (writeSettings)
        QVERIFY(m_program->writeSettings());
    QVERIFY2(m_program->start(), qPrintable(m_program->process().errorString()));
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
    m_window = m_program->waitForWindow(m_x, titlePrefix);
    QVERIFY2(m_window, qPrintable(m_program->output()));

    // Without a window manager nobody gives the window the focus: the test does.
    XRaiseWindow(m_x, m_window);
    XSetInputFocus(m_x, m_window, RevertToParent, CurrentTime);
    XSync(m_x, False);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    QCOMPARE(focus, m_window);
    QTest::qWait(600); // the fade-in and the first layout

    const qint64 typingMs = m_typist->type(typed);

    const QString line = waitForResultLine(30000);
    saveScreenshot(QStringLiteral("endtoend-")
        + QString::fromLatin1(QTest::currentDataTag())
              .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
    QVERIFY2(!line.isEmpty(),
        qPrintable(QStringLiteral("no result line on the clipboard; program output: ") + m_program->output()));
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

    // The keyboard hook counted every key struck once: each character's key and the keys held
    // for it (Shift).
    int strokes = 0;
    for (const QChar c : typed) {
        const std::optional<KeyStroke> stroke = X11Typist::keyboardStroke(c);
        strokes += 1 + (stroke ? stroke->heldX11Keycodes.size() : 0);
    }
    QCOMPARE(keys, strokes);
    QFile log(m_program->folder() + QStringLiteral("/CONFIG/log.txt"));
    // A program that gets the processor late (a slow build, a busy machine) reads the keys in
    // batches, the hook's ahead of the pane's, which the key counting takes for a lost hook and
    // installs it again: said, as it costs no key (the count above holds).
    if (log.open(QIODevice::ReadOnly) && log.readAll().contains("发起reHook"))
        qWarning("the key counting took the hook for lost while typing (keys read in batches)");

    // Logged out, the finished text went to the service as a heat map carrying the line on
    // the clipboard, signed with the deployment's secret.
    QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo(heatMapPath).isEmpty(), 30000);
    const FakeHttpService::Request heatMap = m_service.requestsTo(heatMapPath).first();
    QCOMPARE(heatMap.signature, FakeHttpService::Signature::Valid);
    QCOMPARE(heatMap.field(QStringLiteral("rawResult")), line);
    QVERIFY(!heatMap.hasField(QStringLiteral("token")));

    // Asked to end, the program closes as its close button would: the log goes out.
    m_program->process().terminate();
    QTRY_VERIFY_WITH_TIMEOUT(!m_service.requestsTo(logPath).isEmpty(), 30000);
    const FakeHttpService::Request logUpload = m_service.requestsTo(logPath).first();
    QCOMPARE(logUpload.signature, FakeHttpService::Signature::Valid);
    QVERIFY2(logUpload.field(QStringLiteral("content"))
                 .startsWith(QString::fromUtf8(seededLog).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))),
        qPrintable(logUpload.field(QStringLiteral("content"))));
    QVERIFY(m_program->process().waitForFinished(10000));
    QCOMPARE(m_program->process().exitStatus(), QProcess::NormalExit);
    // The service confirmed it: the seeded line has left the file, unless the program had ended
    // before the confirmation came (a busy machine), when the file still holds it whole.
    QFile logAfter(log.fileName());
    const QByteArray after = logAfter.open(QIODevice::ReadOnly) ? logAfter.readAll() : QByteArray();
    if (after.contains("seeded by the test"))
        QVERIFY2(after.startsWith(seededLog), after.constData());

    // The program's own verifier agrees, and tells an edited speed and another secret apart.
    QCOMPARE(ResultLine::verify(line, checkSecret), ResultLine::Verdict::Genuine);
    QString edited = line;
    edited.replace(QStringLiteral(" 速度") + field.value(QStringLiteral("速度")), QStringLiteral(" 速度999.99"));
    QCOMPARE(ResultLine::verify(edited, checkSecret), ResultLine::Verdict::Forged);
    QCOMPARE(ResultLine::verify(line, QStringLiteral("another secret")), ResultLine::Verdict::Forged);
}

QTEST_MAIN(TestEndToEnd)

#include "tst_endtoend.moc"
