/*
 * Checks the sending window (Form) and the state window (Fwstate) one at a time, without a session
 * behind them. The tests work the real controls by object name and then read the myApp settings,
 * the shared SendingState, the log of the fake prompts or the arguments of the infoSend signal.
 * Settings, files, clipboard and prepared replies must be in place before a window is constructed,
 * since it reads them while opening. Tests that watch a window free itself flush the deferred
 * deletions by hand.
 */
#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "sending/form.h"
#include "sending/fwstate.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/testfolder.h"
#include "tests/support/windowtest.h"

#include <QtCore/QPointer>
#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <memory>

// The sending window and the sending-state window with their real controls.
class TestSendingWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendingWindowInBothModes_data();
    // Runs once for each row of the _data function of the same name, with init and cleanup around
    // each row.
    void sendingWindowInBothModes();
    void thresholdControls();
    void automaticSendingControls();
    void progressModeSwapsTheControls();
    void longArticleAndEditedClipboard();
    void segmentSizeSpin();
    void closedWindowIsFreedOnceItsRequestsAnswered();
    void stateWindowPlaceAndFigures();
    void stateWindowStopButton();
    void stateWindowOpenFollowsTheLatest();

private:
    Form *openForm(const QString &mode = QStringLiteral("分段练习"));
    // Ends the program when the name or the type doesn't fit, so callers can use the result
    // without a null check.
    template <typename T>
    T *child(const char *name) const
    {
        T *widget = m_form->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    // What the user's choice in a combo box sends.
    void activate(const char *comboName, const QString &text);

    std::unique_ptr<TestFolder> m_folder;
    SendingState m_state;
    SendingWindowGlobals m_globals;
    FakeWindowServices m_services;
    FakePrompts m_prompts;
    // A QPointer, because a closed form deletes itself; cleanup then deletes a null pointer, which
    // does nothing.
    QPointer<Form> m_form;
};

// Runs before each test. The fakes are replaced as well, so logs and waiting replies start empty,
// and a reply pointer left by the test before is dropped.
void TestSendingWindows::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    m_state = SendingState();
    m_globals = SendingWindowGlobals();
    m_services = FakeWindowServices();
    m_prompts = FakePrompts();
    // Six characters, the figure that the total label and the whole-text send are compared with
    // further down.
    QGuiApplication::clipboard()->setText(QStringLiteral("剪切板的文字"));
}

void TestSendingWindows::cleanup()
{
    delete m_form.data();
    m_folder.reset();
}

// The mode travels through m_state, so it is set before the form is constructed. The form isn't
// shown here, and children of an unshown window don't count as visible; that is why the tests ask
// isHidden(), which tells whether a control itself was hidden.
Form *TestSendingWindows::openForm(const QString &mode)
{
    m_state.sendingWindowMode = mode;
    m_form = new Form(m_state, m_globals, m_services, m_prompts);
    return m_form;
}

void TestSendingWindows::activate(const char *comboName, const QString &text)
{
    auto *combo = child<QComboBox>(comboName);
    // Setting the index in code doesn't emit textActivated, so the signal is sent by hand. The
    // index comes first, so that a slot reading the combo box finds the new choice.
    combo->setCurrentIndex(combo->findText(text));
    emit combo->textActivated(text);
}

void TestSendingWindows::sendingWindowInBothModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("practice");
    // The row order matters to other tests too: counted from 0, 跟打进度 is row 3 and the first local
    // article is row 4.
    QTest::newRow("分段练习") << QStringLiteral("分段练习")
                              << QStringList { QStringLiteral("剪切板"), QStringLiteral("错字收集"),
                                     QStringLiteral("慢字收集"), QStringLiteral("跟打进度"), QStringLiteral("诗"),
                                     QStringLiteral("---以上为本地文本---"), QStringLiteral("云文一") }
                              << QStringLiteral("发文") << true;
    // The challenge mode lists neither collected characters nor local articles, so 诗 is missing
    // although the file exists.
    QTest::newRow("挑战") << QStringLiteral("挑战")
                          << QStringList { QStringLiteral("剪切板"), QStringLiteral("云文一") }
                          << QStringLiteral("挑战 （请选择一篇文本，点击挑战开始挑战之旅！）") << false;
}

