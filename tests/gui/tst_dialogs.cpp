/*
 * Builds the real message boxes, input box, icon helper and switch button, and reads their child
 * widgets by object name. Tests of appearance call setContent() and show() and then compare texts,
 * sizes and visibility. Tests of answers go through a blocking call such as exec() or askText(),
 * so answerNextBox() must be called first: it arms a timer that acts from inside the dialog's own
 * event loop. The settings are static values of myApp and outlive a test, so init() and cleanup()
 * give each run its own folder and reset defaults.
 */
#include "start/appstart.h"
#include "app/dialogs.h"
#include "app/frminputbox.h"
#include "app/frmmessagebox.h"
#include "app/frmmessagebox2.h"
#include "app/frmmessagebox3.h"
#include "app/iconhelper.h"
#include "app/core/myapp.h"
#include "app/switchbutton.h"
#include "resources/resources.h"
#include "tests/support/testfolder.h"

#include <QtCore/QDir>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QFontInfo>
#include <QtGui/QTextDocument>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>
#include <memory>

// Lets a std::function travel through QVariant and the test data table, which results_data() and
// QFETCH in results() need. The macro has to stand at global scope, before the first use of the
// type.
Q_DECLARE_METATYPE(std::function<int()>)

namespace
{

// The ways a test can end a dialog. The data table of results() stores them as int, so that test
// casts the number back.
enum class Answer { Ok, Cancel, CloseButton, Escape };

// Gives null when the dialog has no push button of that name. formsHaveTheirSizesAndTitles() uses
// this to show that frmMessageBox3 has neither btnOk nor btnCancel.
QPushButton *button(QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QLatin1String(name));
}

// Precondition: the dialog has the button that the answer names, because the pointer from button()
// is used directly. For frmMessageBox3 this leaves CloseButton and Escape.
void act(QDialog *dialog, Answer answer)
{
    switch (answer) {
    case Answer::Ok:
        button(dialog, "btnOk")->click();
        break;
    case Answer::Cancel:
        button(dialog, "btnCancel")->click();
        break;
    case Answer::CloseButton:
        button(dialog, "btnMenu_Close")->click();
        break;
    case Answer::Escape:
        // The key goes to the dialog itself, so the result does not depend on which child has the
        // focus.
        QTest::keyClick(dialog, Qt::Key_Escape);
        break;
    }
}

// Waits for the next modal dialog to show, lets `before` look at it or type into it, then
// answers it. When no dialog has shown after thirty seconds, every dialog is closed, so no test
// hangs.
void answerNextBox(Answer answer, std::function<void(QDialog *)> before = {})
{
    // Both objects are on the heap because this function returns at once, while the timer goes on
    // ticking inside the event loop of the blocking call that follows.
    auto *timer = new QTimer;
    auto *clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(5);
    // Captures by value, so the lambda keeps its own copies of the pointers, the answer and
    // `before` after this function has returned. Whatever `before` itself captured by reference
    // must live until the dialog is answered.
    QObject::connect(timer, &QTimer::timeout, [=] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A dialog that is modal but not yet visible counts as not shown; the next tick, five
        // milliseconds later, looks again.
        if (!dialog || !dialog->isVisible()) {
            if (clock->elapsed() > 30000) {
                timer->stop();
                timer->deleteLater();
                delete clock;
                qWarning("No modal dialog showed within thirty seconds; closing every dialog");
                // reject() ends the event loop inside exec(), so the blocked call returns to its
                // test, which can then fail on its own checks.
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    if (auto *open = qobject_cast<QDialog *>(widget); open && open->isVisible())
                        open->reject();
                }
            }
            return;
        }
        // Stopped before anything touches the dialog: simulated input may run the event loop, and
        // a second tick would answer twice and use the deleted clock. The timer goes through
        // deleteLater() because its own signal is being delivered at this moment.
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (before)
            before(dialog);
        // The dialog is still alive after the answer even when it is a local variable of the code
        // that called exec(), since exec() cannot return before this slot has finished.
        act(dialog, answer);
        // Catches an answer that did not close the dialog. The test then gets a rejected result
        // and does not wait for ever.
        if (dialog->isVisible())
            dialog->reject();
    });
    // Returns without waiting. One call answers one dialog, so a test that opens two boxes has to
    // arm this twice.
    timer->start();
}

} // namespace

