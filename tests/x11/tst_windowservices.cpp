#include "platform/windowservices.h"
#include "tests/support/windowmanager.h"

#include <QtGui/QCursor>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QShortcut>
#include <QtX11Extras/QX11Info>

#include <memory>
#include <optional>

#include "tests/support/xwindows.h"

// The X11 window services against real windows, on the bare test display and with openbox
// managing it: the list and its order, titles in every encoding, what counts as visible,
// windows that vanish, activation, keys, the pointer and the rectangles.
class TestWindowServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void listRunsTopFirst_data();
    void listRunsTopFirst();
    void titles_data();
    void titles();
    void visibility_data();
    void visibility();
    void minimiseAndShowAgain_data();
    void minimiseAndShowAgain();
    void vanishedWindowsAreRefused_data();
    void vanishedWindowsAreRefused();
    void aManagersListWithGoneWindows_data();
    void aManagersListWithGoneWindows();
    void activation_data();
    void activation();
    void keysReachTheFocusedWindow_data();
    void keysReachTheFocusedWindow();
    void rectanglesAndClicks_data();
    void rectanglesAndClicks();

private:
    static void addManagerColumn();
    static void bareAndManaged();
    void useManager();
    Window mappedWindow(const QRect &geometry, const QByteArray &netWmName);
    std::optional<TopLevelWindow> entry(WindowHandle handle);
    QVector<WindowHandle> order(const QVector<WindowHandle> &ours);
    void showWidget(QWidget *w, const QString &title, const QRect &geometry);

    Display *m_x = nullptr;
    std::unique_ptr<WindowServices> m_services;
    WindowManager m_manager;
    QVector<Window> m_windows;
    QVector<QWidget *> m_widgets;
};

void TestWindowServices::initTestCase()
{
    QVERIFY2(QX11Info::isPlatformX11(), "needs the xcb platform and a display (Xvfb)");
    m_x = openTestConnection();
    QVERIFY(m_x);
    m_services = openX11WindowServices();
    QVERIFY(m_services);
}

void TestWindowServices::cleanupTestCase()
{
    m_manager.stop();
    m_services.reset();
    if (m_x)
        XCloseDisplay(m_x);
}

void TestWindowServices::cleanup()
{
    for (const Window w : qAsConst(m_windows))
        XDestroyWindow(m_x, w);
    XSync(m_x, False);
    m_windows.clear();
    qDeleteAll(m_widgets);
    m_widgets.clear();
    QCOMPARE(XErrorCount::elsewhere, 0);
}

void TestWindowServices::addManagerColumn()
{
    QTest::addColumn<bool>("manager");
}

void TestWindowServices::bareAndManaged()
{
    addManagerColumn();
    QTest::newRow("bare") << false;
    QTest::newRow("openbox") << true;
}

void TestWindowServices::useManager()
{
    QFETCH(bool, manager);
    QVERIFY(m_manager.setRunning(manager));
}

Window TestWindowServices::mappedWindow(const QRect &geometry, const QByteArray &netWmName)
{
    const Window w = createXWindow(m_x, geometry);
    if (!netWmName.isNull())
        setTextProperty(m_x, w, "_NET_WM_NAME", "UTF8_STRING", netWmName);
    XMapWindow(m_x, w);
    XSync(m_x, False);
    m_windows.append(w);
    return w;
}

std::optional<TopLevelWindow> TestWindowServices::entry(WindowHandle handle)
{
    const QVector<TopLevelWindow> list = m_services->topLevelWindows();
    for (const TopLevelWindow &w : list) {
        if (w.handle == handle)
            return w;
    }
    return std::nullopt;
}

QVector<WindowHandle> TestWindowServices::order(const QVector<WindowHandle> &ours)
{
    QVector<WindowHandle> found;
    const QVector<TopLevelWindow> list = m_services->topLevelWindows();
    for (const TopLevelWindow &w : list) {
        if (ours.contains(w.handle) && w.visible)
            found.append(w.handle);
    }
    return found;
}