void TestSendingWindows::sendingWindowInBothModes()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, rows);
    QFETCH(QString, title);
    QFETCH(bool, practice);
    // Written before the form opens, because the list of local articles is filled at that time.
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/诗.txt"), "诗里的字"));
    const WebReply list = okReply(QStringLiteral(R"(["云文一"])"));
    // The fake keeps just the address, so the reply has to outlive the form's request for the
    // list.
    m_services.autoListReply = &list;
    Form *form = openForm(mode);
    QCOMPARE(form->size(), QSize(680, 520));
    QCOMPARE(form->windowModality(), Qt::ApplicationModal);
    QVERIFY(form->property("Form").toBool());
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
    auto *list2 = child<QListWidget>("sourceList");
    QStringList shown;
    for (int i = 0; i < list2->count(); ++i)
        shown << list2->item(i)->text();
    QCOMPARE(shown, rows);
    QCOMPARE(list2->currentRow(), 0);
    QCOMPARE(child<QLabel>("lab_Title")->text(), title);
    QCOMPARE(child<QPushButton>("sendButton")->text(), mode);
    // isHidden() is negated on the left so that one flag serves both modes: shown in practice,
    // hidden in the challenge.
    QCOMPARE(!child<QPushButton>("shuffleButton")->isHidden(), practice);
    QCOMPARE(!child<QPushButton>("wholeButton")->isHidden(), practice);
    QCOMPARE(!child<QSpinBox>("segmentSizeSpin")->isHidden(), practice);
    QCOMPARE(child<QPlainTextEdit>("previewEdit")->toPlainText(), QStringLiteral("剪切板的文字"));
    QCOMPARE(child<QLabel>("totalLabel")->text(), QStringLiteral("总字数: 6"));
    QCOMPARE(child<QPlainTextEdit>("previewEdit")->width(), 400);

    // Choosing a row through the list loads it.
    if (practice) {
        // Row 4 exists in practice mode alone; the challenge list ends at row 1. A local article
        // can't be edited in the preview.
        list2->setCurrentRow(4);
        QCOMPARE(m_globals.formArticle, QStringLiteral("诗里的字"));
        QVERIFY(child<QPlainTextEdit>("previewEdit")->isReadOnly());
    }
}

// Both conditions have a combo box, a sign and a number, and the chosen quantity decides the sign
// and the setting behind the number. Backspaces have an upper bound (≤), accuracy a lower one (≥).
void TestSendingWindows::thresholdControls()
{
    myApp::Fwtg = 4;
    openForm();
    activate("condition1Combo", QStringLiteral("退格"));
    QCOMPARE(myApp::Zdhd2, QStringLiteral("退格"));
    QCOMPARE(child<QLabel>("condition1Sign")->text(), QStringLiteral("≤"));
    QCOMPARE(child<QDoubleSpinBox>("condition1Spin")->value(), 4.0);
    QCOMPARE(myApp::Fwtg, 4); // showing the threshold stores nothing
    // The setting is a whole number and the fraction is cut off, not rounded: 3.7 is stored as 3.
    child<QDoubleSpinBox>("condition1Spin")->setValue(3.7);
    QCOMPARE(myApp::Fwtg, 3);
    // The second condition has settings of its own, so editing the first must leave them alone.
    // The Fwjz check below proves the same the other way round.
    QCOMPARE(myApp::SecondConditionBackspace, 0);

    activate("condition2Combo", QStringLiteral("键准"));
    QCOMPARE(child<QLabel>("condition2Sign")->text(), QStringLiteral("≥"));
    child<QDoubleSpinBox>("condition2Spin")->setValue(97.5);
    QCOMPARE(myApp::SecondConditionJianZhun, 97.5);
    QCOMPARE(myApp::Fwjz, 100.0);
    activate("actionCombo", QStringLiteral("重打"));
    QCOMPARE(myApp::Zdhd5, QStringLiteral("重打"));
}

