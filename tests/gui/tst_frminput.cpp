#include "app/core/myapp.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"
#include "mainwindow/frmmain.h"
#include "practice/core/imekeyboard.h"
#include "practice/core/imewindowrules.h"
#include "features/core/skins.h"
#include "practice/frminput.h"
#include "start/appstart.h"
#include "tests/support/keysequence.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"

#include <QtGui/QContextMenuEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

// The input method window with the real main window on the offscreen platform: its form, the
// focus following, the keys through the application-wide filter, the cells, the tray menu
// and its tables.
class TestFrmInput : public MainWindowTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void form();
    void focusFollowing();
    void inputTypes();
    void keys_data();
    void keys();
    void quotationMarks();
    void fallbackLeavesTakenKeysUncounted();
    void deepWidgetTree();
    void keysForOtherWindows();
    void exitAndReopen();
    void openedAtStart();
    void cells();
    void dragging();
    void trayMenuAndTables();
    void settingsStoredReloadTheSkinAndTable();

private:
    frmInput *openIme();
    void focusEntry();
    // Presses and releases each stroke on the widget, as the keyboard would.
    void type(QWidget *widget, const QString &keys);
    QPushButton *key(const QString &name) const { return inputWindow->findChild<QPushButton *>(name); }

    // The key presses that reach the entry pane.
    struct PaneWatch : QObject {
        QStringList texts;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                texts << static_cast<QKeyEvent *>(event)->text();
            return false;
        }
    } m_watch;
};

void TestFrmInput::init()
{
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    m_fixture->folder().writeFile(QStringLiteral("mb/五笔.txt"), "ab\tP\nab\tQ\nabc\tR\n");
    m_fixture->folder().writeFile(QStringLiteral("mb/郑码.txt"), "ab\t郑\n");
    m_fixture->folder().writeFile(QStringLiteral("mb/readme.TXT"), "");
    const QString tables = m_fixture->folder().filePath(QStringLiteral("mb"));
    ImeWindowRules::tableFolder = [tables]() { return tables; };
    m_watch.texts.clear();
    entryPane()->installEventFilter(&m_watch);
}

void TestFrmInput::cleanup()
{
    delete inputWindow;
    QVERIFY(!inputWindow);
    dropWindow();
}

frmInput *TestFrmInput::openIme()
{
    window().inputSlot();
    return inputWindow;
}

void TestFrmInput::focusEntry()
{
    // The window follows focus changes: the pane takes the focus anew. The offscreen platform
    // activates every window it shows, the input method's too (a real display leaves the
    // activation where it is, see the X11 test): the main window takes it back.
    QApplication::setActiveWindow(&window());
    referencePane()->setFocus();
    entryPane()->setFocus();
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window());
    QVERIFY(entryPane()->hasFocus());
}

void TestFrmInput::type(QWidget *widget, const QString &keys)
{
    const QList<KeyStroke> strokes = keySequence(keys);
    QVERIFY2(!strokes.isEmpty(), qPrintable(keys));
    for (const KeyStroke &s : strokes) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key(s.qtKey), s.text, s.modifiers);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key(s.qtKey), s.text, s.modifiers);
    }
}