// Message boxes, input box, icon glyphs and the switch button.
class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before all tests, and init() and cleanup() around each test function
    // and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void formsHaveTheirSizesAndTitles();
    void framelessSetUp();
    void messageBoxKinds_data();
    void messageBoxKinds();
    void unknownKindKeepsTheForm();
    void messageBox2Kinds_data();
    void messageBox2Kinds();
    void messageBox3();
    void results_data();
    void results();
    void askTextOkWithEmptyLine();
    void askTextOkWithText();
    void askTextCancelAfterTyping();
    void askTextClosed();
    void sendResultsCheckBoxStoresAtOnce();
    void ownMarkupWorksAndOutsideTextStaysPlain();
    void labelDoesNotGrowWithItsText();
    void alreadyRunningBox();
    void qtsOwnDialogsSpeakChinese();
    void dragMovesTheWindow();
    void iconHelper();
    void switchButtonTwoClicks();
    void switchButtonSetOn();

private:
    // Lives from init() to cleanup(), so no test sees files left by the one before.
    std::unique_ptr<TestFolder> folder;
};

void TestDialogs::initTestCase()
{
    // The pictures under :/image have to be registered before any form or test loads them.
    XsResources::init();
}

void TestDialogs::init()
{
    folder = std::make_unique<TestFolder>();
    // Puts back values that an earlier test changed, for example Uploadcj, which
    // sendResultsCheckBoxStoresAtOnce() leaves false.
    myApp::ResetConfigToDefaults();
}

void TestDialogs::cleanup()
{
    folder.reset();
}

void TestDialogs::formsHaveTheirSizesAndTitles()
{
    // The box is neither filled by setContent() nor shown, so these are the values of the bare
    // form.
    frmMessageBox box;
    QCOMPARE(box.size(), QSize(303, 173));
    QCOMPARE(box.windowTitle(), QStringLiteral("提示"));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labInfo"))->geometry(), QRect(70, 10, 211, 71));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labIcoMain"))->geometry(), QRect(10, 20, 45, 45));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("layoutWidget"))->geometry(), QRect(10, 90, 271, 35));
    QCOMPARE(button(&box, "btnOk")->text(), QStringLiteral("确定(&O)"));
    QCOMPARE(button(&box, "btnCancel")->text(), QStringLiteral("取消(&C)"));
    QCOMPARE(button(&box, "btnOk")->iconSize(), QSize(20, 20));
    QVERIFY(!button(&box, "btnOk")->icon().isNull());
    QVERIFY(!button(&box, "btnCancel")->icon().isNull());
    QCOMPARE(button(&box, "btnOk")->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(button(&box, "btnOk")->focusPolicy(), Qt::StrongFocus);

    frmMessageBox2 box2;
    QCOMPARE(box2.size(), QSize(418, 181));
    QCOMPARE(box2.findChild<QCheckBox *>(QStringLiteral("checkBox"))->text(), QStringLiteral("上传成绩"));

    frmMessageBox3 box3;
    QCOMPARE(box3.size(), QSize(591, 326));
    QCOMPARE(box3.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("支付宝赞助"));
    QCOMPARE(box3.findChild<QLabel *>(QStringLiteral("labInfo"))->geometry(), QRect(120, 250, 171, 31));
    QCOMPARE(box3.findChild<QLabel *>(QStringLiteral("labInfo_3"))->text(), QStringLiteral("微信赞助"));
    QCOMPARE(box3.findChild<QLabel *>(QStringLiteral("labInfo_3"))->geometry(), QRect(380, 250, 171, 31));
    QVERIFY(!button(&box3, "btnOk"));
    QVERIFY(!button(&box3, "btnCancel"));

    frmInputBox input;
    QCOMPARE(input.size(), QSize(339, 152));
    QCOMPARE(input.windowTitle(), QStringLiteral("输入框"));
    QCOMPARE(input.findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), QStringLiteral("输入框"));
    QCOMPARE(input.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("请输入:"));
    // Null and not merely empty: the askText tests tell a cancelled box from an empty answer by
    // the same difference.
    QVERIFY(input.value.isNull());
    // Tab order: txtValue, btnOk, btnCancel.
    auto *line = input.findChild<QLineEdit *>(QStringLiteral("txtValue"));
    // nextInFocusChain() returns a QWidget pointer, and QCOMPARE wants the same type on both
    // sides, hence the cast.
    QCOMPARE(line->nextInFocusChain(), static_cast<QWidget *>(button(&input, "btnOk")));
    QCOMPARE(button(&input, "btnOk")->nextInFocusChain(), static_cast<QWidget *>(button(&input, "btnCancel")));
}