// The period controls appear for 周期发文 alone. The solo box locks the automatic choice and the
// period, and automatic advancing conflicts with sending at the end of the typing but not with the
// period.
void TestSendingWindows::automaticSendingControls()
{
    openForm();
    auto *period = child<QSpinBox>("periodSpin");
    QVERIFY(period->isHidden());
    activate("autoSendCombo", QStringLiteral("周期发文"));
    QCOMPARE(myApp::Fw, QStringLiteral("周期发文"));
    QVERIFY(!period->isHidden());
    QVERIFY(!child<QLabel>("periodLabel")->isHidden());
    period->setValue(12);
    QCOMPARE(myApp::Fwtime, 12);

    child<QCheckBox>("soloCheck")->click();
    QVERIFY(myApp::Dl);
    QVERIFY(!child<QComboBox>("autoSendCombo")->isEnabled());
    QVERIFY(!period->isEnabled());
    child<QCheckBox>("soloCheck")->click();
    QVERIFY(child<QComboBox>("autoSendCombo")->isEnabled());

    child<QCheckBox>("autoAdvanceCheck")->click();
    QVERIFY(myApp::Zdhd);
    QVERIFY(m_prompts.log.isEmpty()); // no conflict with the period
    // The conflict is reported as soon as the choice is made, and the choice stands until the
    // send.
    activate("autoSendCombo", QStringLiteral("跟打结束自动发文"));
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("info:和下方自动换段功能重复，请选择不处理。") });
    QVERIFY(period->isHidden());

    // At the send the conflict is settled and the combo box shows it.
    child<QPushButton>("sendButton")->click();
    QCOMPARE(child<QComboBox>("autoSendCombo")->currentText(), QStringLiteral("不处理"));
}

// The file and the name of the current progress are set before the form opens, so the combo box
// can list 春晓, without its .txt, and select it.
void TestSendingWindows::progressModeSwapsTheControls()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("跟打进度/春晓.txt"), "春眠不觉晓"));
    myApp::Zdname = QStringLiteral("春晓");
    openForm();
    auto *progress = child<QComboBox>("progressCombo");
    QVERIFY(progress->isHidden());
    QCOMPARE(progress->currentText(), QStringLiteral("春晓"));
    child<QListWidget>("sourceList")->setCurrentRow(3);
    QVERIFY(!progress->isHidden());
    QVERIFY(!child<QLabel>("progressLabel")->isHidden());
    // These controls stand for the threshold group that the progress row replaces. QVERIFY2 prints
    // the name of the one that failed.
    for (const char *name :
        { "autoAdvanceCheck", "condition1Combo", "condition2Spin", "actionCombo", "otherwiseLabel" })
        QVERIFY2(m_form->findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    QCOMPARE(m_globals.formArticle, QStringLiteral("春眠不觉晓"));
    child<QListWidget>("sourceList")->setCurrentRow(0);
    QVERIFY(progress->isHidden());
    QVERIFY(!child<QComboBox>("actionCombo")->isHidden());
}