void TestWindowServices::showWidget(QWidget *w, const QString &title, const QRect &geometry)
{
    m_widgets.append(w);
    w->setWindowTitle(title);
    w->setGeometry(geometry);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

void TestWindowServices::listRunsTopFirst_data()
{
    bareAndManaged();
}

void TestWindowServices::listRunsTopFirst()
{
    useManager();
    const Window a = mappedWindow(QRect(10, 10, 200, 100), QByteArray("甲窗"));
    const Window b = mappedWindow(QRect(40, 40, 200, 100), QByteArray("乙窗"));
    const Window c = mappedWindow(QRect(70, 70, 200, 100), QByteArray("丙窗"));
    const QVector<WindowHandle> ours { a, b, c };
    // The newest is on top.
    QTRY_COMPARE(order(ours), QVector<WindowHandle>({ c, b, a }));
    QVERIFY(m_services->activate(a));
    QTRY_COMPARE(order(ours), QVector<WindowHandle>({ a, c, b }));
    const std::optional<TopLevelWindow> e = entry(b);
    QVERIFY(e);
    QCOMPARE(e->title, QStringLiteral("乙窗"));
    QCOMPARE(e->titleLength, 2);
    QVERIFY(e->visible);
    QVERIFY(e->enabled);
}

void TestWindowServices::titles_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("length");

    const QString tenThousand(10000, QChar(0x7fa4));
    QString astralPairs;
    for (int i = 0; i < 5000; ++i)
        astralPairs += QString::fromUcs4(U"\U00020000");
    QTest::newRow("_NET_WM_NAME") << QByteArray("_NET_WM_NAME") << QByteArray("UTF8_STRING")
                                  << QStringLiteral("打字群").toUtf8() << QStringLiteral("打字群") << 3;
    QTest::newRow("WM_NAME in Latin-1") << QByteArray("WM_NAME") << QByteArray("STRING") << QByteArray("Caf\xe9 \xfc")
                                        << QStringLiteral("Café ü") << 6;
    QTest::newRow("WM_NAME in UTF-8") << QByteArray("WM_NAME") << QByteArray("UTF8_STRING")
                                      << QStringLiteral("群友").toUtf8() << QStringLiteral("群友") << 2;
    QTest::newRow("WM_NAME in compound text")
        << QByteArray("WM_NAME") << QByteArray("COMPOUND_TEXT") << QByteArray("Caf\xe9") << QStringLiteral("Café") << 4;
    // GB2312 in the right half, as an old client writes a Chinese title.
    QTest::newRow("WM_NAME in compound text with GB2312")
        << QByteArray("WM_NAME") << QByteArray("COMPOUND_TEXT") << QByteArray("\x1b$)A\xd6\xd0\xce\xc4")
        << QStringLiteral("中文") << 2;
    QTest::newRow("astral characters count twice")
        << QByteArray("_NET_WM_NAME") << QByteArray("UTF8_STRING")
        << QString::fromUcs4(U"\U00020000\U00020001群").toUtf8() << QString::fromUcs4(U"\U00020000\U00020001群") << 5;
    QTest::newRow("markup and ampersand")
        << QByteArray("_NET_WM_NAME") << QByteArray("UTF8_STRING") << QStringLiteral("<b>群&友</b>").toUtf8()
        << QStringLiteral("<b>群&友</b>") << 10;
    QTest::newRow("10,000 characters are cut") << QByteArray("_NET_WM_NAME") << QByteArray("UTF8_STRING")
                                               << tenThousand.toUtf8() << tenThousand.left(9999) << 9999;
    QTest::newRow("a cut never splits a pair") << QByteArray("_NET_WM_NAME") << QByteArray("UTF8_STRING")
                                               << astralPairs.toUtf8() << astralPairs.left(9998) << 9998;
    QTest::newRow("no title") << QByteArray() << QByteArray() << QByteArray() << QString() << 0;
}

void TestWindowServices::titles()
{
    m_manager.stop();
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, title);
    QFETCH(int, length);
    const Window w = createXWindow(m_x, QRect(20, 20, 100, 80));
    m_windows.append(w);
    if (!property.isEmpty())
        setTextProperty(m_x, w, property.constData(), type.constData(), bytes);
    XMapWindow(m_x, w);
    XSync(m_x, False);
    const std::optional<TopLevelWindow> e = entry(w);
    QVERIFY(e);
    QCOMPARE(e->title, title);
    QCOMPARE(e->titleLength, length);
    QCOMPARE(m_services->windowTitle(w), std::optional<QString>(title));
}

void TestWindowServices::visibility_data()
{
    addManagerColumn();
    QTest::addColumn<bool>("overrideRedirect");
    QTest::addColumn<bool>("map");
    QTest::newRow("bare, mapped") << false << false << true;
    QTest::newRow("bare, never mapped") << false << false << false;
    QTest::newRow("bare, override-redirect") << false << true << true;
    QTest::newRow("openbox, never mapped") << true << false << false;
    QTest::newRow("openbox, override-redirect") << true << true << true;
}