void TestDialogs::framelessSetUp()
{
    frmMessageBox box;
    frmMessageBox2 box2;
    frmMessageBox3 box3;
    frmInputBox input;
    // The casts give the list one element type, so that a single loop can check what the four
    // forms have in common.
    for (QDialog *dialog : { static_cast<QDialog *>(&box), static_cast<QDialog *>(&box2), static_cast<QDialog *>(&box3),
             static_cast<QDialog *>(&input) }) {
        // An unset dynamic property reads as an invalid QVariant, which differs from
        // QVariant(true), so a missing property fails as well.
        QCOMPARE(dialog->property("Form"), QVariant(true));
        // The low bits of windowFlags() hold the window type. With them masked out, the comparison
        // is exact: any further hint, such as one for a system title bar, fails the test.
        const Qt::WindowFlags hints = dialog->windowFlags() & ~Qt::WindowType_Mask;
        QCOMPARE(hints, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        auto *ico = dialog->findChild<QLabel *>(QStringLiteral("lab_Ico"));
        QCOMPARE(ico->text(), QString(QChar(0xF00A)));
        QCOMPARE(ico->font().pointSize(), 12);
        QCOMPARE(ico->font().family(), IconHelper::instance()->iconFont.family());
        auto *close = button(dialog, "btnMenu_Close");
        QCOMPARE(close->text(), QString(QChar(0xF00D)));
        QCOMPARE(close->font().pointSize(), 10);
        QCOMPARE(close->toolTip(), QStringLiteral("关闭"));
        // Without focus the close button stays out of the tab order and cannot take the focus from
        // the dialog's own fields when clicked.
        QCOMPARE(close->focusPolicy(), Qt::NoFocus);
        QVERIFY(close->isFlat());
        QCOMPARE(close->minimumWidth(), 40);
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("widget_title"))->minimumSize(), QSize(100, 28));
        QCOMPARE(dialog->findChild<QWidget *>(QStringLiteral("widget_title"))->sizePolicy().verticalPolicy(),
            QSizePolicy::Fixed);
        QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->title().isEmpty());
        // The boxes are created as local variables and messageBox3() runs one of them twice, so
        // closing must not delete the object.
        QVERIFY(!dialog->testAttribute(Qt::WA_DeleteOnClose));
    }
}

// One row for each of the kinds 0, 1 and 2. Only the question shows Cancel, yet the hidden
// button's text is given for the others too, since the test compares it in every row.
void TestDialogs::messageBoxKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<bool>("cancelShown");
    QTest::newRow("information") << 0 << QStringLiteral("border-image: url(:/image/info.png);")
                                 << QStringLiteral("提示") << QStringLiteral("确定(&O)") << QStringLiteral("取消(&C)")
                                 << false;
    QTest::newRow("question") << 1 << QStringLiteral("border-image: url(:/image/question.png);")
                              << QStringLiteral("询问") << QStringLiteral("是(&Y)") << QStringLiteral("否(&N)") << true;
    QTest::newRow("error") << 2 << QStringLiteral("border-image: url(:/image/error.png);") << QStringLiteral("错误")
                           << QStringLiteral("确定(&O)") << QStringLiteral("取消(&C)") << false;
}

void TestDialogs::messageBoxKinds()
{
    QFETCH(int, kind);
    QFETCH(QString, picture);
    QFETCH(QString, title);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    QFETCH(bool, cancelShown);
    frmMessageBox box;
    box.setContent(QStringLiteral("保存成功！"), kind);
    // isVisible() of a child stays false until its window is shown, so the visibility check
    // further down needs this call.
    box.show();
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labIcoMain"))->styleSheet(), picture);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), title);
    QCOMPARE(box.windowTitle(), title);
    QCOMPARE(button(&box, "btnOk")->text(), okText);
    QCOMPARE(button(&box, "btnCancel")->text(), cancelText);
    QCOMPARE(button(&box, "btnCancel")->isVisible(), cancelShown);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("保存成功！"));
    QVERIFY(box.findChild<QLabel *>(QStringLiteral("labInfo"))->openExternalLinks());
}

// 7 is outside the kinds 0 to 2. Picture, title and OK text match those of kind 0, but Cancel
// stays visible, which shows that an unknown number is not simply treated as information.
void TestDialogs::unknownKindKeepsTheForm()
{
    frmMessageBox box;
    box.setContent(QStringLiteral("别的"), 7);
    box.show();
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labIcoMain"))->styleSheet(),
        QStringLiteral("border-image: url(:/image/info.png);"));
    QCOMPARE(box.windowTitle(), QStringLiteral("提示"));
    QVERIFY(button(&box, "btnCancel")->isVisible());
    QCOMPARE(button(&box, "btnOk")->text(), QStringLiteral("确定(&O)"));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("别的"));

    frmMessageBox2 box2;
    // This box knows the kinds 0 to 4, so 9 is unknown here. Cancel stays visible as above, while
    // the check box is hidden even without a matching kind.
    box2.setContent(QStringLiteral("别的"), 9);
    box2.show();
    QCOMPARE(box2.windowTitle(), QStringLiteral("提示"));
    QVERIFY(button(&box2, "btnCancel")->isVisible());
    QVERIFY(!box2.findChild<QCheckBox *>(QStringLiteral("checkBox"))->isVisible());
}