void TestFrmInput::form()
{
    frmInput *ime = openIme();
    QCOMPARE(ime->objectName(), QStringLiteral("frmInput"));
    QCOMPARE(ime->windowTitle(), QStringLiteral("输入法"));
    QCOMPARE(ime->size(), QSize(610, 210));
    const Qt::WindowFlags flags = ime->windowFlags();
    for (const Qt::WindowType flag :
        { Qt::Tool, Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus })
        QVERIFY(flags.testFlag(flag));
    QCOMPARE(ime->property("Form").toBool(), true);

    // The keys where the form puts them: row, column and span of each.
    const char *grid[5] = {
        "btnOther1 btnOther2 btnOther3 btnOther4 btnOther5 btnOther6 btnOther7 btnOther8 btnOther20 btnOther21 "
        "btnOther9 . btnOther11 btnDelete . btn7 btn8 btn9",
        "btnq btnw btne btnr btnt btny btnu btni btno btnp btnOther10 . btnOther12 btnOther13 . btn4 btn5 btn6",
        "btna btns btnd btnf btng btnh btnj btnk btnl btnOther14 btnOther22 . btnOther15 btnOther16 . btn1 btn2 btn3",
        "",
        "btnz btnx btnc btnv btnb btnn btnm btnOther17 btnOther18 btnSpace+ . btnType+ . btn0 btn00 btnOther19",
    };
    auto *layout = ime->findChild<QGridLayout *>(QStringLiteral("gridLayout"));
    QVERIFY(layout);
    int keys = 0;
    for (int row = 0; row < 5; ++row) {
        int column = 0;
        for (QString name : QString::fromLatin1(grid[row]).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const bool span = name.endsWith(QLatin1Char('+'));
            if (span)
                name.chop(1);
            if (name != QLatin1String(".")) {
                QPushButton *button = key(name);
                QVERIFY2(button, qPrintable(name));
                int r, c, rs, cs;
                layout->getItemPosition(layout->indexOf(button), &r, &c, &rs, &cs);
                QCOMPARE(QList<int>({ r, c, cs }), QList<int>({ row, column, span ? 2 : 1 }));
                QCOMPARE(button->focusPolicy(), Qt::NoFocus);
                ++keys;
            }
            column += span ? 2 : 1;
        }
    }
    QCOMPARE(keys, 62);

    // The window's push buttons in its order are the engine's keys, whose kinds the buttons
    // carry and whose captions (in lower case) the form shows.
    QStringList order;
    for (QPushButton *button : ime->findChildren<QPushButton *>())
        order << button->objectName();
    QStringList engineOrder;
    for (const ImeKeyboard::Key &k : ImeKeyboard::keys())
        engineOrder << k.name;
    QCOMPARE(order, engineOrder);
    for (const ImeKeyboard::Key &k : ImeKeyboard::keys()) {
        QPushButton *button = key(k.name);
        QCOMPARE(button->property("btnLetter").toBool(), k.kind == ImeKeyboard::Kind::Letter);
        QCOMPARE(button->property("btnNum").toBool(), k.kind == ImeKeyboard::Kind::Number);
        QCOMPARE(button->property("btnFuhao").toBool(), k.kind == ImeKeyboard::Kind::Symbol);
        QCOMPARE(button->property("btnOther").toBool(), k.kind == ImeKeyboard::Kind::Other);
    }
    for (const char *label : { "labInfo", "labPY", "labCh1", "labCh10" })
        QVERIFY(ime->findChild<QLabel *>(QLatin1String(label))->property("labVideo").toBool());
}

