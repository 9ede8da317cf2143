#include "app/core/myapp.h"
#include "tests/support/fakechat.h"
#include "tests/support/inputmethod.h"
#include "tests/support/x11desktop.h"
#include "tests/support/x11program.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

// The key count of the program binary (键数 in its result line) as a user meets it, on a
// display that a window manager runs: the keys that the program itself types into a chat
// window are no keys of the user's, and keys struck fast under a real input method (IBus with
// libpinyin, fcitx5 with its pinyin) are all counted, none twice, run after run.
class TestKeyCountingProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void ownChatKeysAreNotCounted();
    void fastKeysUnderAnInputMethod_data();
    void fastKeysUnderAnInputMethod();

private:
    // Starts the program with myApp's settings (and the environment given), in front.
    bool startProgram(const QProcessEnvironment &env = QProcessEnvironment());
    // The result line the program leaves on the clipboard in place of the marker; empty when
    // none came.
    QString waitForResultLine(const QString &marker, int timeoutMs = 20000);
    void tap(const QString &key);

    X11Desktop m_desktop;
    std::unique_ptr<SealedProgram> m_program;
    unsigned long m_window = 0; // the program's X window
};

namespace
{
const QString titlePrefix = QStringLiteral("星梭跟打器v1.82 ");

// The 键数 field of a result line; -1 without one.
int keysOf(const QString &line)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral(" 键数(\\d+)")).match(line);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
} // namespace

void TestKeyCountingProgram::initTestCase()
{
    const QString missing = m_desktop.start();
    QVERIFY2(missing.isEmpty(), qPrintable(missing));
}

void TestKeyCountingProgram::cleanupTestCase()
{
    m_desktop.stop();
}

void TestKeyCountingProgram::cleanup()
{
    m_program.reset();
    m_window = 0;
}

bool TestKeyCountingProgram::startProgram(const QProcessEnvironment &env)
{
    if (!m_program) {
        m_program = std::make_unique<SealedProgram>();
        if (!m_program->prepare())
            return false;
    }
    m_program->addEnvironment(env);
    if (!m_program->writeSettings() || !m_program->start())
        return false;
    m_window = m_program->waitForWindow(m_desktop.x, titlePrefix);
    if (!m_window) {
        qWarning().noquote() << m_program->output();
        return false;
    }
    m_desktop.services->activate(m_window);
    QElapsedTimer waited;
    waited.start();
    while (m_desktop.services->activeWindow() != WindowHandle(m_window) && waited.elapsed() < 5000)
        QTest::qWait(50);
    QTest::qWait(600); // the fade-in and the first layout
    return m_desktop.services->activeWindow() == WindowHandle(m_window);
}

QString TestKeyCountingProgram::waitForResultLine(const QString &marker, int timeoutMs)
{
    QString line;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        line = QGuiApplication::clipboard()->text();
        if (line != marker && line.contains(QStringLiteral(" 校检:")))
            return line;
        QTest::qWait(50);
    }
    return QString();
}

void TestKeyCountingProgram::tap(const QString &key)
{
    m_desktop.typist->tap(keySequence(key).first());
    QTest::qWait(300);
}

void TestKeyCountingProgram::ownChatKeysAreNotCounted()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("XS_FAKE_CHAT"), "XS_FAKE_CHAT must name the fake chat program");
    FakeChat chat;
    QVERIFY(chat.start(QStringLiteral("打字练习群"), QString()));
    myApp::ResetConfigToDefaults();
    const QString text = QStringLiteral("春眠不觉晓处处闻啼鸟夜来");
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(startProgram());

    tap(QStringLiteral("{F5}")); // 换群: the chat
    tap(QStringLiteral("{Alt+e}")); // the clipboard's text
    tap(QStringLiteral("{F3}")); // 重打
    // 发送成绩: the program puts its last result on the clipboard (none yet), pastes and sends
    // it in the chat (Ctrl+V, Alt+S), then comes to the front again. Its own keys are none of
    // the text's.
    tap(QStringLiteral("{F9}"));
    QTRY_COMPARE_WITH_TIMEOUT(chat.posted().size(), 1, 10000);
    const QString marker = QGuiApplication::clipboard()->text();
    QTRY_COMPARE_WITH_TIMEOUT(m_desktop.services->activeWindow(), WindowHandle(m_window), 5000);
    QTest::qWait(300);

    m_desktop.typist->type(text);
    const QString line = waitForResultLine(marker);
    QVERIFY2(!line.isEmpty(), qPrintable(m_program->output()));
    // F9, then the twelve characters.
    QCOMPARE(keysOf(line), 13);
}

void TestKeyCountingProgram::fastKeysUnderAnInputMethod_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("IBus, libpinyin") << int(InputMethod::IBus);
    QTest::newRow("fcitx5, pinyin") << int(InputMethod::Fcitx5);
}

void TestKeyCountingProgram::fastKeysUnderAnInputMethod()
{
    QFETCH(int, kind);
    myApp::ResetConfigToDefaults();
    m_program = std::make_unique<SealedProgram>();
    QVERIFY(m_program->prepare());
    InputMethod inputMethod { InputMethod::Kind(kind) };
    QVERIFY2(inputMethod.start(m_program->home()), qPrintable(inputMethod.why()));
    // Words committed with Space: each commit is a burst of input-method events.
    const QString text = QStringLiteral("你好世界我们朋友");
    const QString keys = QStringLiteral("nihao shijie women pengyou ");
    QGuiApplication::clipboard()->setText(text);
    QVERIFY(startProgram(inputMethod.environment()));
    tap(QStringLiteral("{Alt+e}"));

    // The text again from its start, typed in a racer's burst (a key every 12 ms): the result
    // line it ends with, or nothing.
    const auto typeTheText = [&](const QString &marker) {
        tap(QStringLiteral("{F3}"));
        QGuiApplication::clipboard()->setText(marker);
        m_desktop.typist->type(keys, 12);
        return waitForResultLine(marker);
    };

    // An input method loads its engine when the first keys reach it, later on a busy machine:
    // a text is typed first, not counted, until one ends, so every counted run meets an input
    // method that is ready. Escape drops what a half-ready engine may still compose.
    bool ready = false;
    for (int attempt = 0; attempt < 5 && !ready; ++attempt) {
        tap(QStringLiteral("{Escape}"));
        ready = !typeTheText(QStringLiteral("warm-up %1: no result yet").arg(attempt)).isEmpty();
    }
    QVERIFY2(ready, "the input method never turned the keys into the text");

    constexpr int runs = 10;
    QStringList counts;
    for (int run = 0; run < runs; ++run) {
        const QString line = typeTheText(QStringLiteral("run %1: no result yet").arg(run));
        QVERIFY2(!line.isEmpty(), qPrintable(QStringLiteral("run %1: the text did not end").arg(run)));
        counts << QString::number(keysOf(line));
    }
    QStringList expected;
    for (int run = 0; run < runs; ++run)
        expected << QString::number(keys.size());
    QCOMPARE(counts, expected);
}

QTEST_MAIN(TestKeyCountingProgram)

#include "tst_keycountingprogram.moc"