// The numbers mean something else than in frmMessageBox: kind 1 is a question there and the
// donation box here, so a kind cannot be carried from one class to the other.
void TestDialogs::messageBox2Kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("okText");
    QTest::addColumn<QString>("cancelText");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<bool>("checkShown");
    QTest::addColumn<QSize>("size");
    // The one row with a visible check box, and the one whose window grows from the form's 418 x
    // 181 to 500 x 200.
    QTest::newRow("send result") << 0 << QStringLiteral("成绩（是否发送成绩？）") << QStringLiteral("是(&Y)")
                                 << QStringLiteral("否(&N)") << true << true << QSize(500, 200);
    QTest::newRow("donation") << 1 << QStringLiteral("您的鼓励是作者最大的动力") << QStringLiteral("赞助(&O)")
                              << QStringLiteral("取消(&C)") << true << false << QSize(418, 181);
    QTest::newRow("download") << 2 << QStringLiteral("下载地址") << QStringLiteral("确定(&O)")
                              << QStringLiteral("取消(&C)") << false << false << QSize(418, 181);
    QTest::newRow("about") << 3 << QStringLiteral("关于星梭跟打器") << QStringLiteral("确定(&O)")
                           << QStringLiteral("取消(&C)") << false << false << QSize(418, 181);
    QTest::newRow("notice") << 4 << QStringLiteral("提示") << QStringLiteral("确定(&O)") << QStringLiteral("取消(&C)")
                            << false << false << QSize(418, 181);
}

void TestDialogs::messageBox2Kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, okText);
    QFETCH(QString, cancelText);
    QFETCH(bool, cancelShown);
    QFETCH(bool, checkShown);
    QFETCH(QSize, size);
    frmMessageBox2 box;
    box.setContent(QStringLiteral("第1段 速度123.45"), kind);
    box.show();
    QCOMPARE(box.windowTitle(), title);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), title);
    QCOMPARE(button(&box, "btnOk")->text(), okText);
    QCOMPARE(button(&box, "btnCancel")->text(), cancelText);
    QCOMPARE(button(&box, "btnCancel")->isVisible(), cancelShown);
    QCOMPARE(box.findChild<QCheckBox *>(QStringLiteral("checkBox"))->isVisible(), checkShown);
    // Read after show(), so a size change made while the box is being shown would be noticed too.
    QCOMPARE(box.size(), size);
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("第1段 速度123.45"));
}

void TestDialogs::messageBox3()
{
    frmMessageBox3 box;
    // Kind 0 sets the title in both places, the window title and the label in the form's own title
    // bar. Kind 1, below, leaves the form's title as it was.
    box.setContent(QString(), 0);
    QCOMPARE(box.windowTitle(), QStringLiteral("赞助软件（感谢支持！）"));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lab_Title"))->text(), QStringLiteral("赞助软件（感谢支持！）"));
    frmMessageBox3 other;
    other.setContent(QStringLiteral("ignored"), 1);
    QCOMPARE(other.windowTitle(), QStringLiteral("提示"));

    // The two pictures are painted in their rectangles.
    box.show();
    // The pixels are compared only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage image = box.grab().toImage();
    const QImage alipay(QStringLiteral(":/image/alipay.png"));
    const QImage wxpay(QStringLiteral(":/image/wxpay.png"));
    // Also catches a picture that failed to load, because a null QImage has the size 0 x 0.
    QCOMPARE(alipay.size(), QSize(248, 245));
    // The group box above them may tint them slightly, depending on the style.
    auto near = [](const QColor &a, const QColor &b) {
        // Each colour channel may differ by up to 8: a red of 100 in the file matches 92 to 108 in
        // the window.
        return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    };
    // Each point is read in the picture file and, moved by the picture's corner, in the window.
    // (124, 205) is thus compared with window pixel (164, 245) for the left picture and (424, 245)
    // for the right one.
    for (const QPoint &p : { QPoint(5, 5), QPoint(20, 20), QPoint(60, 40), QPoint(124, 205) }) {
        QVERIFY(near(image.pixelColor(QPoint(40, 40) + p), alipay.pixelColor(p)));
        QVERIFY(near(image.pixelColor(QPoint(300, 40) + p), wxpay.pixelColor(p)));
    }

    // No OK button: every way of closing gives 0.
    box.hide();
    // The box was hidden first because a change to modal takes effect only when a window is shown
    // anew, and answerNextBox() looks for a modal one. Each exec() needs its own call of
    // answerNextBox().
    answerNextBox(Answer::CloseButton);
    QCOMPARE(box.exec(), 0);
    answerNextBox(Answer::Escape);
    QCOMPARE(box.exec(), 0);
}