void TestFrmInput::focusFollowing()
{
    frmInput *ime = openIme();
    QVERIFY(!ime->isVisible());
    focusEntry();
    QVERIFY(ime->isVisible());
    const QPoint below = entryPane()->mapToGlobal(QPoint(0, entryPane()->height() + 1));
    QCOMPARE(ime->geometry(), QRect(below, QSize(610, 210)));

    type(entryPane(), QStringLiteral("{Caps_Lock}ab"));
    QCOMPARE(ime->engine().inputType(), ImeKeyboard::max());
    // The program losing the focus to another application changes nothing.
    emit qApp->focusChanged(entryPane(), nullptr);
    QVERIFY(ime->isVisible());
    QCOMPARE(ime->engine().inputType(), ImeKeyboard::max());
    // Another widget of the program: hidden, and back to Chinese.
    referencePane()->setFocus();
    QVERIFY(!ime->isVisible());
    QCOMPARE(ime->engine().inputType(), ImeKeyboard::chinese());
    QCOMPARE(key(QStringLiteral("btnType"))->text(), QStringLiteral("中文"));
    // Keys there are the pane's own again.
    entryPane()->setFocus();
    QVERIFY(ime->isVisible());
    // A click on the tray icon toggles by its own count: the first leaves the window shown.
    const auto click = [ime]() {
        QMetaObject::invokeMethod(
            ime, "iconActivated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
    };
    click();
    QVERIFY(ime->isVisible());
    click();
    QVERIFY(!ime->isVisible());
    click();
    QVERIFY(ime->isVisible());
    // A fixed position leaves it where it was moved to.
    myApp::Position = QStringLiteral("固定位置");
    ime->move(5, 7);
    referencePane()->setFocus();
    entryPane()->setFocus();
    QCOMPARE(ime->pos(), QPoint(5, 7));
}

void TestFrmInput::inputTypes()
{
    frmInput *ime = openIme();
    focusEntry();
    QPushButton *type = key(QStringLiteral("btnType"));
    QLabel *info = ime->findChild<QLabel *>(QStringLiteral("labInfo"));
    const auto captions = [this]() -> QString {
        return key(QStringLiteral("btna"))->text() + key(QStringLiteral("btnOther14"))->text()
            + key(QStringLiteral("btnOther18"))->text() + key(QStringLiteral("btnOther13"))->text();
    };
    QCOMPARE(captions(), QStringLiteral("a；。、"));
    type->click();
    QCOMPARE(type->text(), QStringLiteral("小写"));
    QCOMPARE(info->text(), QStringLiteral("中文输入法--小写"));
    QCOMPARE(captions(), QStringLiteral("a;.\\"));
    type->click();
    QCOMPARE(type->text(), QStringLiteral("大写"));
    QCOMPARE(info->text(), QStringLiteral("中文输入法--大写"));
    QCOMPARE(captions(), QStringLiteral("A;.\\"));
    type->click();
    QCOMPARE(type->text(), QStringLiteral("中文"));
    QCOMPARE(captions(), QStringLiteral("a；。、"));
    type->click();
    QCOMPARE(type->text(), QStringLiteral("小写"));
    // The glyph keys keep their glyphs.
    QCOMPARE(key(QStringLiteral("btnPre"))->text(), QString(QChar(0xF060)));
}

void TestFrmInput::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("paneSaw");

    const auto row
        = [](const char *name, const char *keys, const QString &entry, const char *code, const QStringList &paneSaw) {
              QTest::newRow(name) << QString::fromUtf8(keys) << entry << QString::fromUtf8(code) << paneSaw;
          };
    const QStringList nothing;
    row("a in chinese clicks btna", "a", QString(), "a", nothing);
    row("a in max is typed", "{Caps_Lock}a", QStringLiteral("A"), "", nothing);
    row("a candidate by space", "ab ", QStringLiteral("P"), "", nothing);
    row("a function key reaches the pane", "{F6}", QString(), "", { QString() });
    row("= without a code reaches the pane", "=", QStringLiteral("="), "", { QStringLiteral("=") });
    row("= with a code turns the page", "a=", QString(), "a", nothing);
    // The Shift key's own press goes on to the pane.
    row("Shift with 1 types ! in lower case", "{Shift+1}", QStringLiteral("!"), "", { QString() });
    row("Backspace deletes in the pane", "ab {BackSpace}", QString(), "", nothing);
    row("Return is taken", "ab{Return}", QStringLiteral("ab"), "", nothing);
}

void TestFrmInput::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(QStringList, paneSaw);

    frmInput *ime = openIme();
    focusEntry();
    type(entryPane(), keys);
    QCOMPARE(entryPane()->toPlainText(), entry);
    QCOMPARE(ime->engine().code(), code);
    QCOMPARE(ime->findChild<QLabel *>(QStringLiteral("labPY"))->text(), code);
    QCOMPARE(m_watch.texts, paneSaw);
}

void TestFrmInput::quotationMarks()
{
    openIme();
    focusEntry();
    for (int i = 0; i < 2; ++i) {
        QTest::sendKeyEvent(QTest::Press, entryPane(), Qt::Key_QuoteDbl, QStringLiteral("\""), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, entryPane(), Qt::Key_QuoteDbl, QStringLiteral("\""), Qt::NoModifier);
    }
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("“”"));
}

void TestFrmInput::fallbackLeavesTakenKeysUncounted()
{
    // No hook here (offscreen): keys that the input method takes reach no counter, as keys an
    // input method swallows never reach the fallback counting; its own choices still count.
    openIme();
    focusEntry();
    const int typedBefore = myApp::Jilu;
    type(entryPane(), QStringLiteral("ab {BackSpace}abc{BackSpace}{Escape}{Escape}ab2ab3"));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("QR"));
    const KeyCounters &c = progress().keys.counters;
    QCOMPARE(c.keyCount, 0);
    QCOMPARE(c.backspaceCount, 0);
    QCOMPARE(c.correctionCount, 0);
    QCOMPARE(c.selectRepeatCount, 2);
    // Its commits are typed characters of the records all the same: P, then Q and R.
    QCOMPARE(myApp::Jilu - typedBefore, 3);
}