void TestSendingWindows::longArticleAndEditedClipboard()
{
    myApp::Quchu = false;
    QString article;
    // 5001 characters that repeat after 50, so the first segment of 100 is two full rounds.
    for (int i = 0; i < 5001; ++i)
        article += QChar(u'一' + i % 50);
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/长文.txt"), article.toUtf8()));
    openForm();
    // The spy belongs to this one form and has to exist before the click, or the signal is missed.
    QSignalSpy sent(m_form.data(), &Form::infoSend);
    child<QListWidget>("sourceList")->setCurrentRow(4);
    const QString preview = child<QPlainTextEdit>("previewEdit")->toPlainText();
    // The preview of a file is cut after 3000 characters and marked as unfinished. The cut must
    // not reach the sending, so the whole article is expected in the signal below.
    QCOMPARE(preview, article.left(3000) + QStringLiteral("[......未完]"));
    child<QSpinBox>("segmentSizeSpin")->setValue(100);
    child<QPushButton>("sendButton")->click();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).at(2).toString(), article);
    QCOMPARE(sent.at(0).at(3).toString(), article.left(100));
    QVERIFY(m_form->isHidden());
    // openForm overwrites m_form, and cleanup could no longer reach this form if it were still
    // alive.
    delete m_form.data();

    // The clipboard's text is shown whole and the user's edit is what goes out.
    QGuiApplication::clipboard()->setText(article);
    openForm();
    QSignalSpy sent2(m_form.data(), &Form::infoSend);
    auto *edit = child<QPlainTextEdit>("previewEdit");
    // Here the edit's content is itself what goes out, so a shortened preview would lose text.
    QCOMPARE(edit->toPlainText(), article);
    edit->setPlainText(QStringLiteral("改过"));
    QCOMPARE(child<QLabel>("totalLabel")->text(), QStringLiteral("总字数: 2"));
    child<QPushButton>("sendButton")->click();
    QCOMPARE(sent2.size(), 1);
    // Argument 1 of infoSend is the title, 2 the whole text and 3 the first segment; argument 0 is
    // the segment size.
    QCOMPARE(sent2.at(0).at(1).toString(), QStringLiteral("剪切板"));
    QCOMPARE(sent2.at(0).at(2).toString(), QStringLiteral("改过"));
}

void TestSendingWindows::segmentSizeSpin()
{
    openForm();
    auto *spin = child<QSpinBox>("segmentSizeSpin");
    QCOMPARE(spin->value(), 100);
    QCOMPARE(spin->suffix(), QStringLiteral("字"));
    QCOMPARE(spin->maximum(), 999999999);
    // The spin box accepts 0, but the stored size stays at 100. The send then looks at the box and
    // refuses with an error and without a signal.
    spin->setValue(0);
    QCOMPARE(myApp::Fwzs, 100);
    QSignalSpy sent(m_form.data(), &Form::infoSend);
    child<QPushButton>("sendButton")->click();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("error:发文字数不能为0！") });
    QVERIFY(sent.isEmpty());
    spin->setValue(30);
    QCOMPARE(myApp::Fwzs, 30);
    child<QPushButton>("wholeButton")->click();
    QCOMPARE(sent.size(), 1);
    // The whole text goes out as one segment of 6 characters, and this size isn't stored: the
    // setting keeps the 30 chosen before.
    QCOMPARE(sent.at(0).at(0).toInt(), 6);
    QCOMPARE(myApp::Fwzs, 30);
}

// A closed form may be deleted only after its outstanding requests are answered, because the reply
// callback still refers to it. The first half closes with a reply missing, the second with the
// list answered on opening.
void TestSendingWindows::closedWindowIsFreedOnceItsRequestsAnswered()
{
    openForm();
    m_form->show();
    QTest::keyClick(m_form.data(), Qt::Key_Escape);
    QVERIFY(m_form->isHidden());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_form); // its list request is still on its way
    // Index 0 is this form's request, since init emptied the fake.
    m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一"])")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_form);

    // With every reply in, closing frees it at once.
    const WebReply list = okReply(QStringLiteral("[]"));
    m_services.autoListReply = &list;
    // The reply is handed over while the form opens, so nothing is left to wait for when it
    // closes.
    openForm();
    m_form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_form);
}