// Crosses seven boxes with four answers and leaves out Cancel for the two boxes that hide it,
// which makes 28 - 2 = 26 rows.
void TestDialogs::results_data()
{
    QTest::addColumn<std::function<int()>>("run");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expected");
    // The test takes no result from the information and error helpers, so their wrappers return
    // -1. That value cannot be mistaken for the 0 or 1 of a dialog result.
    const std::function<int()> info = [] {
        showInfoBox(QStringLiteral("信息"));
        return -1;
    };
    const std::function<int()> error = [] {
        showErrorBox(QStringLiteral("错误"));
        return -1;
    };
    const std::function<int()> question = [] { return askQuestionBox(QStringLiteral("正在发文，是否结束发文？")); };
    const std::function<int()> send = [] { return askSendResultsBox(QStringLiteral("第1段 速度100.00")); };
    // Runs the form directly and looks at the result of exec(), where the askText tests look at
    // the returned text and flag.
    const std::function<int()> input = [] {
        frmInputBox box;
        box.setParameter(QStringLiteral("请输入:"));
        return box.exec();
    };
    const std::function<int()> plainBox = [] {
        frmMessageBox box;
        // Kind 1 is the question, the one kind of this class that shows Cancel, so all four
        // answers can be tried.
        box.setContent(QStringLiteral("x"), 1);
        return box.exec();
    };
    const std::function<int()> notice = [] {
        frmMessageBox2 box;
        // Kind 1 of this class shows Cancel but no check box, and so differs from the send results
        // entry, which goes through its helper.
        box.setContent(QStringLiteral("x"), 1);
        return box.exec();
    };
    const struct {
        const char *name;
        std::function<int()> run;
        // False where the box hides its Cancel button; the loop below then makes no Cancel row.
        bool hasCancel;
        // False for the wrappers that return -1 whatever the answer was.
        bool returnsResult;
    } boxes[] = {
        { "info", info, false, false },
        { "error", error, false, false },
        { "question", question, true, true },
        { "send results", send, true, true },
        { "input box", input, true, true },
        { "frmMessageBox", plainBox, true, true },
        { "frmMessageBox2 kind 1", notice, true, true },
    };
    const struct {
        const char *name;
        Answer answer;
        // 1 and 0 are the values of QDialog::Accepted and QDialog::Rejected. Closing by button or
        // by Escape counts as a refusal.
        int expected;
    } answers[] = {
        { "OK", Answer::Ok, 1 },
        { "Cancel", Answer::Cancel, 0 },
        { "close button", Answer::CloseButton, 0 },
        { "Escape", Answer::Escape, 0 },
    };
    for (const auto &box : boxes) {
        for (const auto &answer : answers) {
            // click() also works on a hidden button, so without this test there would be rows for
            // something a user cannot do.
            if (answer.answer == Answer::Cancel && !box.hasCancel)
                continue;
            // Gives names such as "question, Escape". For "info, OK" the expected value is -1, for
            // "question, OK" it is 1.
            QTest::addRow("%s, %s", box.name, answer.name)
                << box.run << int(answer.answer) << (box.returnsResult ? answer.expected : -1);
        }
    }
}

void TestDialogs::results()
{
    QFETCH(std::function<int()>, run);
    QFETCH(int, answer);
    QFETCH(int, expected);
    bool answered = false;
    // Capturing by reference works because run() blocks until the dialog is closed, while
    // `answered` is still in scope.
    answerNextBox(Answer(answer), [&](QDialog *) { answered = true; });
    QCOMPARE(run(), expected);
    // The result alone proves little: 0 also comes back when the time limit closes the box, and -1
    // comes back in any case. This shows that the dialog was seen and answered.
    QVERIFY(answered);
    // Fails if the call left a modal dialog open behind it.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestDialogs::askTextOkWithEmptyLine()
{
    // Starts with the value opposite to the expected one, so the check fails when askText() does
    // not write the flag. The tests below start it with true for the same reason.
    bool ok = false;
    answerNextBox(Answer::Ok, [](QDialog *dialog) {
        // A failing check here returns from the lambda only. The failure is still recorded, and
        // the box still gets its answer, so askText() returns.
        QCOMPARE(button(dialog, "btnOk")->text(), QStringLiteral("是(&Y)"));
        QCOMPARE(button(dialog, "btnCancel")->text(), QStringLiteral("否(&N)"));
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labInfo"))->text(), QStringLiteral("请输入群名称:"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("输入框"));
    });
    const QString text = askText(QStringLiteral("请输入群名称:"), &ok);
    QVERIFY(ok);
    QVERIFY(text.isEmpty());
    // Empty but not null: OK on an empty line is an answer, whereas a cancelled box gives a null
    // string.
    QVERIFY(!text.isNull());
}

void TestDialogs::askTextOkWithText()
{
    bool ok = false;
    answerNextBox(Answer::Ok, [](QDialog *dialog) {
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("txtValue"));
        // The space at the end, followed by another character, has to come back unchanged. The
        // Chinese character is inserted directly, as keyClicks() makes its key events from Latin-1
        // characters.
        QTest::keyClicks(line, QStringLiteral("abc "));
        line->insert(QStringLiteral("中"));
    });
    QCOMPARE(askText(QStringLiteral("?"), &ok), QStringLiteral("abc 中"));
    QVERIFY(ok);
}