void TestFrmInput::deepWidgetTree()
{
    // A key that the pane does not take goes up through every parent, each time through the
    // application's filters: Shift switches the type once all the same. Seven widgets above
    // it make the number of sightings even, so switching at each would end where it began.
    QWidget top;
    QWidget *parent = &top;
    for (int depth = 0; depth < 6; ++depth) {
        auto *child = new QWidget(parent);
        (new QVBoxLayout(parent))->addWidget(child);
        parent = child;
    }
    auto *pane = new QTextEdit(parent);
    pane->setObjectName(QStringLiteral("textEdit2"));
    (new QVBoxLayout(parent))->addWidget(pane);
    frmInput *ime = openIme();
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    QApplication::setActiveWindow(&top);
    pane->setFocus();
    QVERIFY(ime->isVisible());
    QTest::sendKeyEvent(QTest::Press, pane, Qt::Key_F5, QString(), Qt::ShiftModifier);
    QCOMPARE(ime->engine().inputType(), ImeKeyboard::min());
    QTest::sendKeyEvent(QTest::Press, pane, Qt::Key_F5, QString(), Qt::ShiftModifier);
    QCOMPARE(ime->engine().inputType(), ImeKeyboard::chinese());
}

void TestFrmInput::keysForOtherWindows()
{
    QWidget dialog;
    auto *field = new QLineEdit(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Shown from the tray while the built-in input method is not in use: no target, and the
    // keys typed into another window are that window's.
    AppStart::openInputWindowIfWanted();
    inputWindow->attachSession(&session());
    QMetaObject::invokeMethod(
        inputWindow, "iconActivated", Q_ARG(QSystemTrayIcon::ActivationReason, QSystemTrayIcon::Trigger));
    QVERIFY(inputWindow->isVisible());
    type(field, QStringLiteral("ab1;{BackSpace}"));
    QCOMPARE(field->text(), QStringLiteral("ab1"));

    // In use, with the entry pane as its target: keys bound for another window still pass.
    window().inputSlot();
    focusEntry();
    QVERIFY(inputWindow->isVisible());
    QCOMPARE(inputWindow->engine().targetKind(), QStringLiteral("QTextEdit"));
    type(field, QStringLiteral("cd"));
    QCOMPARE(field->text(), QStringLiteral("ab1cd"));
    QCOMPARE(inputWindow->engine().code(), QString());
    type(entryPane(), QStringLiteral("ab "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("P"));

    // Its close button closes it also without a target.
    referencePane()->setFocus();
    inputWindow->show();
    key(QStringLiteral("btnClose"))->click();
    QVERIFY(!inputWindow->isVisible());
}

void TestFrmInput::exitAndReopen()
{
    frmInput *ime = openIme();
    QVERIFY(!session().externalImeMode);
    focusEntry();
    QVERIFY(ime->isVisible());
    QAction *exit = ime->menu()->actions().last();
    QCOMPARE(exit->text(), QStringLiteral("退出"));
    exit->trigger();
    QVERIFY(!ime->isVisible());
    QVERIFY(session().externalImeMode);
    referencePane()->setFocus();
    entryPane()->setFocus();
    QVERIFY(!ime->isVisible());
    type(entryPane(), QStringLiteral("ab"));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("ab"));

    // 打开自带输入法 (the menu's command) brings the focus following back, with the same window.
    context().commands().run(Command::OpenInputMethod);
    QCOMPARE(inputWindow, ime);
    QVERIFY(!session().externalImeMode);
    referencePane()->setFocus();
    entryPane()->setFocus();
    QVERIFY(ime->isVisible());
}

void TestFrmInput::openedAtStart()
{
    // With Opensrf the start makes the window, hidden; the main window's session then counts
    // with it, but it follows the focus only after 打开自带输入法.
    dropWindow();
    AppStart::openInputWindowIfWanted();
    QVERIFY(inputWindow);
    QVERIFY(!inputWindow->isVisible());
    makeWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    QVERIFY(session().externalImeMode);
    focusEntry();
    QVERIFY(!inputWindow->isVisible());
    frmInput *ime = inputWindow;
    window().inputSlot();
    QCOMPARE(inputWindow, ime);
    referencePane()->setFocus();
    entryPane()->setFocus();
    QVERIFY(ime->isVisible());
}

void TestFrmInput::cells()
{
    m_fixture->folder().writeFile(QStringLiteral("mb/五笔.txt"), "ab\t<b>P</b>\nab\tQ\nabc\tR\n");
    frmInput *ime = openIme();
    focusEntry();
    type(entryPane(), QStringLiteral("ab"));
    QLabel *first = ime->findChild<QLabel *>(QStringLiteral("labCh1"));
    QCOMPARE(first->text(), QStringLiteral("1.<b>P</b>"));
    QCOMPARE(first->textFormat(), Qt::PlainText);
    QLabel *third = ime->findChild<QLabel *>(QStringLiteral("labCh3"));
    QCOMPARE(third->text(), QStringLiteral("3.R"));
    QTest::mouseClick(third, Qt::LeftButton);
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("R"));
    QCOMPARE(progress().keys.counters.selectRepeatCount, 1);
    QCOMPARE(third->text(), QString());
    // The window is the size it commits at, and the pane kept the focus.
    QCOMPARE(ime->size(), QSize(610, 210));
    QVERIFY(entryPane()->hasFocus());
}