void TestWindowServices::visibility()
{
    useManager();
    QFETCH(bool, manager);
    QFETCH(bool, overrideRedirect);
    QFETCH(bool, map);
    const Window w = createXWindow(m_x, QRect(30, 30, 120, 90), overrideRedirect);
    m_windows.append(w);
    setTextProperty(m_x, w, "_NET_WM_NAME", "UTF8_STRING", QByteArray("隐窗"));
    if (map)
        XMapWindow(m_x, w);
    XSync(m_x, False);
    const bool expected = map && !overrideRedirect;
    QTest::qWait(100);
    QCOMPARE(m_services->isVisible(w), expected);
    const std::optional<TopLevelWindow> e = entry(w);
    // A manager lists its clients only; the bare root lists every child, hidden ones too.
    if (manager)
        QVERIFY(!e);
    else
        QCOMPARE(e && e->visible, expected);
}

void TestWindowServices::minimiseAndShowAgain_data()
{
    bareAndManaged();
}

void TestWindowServices::minimiseAndShowAgain()
{
    useManager();
    QFETCH(bool, manager);
    const Window w = mappedWindow(QRect(50, 50, 160, 120), QByteArray("小窗"));
    QTRY_VERIFY(entry(w) && entry(w)->visible);
    if (!manager) {
        // Nothing iconifies without a manager: refused, and the window stays as it was.
        QVERIFY(!m_services->minimize(w));
        QVERIFY(m_services->isVisible(w));
        return;
    }
    QTRY_COMPARE(xWmState(m_x, w), 1);
    QVERIFY(m_services->minimize(w));
    QTRY_COMPARE(xWmState(m_x, w), 3);
    // A minimised window still counts as visible, as on Windows, so a chat is still offered.
    QVERIFY(m_services->isVisible(w));
    QVERIFY(entry(w) && entry(w)->visible);
    QVERIFY(m_services->showNormal(w));
    QTRY_COMPARE(xWmState(m_x, w), 1);
}

void TestWindowServices::vanishedWindowsAreRefused_data()
{
    bareAndManaged();
}

void TestWindowServices::vanishedWindowsAreRefused()
{
    useManager();
    const Window w = createXWindow(m_x, QRect(60, 60, 100, 100));
    XMapWindow(m_x, w);
    XSync(m_x, False);
    QTRY_VERIFY(entry(w));
    XDestroyWindow(m_x, w);
    XSync(m_x, False);
    QTRY_VERIFY(!entry(w));
    QCOMPARE(m_services->windowTitle(w), std::optional<QString>());
    QVERIFY(!m_services->isVisible(w));
    QVERIFY(!m_services->isEnabled(w));
    QVERIFY(!m_services->showNormal(w));
    QVERIFY(!m_services->minimize(w));
    QVERIFY(!m_services->activate(w));
    QCOMPARE(m_services->windowRect(w), std::optional<QRect>());
    QCOMPARE(m_services->clientRect(w), std::optional<QRect>());
    QVERIFY(m_services->activeWindow() != w);
}

void TestWindowServices::aManagersListWithGoneWindows_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<bool>("managerGone");
    QTest::newRow("stacking list") << QByteArray("_NET_CLIENT_LIST_STACKING") << false;
    QTest::newRow("client list only") << QByteArray("_NET_CLIENT_LIST") << false;
    QTest::newRow("a manager that has gone") << QByteArray("_NET_CLIENT_LIST_STACKING") << true;
}

void TestWindowServices::aManagersListWithGoneWindows()
{
    // A made-up manager on the bare display, whose list names a window that has closed: it is
    // skipped, and the others keep their order.
    m_manager.stop();
    QFETCH(QByteArray, list);
    QFETCH(bool, managerGone);
    const Window root = DefaultRootWindow(m_x);
    const Window check = createXWindow(m_x, QRect(0, 0, 1, 1));
    setWindowListProperty(m_x, check, "_NET_SUPPORTING_WM_CHECK", { check });
    setWindowListProperty(m_x, root, "_NET_SUPPORTING_WM_CHECK", { check });
    const Window lower = mappedWindow(QRect(10, 10, 50, 50), QByteArray("下窗"));
    const Window gone = createXWindow(m_x, QRect(10, 10, 50, 50));
    XDestroyWindow(m_x, gone);
    const Window upper = mappedWindow(QRect(10, 10, 50, 50), QByteArray("上窗"));
    setWindowListProperty(m_x, root, list.constData(), { lower, gone, upper });
    if (managerGone)
        XDestroyWindow(m_x, check);
    else
        m_windows.append(check);
    XSync(m_x, False);

    const QVector<TopLevelWindow> windows = m_services->topLevelWindows();
    QVector<WindowHandle> handles;
    for (const TopLevelWindow &w : windows)
        handles.append(w.handle);
    XDeleteProperty(m_x, root, xAtom(m_x, list.constData()));
    XDeleteProperty(m_x, root, xAtom(m_x, "_NET_SUPPORTING_WM_CHECK"));
    XSync(m_x, False);
    if (managerGone) {
        // The root's own children: the two windows, and others of the display besides.
        QVERIFY(handles.contains(upper) && handles.contains(lower));
        QVERIFY(handles.size() > 2);
    } else {
        QCOMPARE(handles, QVector<WindowHandle>({ upper, lower }));
    }
    QVERIFY(!handles.contains(gone));
}