void TestDialogs::askTextCancelAfterTyping()
{
    bool ok = true;
    answerNextBox(Answer::Cancel, [](QDialog *dialog) {
        // Text is put in before cancelling to show that it is thrown away and not returned.
        dialog->findChild<QLineEdit *>(QStringLiteral("txtValue"))->setText(QStringLiteral("typed"));
    });
    const QString text = askText(QStringLiteral("?"), &ok);
    QVERIFY(!ok);
    QVERIFY(text.isNull());
}

void TestDialogs::askTextClosed()
{
    // Closing has to behave like Cancel: a null string and a false flag, even though the line
    // holds text.
    for (const Answer answer : { Answer::CloseButton, Answer::Escape }) {
        bool ok = true;
        answerNextBox(answer, [](QDialog *dialog) {
            dialog->findChild<QLineEdit *>(QStringLiteral("txtValue"))->setText(QStringLiteral("typed"));
        });
        QVERIFY(askText(QStringLiteral("?"), &ok).isNull());
        QVERIFY(!ok);
    }
    // The flag may be left out.
    answerNextBox(Answer::Ok);
    // With no flag passed, the null check is the one way left to tell OK from a refusal.
    QVERIFY(!askText(QStringLiteral("?")).isNull());
}

void TestDialogs::sendResultsCheckBoxStoresAtOnce()
{
    // Set before the box opens, so that the check box has to come up ticked and the click below
    // takes the tick away.
    myApp::Uploadcj = true;
    bool shownChecked = false;
    answerNextBox(Answer::Cancel, [&](QDialog *dialog) {
        auto *check = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"));
        shownChecked = check->isChecked();
        QVERIFY(check->isVisible());
        // Done while the box is open and before its answer, which is what lets the test separate
        // the two effects.
        check->click();
    });
    // The box is answered with Cancel, and the setting has changed all the same: the click stores
    // it, not the answer.
    QCOMPARE(askSendResultsBox(QStringLiteral("成绩")), 0);
    QVERIFY(shownChecked);
    QCOMPARE(myApp::Uploadcj, false);
    // Looks at the settings file itself, apart from the value that myApp holds in memory. The INI
    // format keeps a bool as text, hence the comparison with "false".
    QSettings ini(myApp::settingsFilePath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("AppConfig/Uploadcj")).toString(), QStringLiteral("false"));

    // Opening again shows the stored value; setting the mark from the setting stores nothing.
    QFile::remove(myApp::settingsFilePath());
    // Starts true so that the lambda has to set it. The file has just been removed while myApp
    // still holds false, so any write during the second opening would show up as a new file.
    bool shownAgain = true;
    answerNextBox(Answer::Ok,
        [&](QDialog *dialog) { shownAgain = dialog->findChild<QCheckBox *>(QStringLiteral("checkBox"))->isChecked(); });
    QCOMPARE(askSendResultsBox(QStringLiteral("成绩")), 1);
    QVERIFY(!shownAgain);
    // The file is still missing, so neither showing the stored state nor answering with OK wrote
    // the setting.
    QVERIFY(!QFile::exists(myApp::settingsFilePath()));
}

void TestDialogs::ownMarkupWorksAndOutsideTextStaysPlain()
{
    frmMessageBox own;
    own.setContent(QStringLiteral("<a href=\"https://example.com/rank\">查看排名</a>"), 0);
    own.show();
    auto *label = own.findChild<QLabel *>(QStringLiteral("labInfo"));
    // With AutoText the label decides from the text itself whether it is markup; mightBeRichText()
    // below asks Qt for that same decision.
    QCOMPARE(label->textFormat(), Qt::AutoText);
    QVERIFY(label->openExternalLinks());
    QVERIFY(Qt::mightBeRichText(label->text()));

    frmMessageBox outside;
    const QString message = QStringLiteral("<b>服务</b> <img src=x> & <a href=\"javascript:x\">点</a>");
    // The format argument switches the detection off, so the tags, the image and the link in the
    // message are shown as characters and the text stays exactly as passed.
    outside.setContent(message, 2, Qt::PlainText);
    outside.show();
    auto *plain = outside.findChild<QLabel *>(QStringLiteral("labInfo"));
    QCOMPARE(plain->textFormat(), Qt::PlainText);
    QCOMPARE(plain->text(), message);

    // Mixed into the program's own markup, an escaped outside text shows literally.
    QCOMPARE(plainText(QStringLiteral("<b>x</b> & y")), QStringLiteral("&lt;b&gt;x&lt;/b&gt; &amp; y"));
    frmMessageBox2 mixed;
    // The outer paragraph is the program's markup and has to keep working, so only the inserted
    // part is escaped, before arg() puts it in. Escaping the whole string would show the paragraph
    // tags too.
    mixed.setContent(QStringLiteral("<p>群：%1</p>").arg(plainText(QStringLiteral("<i>群</i>"))), 4);
    QCOMPARE(mixed.findChild<QLabel *>(QStringLiteral("labInfo"))->text(),
        QStringLiteral("<p>群：&lt;i&gt;群&lt;/i&gt;</p>"));

    // The helpers take the format as well.
    answerNextBox(Answer::Ok, [](QDialog *dialog) {
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("labInfo"))->textFormat(), Qt::PlainText);
    });
    showInfoBox(message, Qt::PlainText);
}