void TestFrmInput::dragging()
{
    frmInput *ime = openIme();
    focusEntry();
    const QPoint start = ime->pos();
    // QTest moves only the cursor for a widget: the moves go as events of their own.
    const auto mouse = [ime](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, const QPoint &at) {
        QMouseEvent event(type, at, ime->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(ime, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, QPoint(300, 60));
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPoint(340, 90));
    mouse(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, QPoint(340, 90));
    QCOMPARE(ime->pos(), start);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPoint(300, 60));
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPoint(340, 90));
    QCOMPARE(ime->pos(), start + QPoint(40, 30));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPoint(300, 60));
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, QPoint(360, 100));
    QCOMPARE(ime->pos(), start + QPoint(40, 30));
}

void TestFrmInput::trayMenuAndTables()
{
    frmInput *ime = openIme();
    QStringList texts;
    for (QAction *action : ime->menu()->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({ QStringLiteral("输入法设置"), QStringLiteral("输入法"), QStringLiteral("退出") }));
    // The window's own right-click menu is that menu, also where no tray shows its icon.
    ime->show();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10), ime->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(ime, &rightClick);
    QTRY_VERIFY(ime->menu()->isVisible());
    ime->menu()->hide();
    QMenu *tables = ime->menu()->actions().at(1)->menu();
    QVERIFY(tables);
    // The ".txt" tables of the folder (not "readme.TXT"), each once, the current one ticked.
    QList<QAction *> entries = tables->actions();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("\t五笔"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("\t郑码"));
    QVERIFY(entries.at(0)->isChecked());

    focusEntry();
    entries.at(1)->trigger();
    QVERIFY(entries.at(1)->isChecked());
    QVERIFY(!entries.at(0)->isChecked());
    QCOMPARE(myApp::Mabiao, QStringLiteral("郑码"));
    QVERIFY(m_fixture->folder().readFile(QStringLiteral("CONFIG/settings.ini")).contains("Mabiao="));
    type(entryPane(), QStringLiteral("ab "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("郑"));
}

void TestFrmInput::settingsStoredReloadTheSkinAndTable()
{
    frmInput *ime = openIme();
    // "black" leaves the form's and the skin's look; a named scheme restyles the window.
    const QString formSheet = ime->styleSheet();
    QVERIFY(formSheet.startsWith(QStringLiteral(".QLabel{border-width:0px;background:rgba(0,0,0,0);}")));
    ime->colorScheme = QStringLiteral("黑色");
    ime->applyColorScheme();
    QVERIFY(ime->styleSheet().startsWith(QStringLiteral("QWidget#frmInput{background:qlineargradient(")));
    QVERIFY(ime->styleSheet().contains(QStringLiteral("QLabel,QPushButton{font-size:10pt;color:#F0F0F0;}")));

    initSkinLists();
    myApp::Style = QStringLiteral("black");
    m_fixture->folder().writeFile(QStringLiteral("mb/五笔.txt"), "ab\t新\n");
    const QString before = qApp->styleSheet();
    ime->inputRecv();
    QVERIFY(qApp->styleSheet() != before);
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QWidget#frmInput")));
    qApp->setStyleSheet(before);
    focusEntry();
    type(entryPane(), QStringLiteral("ab "));
    QCOMPARE(entryPane()->toPlainText(), QStringLiteral("新"));
}

XS_WINDOW_TEST_MAIN(TestFrmInput)
#include "tst_frminput.moc"