void TestWindowServices::activation_data()
{
    bareAndManaged();
}

void TestWindowServices::activation()
{
    useManager();
    auto *first = new QWidget;
    auto *second = new QWidget;
    showWidget(first, QStringLiteral("第一"), QRect(100, 100, 200, 150));
    showWidget(second, QStringLiteral("第二"), QRect(350, 100, 200, 150));
    for (QWidget *w : { first, second, first }) {
        QVERIFY(m_services->activate(w->winId()));
        QTRY_COMPARE(m_services->activeWindow(), WindowHandle(w->winId()));
        QTRY_COMPARE(QApplication::activeWindow(), w);
    }
}

void TestWindowServices::keysReachTheFocusedWindow_data()
{
    bareAndManaged();
}

void TestWindowServices::keysReachTheFocusedWindow()
{
    useManager();
    auto *window = new QWidget;
    auto *first = new QLineEdit(window);
    auto *second = new QLineEdit(window);
    first->setGeometry(0, 0, 300, 30);
    second->setGeometry(0, 40, 300, 30);
    int altS = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::ALT + Qt::Key_S), window);
    connect(shortcut, &QShortcut::activated, this, [&altS] { ++altS; });
    showWidget(window, QStringLiteral("输入"), QRect(100, 300, 300, 80));
    QVERIFY(m_services->activate(window->winId()));
    QTRY_COMPARE(QApplication::activeWindow(), window);
    first->setFocus();
    auto tap = [this](int key) { return m_services->keyDown(key) && m_services->keyUp(key); };
    auto chord = [this, &tap](int modifier, int key) {
        return m_services->keyDown(modifier) && tap(key) && m_services->keyUp(modifier);
    };
    // The letters by their codes; Ctrl+A selects all, so the s that follows replaces it.
    QVERIFY(tap(86) && tap(67) && tap(65) && tap(83));
    QTRY_COMPARE(first->text(), QStringLiteral("vcas"));
    QVERIFY(chord(17, 65) && tap(83));
    QTRY_COMPARE(first->text(), QStringLiteral("s"));
    QVERIFY(chord(18, 83));
    QTRY_COMPARE(altS, 1);
    // Tab moves on.
    QVERIFY(tap(9) && tap(67));
    QTRY_COMPARE(second->text(), QStringLiteral("c"));
    // A code no key gives is refused.
    QVERIFY(!m_services->keyDown(0));
    QVERIFY(!m_services->keyDown(7));
}

void TestWindowServices::rectanglesAndClicks_data()
{
    bareAndManaged();
}

void TestWindowServices::rectanglesAndClicks()
{
    useManager();
    QFETCH(bool, manager);
    auto *button = new QPushButton(QStringLiteral("按"));
    showWidget(button, QStringLiteral("按钮"), QRect(200, 150, 301, 201));
    QTRY_VERIFY(m_services->windowRect(button->winId()).has_value());
    const QRect client(button->mapToGlobal(QPoint(0, 0)), button->size());
    QCOMPARE(m_services->clientRect(button->winId()), std::optional<QRect>(QRect(QPoint(0, 0), button->size())));
    if (manager) {
        // The frame holds the client, with the title bar above it.
        QTRY_VERIFY(m_services->windowRect(button->winId())->contains(client));
        QVERIFY(m_services->windowRect(button->winId())->top() < client.top());
    } else {
        QCOMPARE(m_services->windowRect(button->winId()), std::optional<QRect>(client));
    }
    QSignalSpy clicked(button, &QPushButton::clicked);
    const QPoint centre = client.center();
    QVERIFY(m_services->setCursorPosition(centre));
    QTRY_COMPARE(QCursor::pos(), centre);
    QVERIFY(m_services->leftButtonDown());
    QVERIFY(m_services->leftButtonUp());
    QTRY_COMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestWindowServices)
#include "tst_windowservices.moc"