void TestDialogs::labelDoesNotGrowWithItsText()
{
    frmMessageBox box;
    // 400 characters without a space are far more than a label of 211 x 71 can hold, so a layout
    // that follows its content would have to grow.
    box.setContent(QString(400, QChar(0x5B57)), 0);
    box.show();
    // Handles pending layout events first; a growth that happens late would otherwise be missed.
    QCoreApplication::processEvents();
    QCOMPARE(box.size(), QSize(303, 173));
    auto *label = box.findChild<QLabel *>(QStringLiteral("labInfo"));
    QCOMPARE(label->geometry(), QRect(70, 10, 211, 71));
    QVERIFY(label->wordWrap());
}

void TestDialogs::alreadyRunningBox()
{
    QString text;
    QString title;
    bool cancelVisible = true;
    // The values are copied out while the box is open and compared once the blocking call has
    // returned, when the box need not exist any more.
    answerNextBox(Answer::Ok, [&](QDialog *dialog) {
        // Checks the class too, since the other message boxes also have labInfo and btnCancel.
        QVERIFY(qobject_cast<frmMessageBox *>(dialog));
        text = dialog->findChild<QLabel *>(QStringLiteral("labInfo"))->text();
        title = dialog->windowTitle();
        cancelVisible = button(dialog, "btnCancel")->isVisible();
    });
    AppStart::showAlreadyRunning();
    QCOMPARE(text, QStringLiteral("程序已运行,软件将自动关闭!"));
    QCOMPARE(title, QStringLiteral("提示"));
    QVERIFY(!cancelVisible);
}

void TestDialogs::qtsOwnDialogsSpeakChinese()
{
    // Installed before the widgets are made, because they fetch their texts while they are being
    // built.
    AppStart::installTranslator(*qApp);
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    // A native dialog is drawn by the platform and would have no Qt labels to read.
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel *label : files.findChildren<QLabel *>())
        labels << label->text();
    // Sorted so that the comparison does not depend on the order in which the dialog creates its
    // children.
    labels.sort();
    QCOMPARE(labels,
        QStringList({ QStringLiteral("文件名称(&N)："), QStringLiteral("文件类型："), QStringLiteral("查找范围：") }));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    QLineEdit edit;
    // createStandardContextMenu() hands the menu over to the caller, so the scoped pointer has to
    // delete it.
    const QScopedPointer<QMenu> menu(edit.createStandardContextMenu());
    // The text of the action may carry its shortcut after a tab; section() keeps the part before
    // it, so "Undo\tCtrl+Z" would give "Undo".
    QCOMPARE(menu->actions().first()->text().section(QLatin1Char('\t'), 0, 0), QStringLiteral("撤消(&U)"));
}