void TestSendingWindows::stateWindowPlaceAndFigures()
{
    myApp::X = 500;
    myApp::Y = 120;
    // No stop callback is given, as this test doesn't press the stop button.
    auto *window = new Fwstate(m_state, nullptr);
    QCOMPARE(window->size(), QSize(294, 475));
    // The window sits to the left of the main window, right edge against its left: 500 - 294 =
    // 206.
    QCOMPARE(window->pos(), QPoint(206, 120));
    QVERIFY(window->property("Fwstate").toBool());
    QVERIFY(!window->property("Form").isValid());
    QVERIFY(!(window->windowFlags() & Qt::WindowStaysOnTopHint));
    myApp::X = 700;
    myApp::Y = 90;
    // The place comes from myApp::X and Y, not from the arguments: 700 - 294 = 406, though 0, 0 is
    // passed.
    window->recvzbgb(0, 0);
    QCOMPARE(window->pos(), QPoint(406, 90));
    // A main window at the screen's left edge has the state window on its right.
    QWidget main;
    main.resize(400, 300);
    myApp::X = 0;
    myApp::Y = 40;
    window->setMainWindow(&main);
    // To the left there is no room, as 0 - 294 is negative, so the window goes to 0 + 400, the
    // main window's width. At X = 10 the same gives 410.
    QCOMPARE(window->pos(), QPoint(400, 40));
    myApp::X = 10;
    window->recvzbgb(10, 40);
    QCOMPARE(window->pos(), QPoint(410, 40));

    QString text(250, QChar(u'字'));
    // 200 of 250 characters are sent, so the fields show 200, 250, a rest of 50 and 80.00%.
    window->recvstate(QStringLiteral("春晓"), QStringLiteral("第2段"), text, text.left(200));
    QStringList shown;
    for (const char *name : { "lineEdit", "lineEdit2", "lineEdit3", "lineEdit4", "lineEdit5", "lineEdit6" }) {
        auto *edit = window->findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY(edit->isReadOnly());
        shown << edit->text();
    }
    QCOMPARE(shown,
        QStringList({ QStringLiteral("春晓"), QStringLiteral("第2段"), QStringLiteral("200"), QStringLiteral("250"),
            QStringLiteral("50"), QStringLiteral("80.00%") }));
    myApp::Zdname = QStringLiteral("进度一");
    // The title 自定义内容 is replaced by the progress name in myApp::Zdname. 100 of 250 makes 40.00%.
    window->recvstate(QStringLiteral("自定义内容"), QStringLiteral("第1段"), text, text.left(100));
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->text(), QStringLiteral("进度一"));
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("lineEdit6"))->text(), QStringLiteral("40.00%"));
    // The window was given a pointer to the local main widget, so it is deleted before that goes
    // out of scope.
    delete window;
}

// One click must call the callback exactly once, free the window and clear the open flag.
void TestSendingWindows::stateWindowStopButton()
{
    int stops = 0;
    QPointer<Fwstate> window = new Fwstate(m_state, [&] { ++stops; });
    window->show();
    QVERIFY(m_state.stateWindowOpen);
    window->findChild<QPushButton *>(QStringLiteral("button"))->click();
    QCOMPARE(stops, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QVERIFY(!m_state.stateWindowOpen);
}

// Both windows write the same flag in m_state. If a closing window cleared it without checking
// that it is the latest, the flag would be false while the newer one is still open.
void TestSendingWindows::stateWindowOpenFollowsTheLatest()
{
    QPointer<Fwstate> older = new Fwstate(m_state, nullptr);
    QPointer<Fwstate> latest = new Fwstate(m_state, nullptr);
    older->show();
    latest->show();
    older->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!older);
    QVERIFY(m_state.stateWindowOpen); // the older window's end does not speak for the latest
    latest->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!latest);
    QVERIFY(!m_state.stateWindowOpen);
}

XS_WINDOW_TEST_MAIN(TestSendingWindows)
#include "tst_sendingwindows.moc"