void TestDialogs::dragMovesTheWindow()
{
    frmMessageBox box;
    box.setContent(QStringLiteral("拖动"), 0);
    box.move(100, 100);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Read after the window is on the screen, in case the window system did not put it at (100,
    // 100).
    const QPoint start = box.pos();
    // A point in the upper strip of the box. The events are built by hand and sent to the box
    // itself, so the real mouse pointer plays no part.
    const QPoint grip(150, 14);
    const QPoint globalGrip = start + grip;

    QMouseEvent press(QEvent::MouseButtonPress, grip, globalGrip, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &press);
    // In a move event no button changes, so the button is NoButton and the one held down stands in
    // the set after it. The window must follow the global position: it moved by (40, 25) while the
    // local position stayed the same.
    QMouseEvent move(
        QEvent::MouseMove, grip, globalGrip + QPoint(40, 25), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QCOMPARE(box.pos(), start + QPoint(40, 25));
    QMouseEvent release(
        QEvent::MouseButtonRelease, grip, globalGrip + QPoint(40, 25), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &release);

    // After the release, and with the right button, moves do nothing.
    QMouseEvent after(
        QEvent::MouseMove, grip, globalGrip + QPoint(90, 90), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The event still reports the left button as held, so the drag has to be ended by the release
    // itself and not by looking at the held buttons.
    QApplication::sendEvent(&box, &after);
    QCOMPARE(box.pos(), start + QPoint(40, 25));
    QMouseEvent right(QEvent::MouseButtonPress, grip, globalGrip, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &right);
    QMouseEvent rightMove(
        QEvent::MouseMove, grip, globalGrip + QPoint(5, 5), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &rightMove);
    // Neither the move after the release nor the drag with the right button has shifted the
    // window.
    QCOMPARE(box.pos(), start + QPoint(40, 25));
}

void TestDialogs::iconHelper()
{
    IconHelper *helper = IconHelper::instance();
    QCOMPARE(IconHelper::instance(), helper);
    // As a child of the application object, the shared helper is deleted together with it.
    QCOMPARE(helper->parent(), static_cast<QObject *>(QCoreApplication::instance()));
    QCOMPARE(helper->iconFont.family(), QStringLiteral("FontAwesome"));
    QLabel a;
    QLabel b;
    QPushButton c;
    // Three widgets get three sizes, and the sizes are read only afterwards. This shows that
    // setting one does not change the others, although they all start from the helper's one
    // iconFont.
    helper->setIcon(&a, QChar(0xF00A), 12);
    helper->setIcon(&b, QChar(0xF012), 10);
    helper->setIcon(&c, QChar(0xF11C), 13);
    QCOMPARE(a.font().pointSize(), 12);
    QCOMPARE(b.font().pointSize(), 10);
    QCOMPARE(c.font().pointSize(), 13);
    QCOMPARE(a.text(), QString(QChar(0xF00A)));
    QCOMPARE(c.text(), QString(QChar(0xF11C)));
    // font() returns the font that was asked for, QFontInfo the one really used. Only the second
    // shows that the icon font was loaded and not replaced by another.
    QCOMPARE(QFontInfo(a.font()).family(), QStringLiteral("FontAwesome"));
}

void TestDialogs::switchButtonTwoClicks()
{
    SwitchButton sw;
    // A new switch is on, so the first click below turns it off and the second one on again.
    QVERIFY(sw.state);
    QCOMPARE(sw.size(), QSize(87, 28));
    QCOMPARE(sw.focusPolicy(), Qt::NoFocus);
    QCOMPARE(sw.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(sw.styleSheet(), QStringLiteral("background-image: url(:/image/btncheckon.png); border: 0px;"));
    int clicks = 0;
    connect(&sw, &QPushButton::clicked, this, [&] { ++clicks; });
    // click() goes through the button's own signal without a window; the second click uses real
    // mouse events, for which the button is shown first.
    sw.click();
    QVERIFY(!sw.state);
    QCOMPARE(sw.styleSheet(), sw.offStyle);
    QCOMPARE(sw.offStyle, QStringLiteral("background-image: url(:/image/btncheckoff.png); border: 0px;"));
    sw.show();
    QTest::mouseClick(&sw, Qt::LeftButton);
    QVERIFY(sw.state);
    QCOMPARE(sw.styleSheet(), sw.onStyle);
    QCOMPARE(clicks, 2); // the button's own clicked() still reaches other receivers
    // The pictures are in the resources.
    QCOMPARE(QImage(QStringLiteral(":/image/btncheckon.png")).size(), QSize(87, 28));
    QCOMPARE(QImage(QStringLiteral(":/image/btncheckoff.png")).size(), QSize(87, 28));
}

void TestDialogs::switchButtonSetOn()
{
    SwitchButton sw;
    // The switch is already on, so this has to leave both its state and its style alone.
    sw.setOn(true);
    QVERIFY(sw.state);
    QCOMPARE(sw.styleSheet(), sw.onStyle);
    sw.setOn(false);
    QVERIFY(!sw.state);
    QCOMPARE(sw.styleSheet(), sw.offStyle);
    // A text that the switch would not set by itself. If setOn(false) applied the off style again,
    // the marker would be gone.
    sw.setStyleSheet(QStringLiteral("marker"));
    sw.setOn(false); // already off: untouched
    QCOMPARE(sw.styleSheet(), QStringLiteral("marker"));
    // Flips whatever the state is, here from off to on, whereas setOn() takes the wanted state.
    sw.ChangeOnOff();
    QVERIFY(sw.state);
}

// With XS_DIALOG_SCREENSHOTS set to a folder, saves a picture of each dialog there (run under
// Xvfb with QT_QPA_PLATFORM=xcb to see them as a user would).
QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
