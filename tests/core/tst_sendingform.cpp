/*
 * Runs the sending form without a window: SendingForm gets a view of plain values, services that
 * keep a reply's callback until the test calls it, and prompts that log what was said. init puts
 * settings, state, globals and fakes back before each test, and open then builds the form and
 * opens it in practice or challenge mode. From there a test chooses rows, edits the preview or
 * answers a request, and compares the view, the shared globals and the stored settings. Files live
 * in a TestFolder made anew for each test, so a file must be written before the step that reads
 * it.
 */
#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "mainwindow/core/collections.h"
#include "sending/core/sendingform.h"
#include "tests/support/sendingfakes.h"
#include "tests/support/testfolder.h"

#include <QtCore/QTextCodec>
#include <QtTest/QtTest>

#include <memory>

namespace
{

// The window's controls as plain values; the segment size behaves as a spin box does.
class FakeView : public SendingFormView
{
public:
    // Appends, because the rows come in more than one call: the local ones at the opening, the web
    // titles when their reply arrives.
    void addSourceRows(const QStringList &texts) override { rows += texts; }
    void selectSourceRow(int row) override { selected = row; }
    void showPreview(const QString &text) override { preview = text; }
    QString previewText() const override { return preview; }
    void setPreviewEditable(bool on) override { editable = on; }
    void showTitle(const QString &text) override { title = text; }
    void showTotal(const QString &text) override { total = text; }
    void setProgressMode(bool on) override { progressMode = on; }
    void showProgressItems(const QStringList &names, int current) override
    {
        progressItems = names;
        progressCurrent = current;
    }
    void showProgress(const QString &text) override { progress = text; }
    // Clamps before comparing, and stays silent if the size does not change; practiseTheWholeText
    // relies on that silence in its second row. The new size is stored before the form is told, so
    // a handler that reads segmentSize() gets the new value.
    void showSegmentSize(int value) override
    {
        value = qBound(0, value, 999999999);
        if (value == size)
            return;
        size = value;
        // Null until TestSendingForm::open has built a form; a size shown before that is reported
        // to nobody.
        if (form)
            form->segmentSizeChanged(value);
    }
    int segmentSize() const override { return size; }
    void showAutoSend(const QString &choice) override { autoSend = choice; }
    QString clipboardText() const override { return clipboard; }
    void setClipboardText(const QString &text) override { clipboard = text; }
    // Flattens a call into five strings which the tests read by position: 0 size, 1 title, 2 whole
    // text, 3 first segment, 4 notice. value() gives a null string if nothing was sent.
    void sendSegments(
        int n, const QString &t, const QString &text, const QString &segment, const QString &notice) override
    {
        sent << QString::number(n) << t << text << segment << notice;
    }
    void sendChallenge(const QString &t) override { challenge = t; }
    void requestsAnswered() override { ++answered; }

    SendingForm *form = nullptr;
    QStringList rows;
    // Stays at -1 until a row is selected, so the 0 expected after the opening shows that the form
    // did select the first row.
    int selected = -1;
    QString preview;
    bool editable = false;
    QString title;
    QString total;
    bool progressMode = false;
    QStringList progressItems;
    // Neither an index nor the usual -1 for no item, so -2 shows that showProgressItems has not
    // been called.
    int progressCurrent = -2;
    QString progress;
    // Equal to the default of the stored size, the 100 that segmentSize expects to be kept when 0
    // is refused.
    int size = 100;
    QString autoSend;
    QString clipboard;
    QStringList sent;
    QString challenge;
    int answered = 0;
};

// Repeats a whole string and not a QChar, so a character outside the basic plane keeps its two
// units together.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// QTest::addColumn and QFETCH need the metatype declared to carry a WebReply. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(WebReply)

class TestSendingForm : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rowsInBothModes_data();
    void rowsInBothModes();
    void rowsAreToldApartByRole();
    void openingChoosesTheClipboard();
    void preview_data();
    void preview();
    void editedClipboardIsSent();
    void segmentSize_data();
    void segmentSize();
    void practiseTheWholeText_data();
    void practiseTheWholeText();
    void autoSendingGivesWayAtTheSend();
    void sendPreparesTheText_data();
    void sendPreparesTheText();
    void search_data();
    void search();
    void webList_data();
    void webList();
    void webContent_data();
    void webContent();
    void lateReplyChangesNothing();
    void sourceChangeClearsTheWebTextsMarks();
    void unreadableSourcesEmptyTheArticle_data();
    void unreadableSourcesEmptyTheArticle();
    void progressTexts();
    void progressTextsFromAnotherWorkingFolder();
    void collections();
    void textTools();
    void challengeMode_data();
    void challengeMode();

private:
    void open(const QString &mode = QStringLiteral("分段练习"));
    int rowOf(const QString &text) const;
    void choose(const QString &text);

    std::unique_ptr<TestFolder> m_folder;
    // The form is constructed from this and the four members below. They are declared before
    // m_form because members are destroyed in reverse order, so the form goes first.
    SendingState m_state;
    SendingWindowGlobals m_globals;
    FakeWindowServices m_services;
    FakePrompts m_prompts;
    FakeView m_view;
    std::unique_ptr<SendingForm> m_form;
};

void TestSendingForm::init()
{
    // The form goes before the objects it was constructed from are replaced below.
    m_form.reset();
    // The assignment alone would make the new folder while the old one still existed; this reset
    // keeps the two from being there side by side.
    m_folder.reset();
    m_folder = std::make_unique<TestFolder>();
    // Settings and collections are global, so a value left by one test would reach the next.
    myApp::ResetConfigToDefaults();
    myApp::Token = QStringLiteral("token");
    wrongCharCollection.clear();
    slowCharCollection.clear();
    m_state = SendingState();
    m_globals = SendingWindowGlobals();
    // Also drops the reply callbacks that the former form had left with the services.
    m_services = FakeWindowServices();
    m_prompts = FakePrompts();
    m_view = FakeView();
    // Six characters long; the totals and practiseTheWholeText count on that number.
    m_view.clipboard = QStringLiteral("剪切板的文字");
}

// May be called twice in a test, as progressTexts does: the form is new each time, while view and
// services keep what they have recorded. The view gets its pointer before the form opens, so a
// segment size shown during the opening is reported back.
void TestSendingForm::open(const QString &mode)
{
    m_state.sendingWindowMode = mode;
    m_form = std::make_unique<SendingForm>(m_state, m_globals, m_services, m_prompts, m_view);
    m_view.form = m_form.get();
    m_form->open();
}

// Finds the first match, or -1. A text that occurs twice needs lastIndexOf, as in
// rowsAreToldApartByRole.
int TestSendingForm::rowOf(const QString &text) const
{
    return m_view.rows.indexOf(text);
}

// For a missing row QVERIFY returns from this helper before the form is called; the test is marked
// as failed but runs on.
void TestSendingForm::choose(const QString &text)
{
    QVERIFY(rowOf(text) >= 0);
    m_form->chooseRow(rowOf(text));
}

// The column local counts the rows ahead of the web titles, separator included: four fixed rows,
// three articles and the separator make 8. Challenge mode has only the clipboard there, so 1.
void TestSendingForm::rowsInBothModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("local");
    QTest::addColumn<QString>("title");
    QTest::newRow("分段练习") << QStringLiteral("分段练习")
                              << QStringList { QStringLiteral("剪切板"), QStringLiteral("错字收集"),
                                     QStringLiteral("慢字收集"), QStringLiteral("跟打进度"), QStringLiteral("a"),
                                     QStringLiteral("B.txt"), QStringLiteral("c"),
                                     QStringLiteral("---以上为本地文本---"), QStringLiteral("云文一"),
                                     QStringLiteral("云文二") }
                              << 8 << QStringLiteral("发文");
    QTest::newRow("挑战") << QStringLiteral(
        "挑战") << QStringList { QStringLiteral("剪切板"), QStringLiteral("云文一"), QStringLiteral("云文二") }
                          << 1 << QStringLiteral("挑战 （请选择一篇文本，点击挑战开始挑战之旅！）");
}

void TestSendingForm::rowsInBothModes()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, rows);
    QFETCH(int, local);
    QFETCH(QString, title);
    // Sorted by name ignoring case; only the final ".txt" goes.
    for (const char *name : { "c.TXT", "a.txt", "B.txt.txt" })
        QVERIFY(m_folder->writeFile(QStringLiteral("文章/") + QString::fromUtf8(name), "x"));
    // A file with another ending must not become a row.
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/notes.md"), "x"));
    const WebReply list = okReply(QStringLiteral(R"(["云文一","云文二"])"));
    // Has the list answered during the opening and not by a later call from the test. The local
    // rows must still come first, and the title and the selected row 0 must be those of the
    // opening.
    m_services.autoListReply = &list;
    open(mode);
    QCOMPARE(m_services.listRequests, QStringList { mode });
    QCOMPARE(m_view.rows, rows);
    QCOMPARE(m_form->localItemCount(), local);
    QCOMPARE(m_view.title, title);
    QCOMPARE(m_view.selected, 0);
}

// An article can bear the name of a fixed row, so the role has to come from the row's position and
// not from its text. The second 剪切板 is the file: its words are loaded, the preview is locked and
// the title says local text.
void TestSendingForm::rowsAreToldApartByRole()
{
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/剪切板.txt"), "文章里的字"));
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/诗.txt.txt"), "诗里的字"));
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/诗.txt"), "别的诗"));
    open();
    QCOMPARE(m_view.rows.count(QStringLiteral("剪切板")), 2);
    m_form->chooseRow(m_view.rows.lastIndexOf(QStringLiteral("剪切板")));
    QCOMPARE(m_globals.formArticle, QStringLiteral("文章里的字"));
    QVERIFY(!m_view.editable);
    QCOMPARE(m_view.title, QStringLiteral("分段练习 （本地文本）"));
    // An entry keeps its real file name.
    choose(QStringLiteral("诗.txt"));
    // The row 诗.txt is the file 诗.txt.txt with one ending cut off; taking the row's text for the
    // file name would load the other poem.
    QCOMPARE(m_globals.formArticle, QStringLiteral("诗里的字"));
    choose(QStringLiteral("诗"));
    QCOMPARE(m_globals.formArticle, QStringLiteral("别的诗"));
    // The separator can be chosen like a row and gives a text of its own instead of an error.
    choose(QStringLiteral("---以上为本地文本---"));
    QCOMPARE(m_globals.formArticle, QStringLiteral("本地文本"));
}

// Puts leftovers of an earlier use into the globals and the services first; the opening has to
// replace all three with the state of a clipboard text.
void TestSendingForm::openingChoosesTheClipboard()
{
    m_globals.formSourceTitle = QStringLiteral("上次的云文");
    m_globals.challengeWinnerName = QStringLiteral("某人");
    m_services.resultUploadAllowed = true;
    open();
    QCOMPARE(m_globals.formSourceTitle, QStringLiteral("剪切板"));
    QVERIFY(!m_services.resultUploadAllowed);
    QVERIFY(m_globals.challengeWinnerName.isEmpty());
    QCOMPARE(m_globals.formArticle, QStringLiteral("剪切板的文字"));
    QCOMPARE(m_view.total, QStringLiteral("总字数: 6"));
    QVERIFY(m_view.editable);
    QVERIFY(!m_view.progressMode);
    // A skip left over from the opening would swallow the user's first change of the size.
    QVERIFY(!m_form->skipNextSizeChange());
}

// Files have a limit which the clipboard has not: 5000 characters are shown whole, while of 5001
// the first 3000 are shown with the marker. The limit counts characters: 5001 wide ones are 10002
// units of a QString, and the total must still be 5001.
void TestSendingForm::preview_data()
{
    QTest::addColumn<bool>("fromFile");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("whole");
    QTest::newRow("5001 from a file") << true << QStringLiteral("字") << 5001 << false;
    QTest::newRow("5000 from a file") << true << QStringLiteral("字") << 5000 << true;
    QTest::newRow("5001 wide characters") << true << QString::fromUcs4(U"𠀀") << 5001 << false;
    QTest::newRow("5001 from the clipboard") << false << QStringLiteral("字") << 5001 << true;
}

void TestSendingForm::preview()
{
    QFETCH(bool, fromFile);
    QFETCH(QString, piece);
    QFETCH(int, length);
    QFETCH(bool, whole);
    myApp::Quchu = false;
    const QString article = repeated(piece, length);
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/长文.txt"), article.toUtf8()));
    // Clipboard and file hold the same article, so the checks below serve both sources.
    m_view.clipboard = article;
    open();
    if (fromFile)
        choose(QStringLiteral("长文"));
    QCOMPARE(m_globals.formArticle, article);
    QCOMPARE(m_view.preview, whole ? article : repeated(piece, 3000) + QStringLiteral("[......未完]"));
    QCOMPARE(m_view.total, QStringLiteral("总字数: %1").arg(length));
    QCOMPARE(myApp::sendingWindowTextLength, length);
    // Written straight to the field, past showSegmentSize, so the form is not told and does not
    // store the size.
    m_view.size = 100000;
    m_form->send();
    // The whole article is sent even when the preview was cut short, so the text must not be taken
    // from the preview.
    QCOMPARE(m_view.sent.value(2), article);
}

void TestSendingForm::editedClipboardIsSent()
{
    myApp::Tihuan = false;
    open();
    // The fake does not report typing, so the test changes the preview and then tells the form by
    // hand.
    m_view.preview = QStringLiteral("改过的字");
    m_form->previewEdited();
    QCOMPARE(m_view.total, QStringLiteral("总字数: 4"));
    m_form->send();
    // Four characters fit into a segment of 100, which is why the whole text and the first segment
    // are equal. The last string is the notice, empty for the clipboard.
    QCOMPARE(m_view.sent,
        QStringList({ QStringLiteral("100"), QStringLiteral("剪切板"), QStringLiteral("改过的字"),
            QStringLiteral("改过的字"), QString() }));
}

// The 0 has two effects: the view shows it but the stored size stays at 100, and the sending ends
// with the error. The largest value is the upper end of the range in showSegmentSize.
void TestSendingForm::segmentSize_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("said");
    QTest::newRow("50") << 50 << 50 << QString();
    QTest::newRow("0 is refused") << 0 << 100 << QStringLiteral("error:发文字数不能为0！");
    QTest::newRow("the largest") << 999999999 << 999999999 << QString();
}

void TestSendingForm::segmentSize()
{
    QFETCH(int, typed);
    QFETCH(int, stored);
    QFETCH(QString, said);
    open();
    // Goes through the view, so the form hears of the change as it would from a spin box.
    m_view.showSegmentSize(typed);
    QCOMPARE(myApp::Fwzs, stored);
    // Memory is set back to the defaults before reading, so a 50 found afterwards can come only
    // from the file.
    myApp::ResetConfigToDefaults();
    myApp::ReadConfig();
    QCOMPARE(myApp::Fwzs, stored);
    m_form->send();
    QCOMPARE(m_prompts.log, said.isEmpty() ? QStringList() : QStringList { said });
    QCOMPARE(m_view.sent.isEmpty(), !said.isEmpty());
}

// The clipboard text has 6 characters. From 2 the size changes during sendAll and the form is
// told; from 6 nothing changes and no report comes. The two rows need different ways of ending the
// skip.
void TestSendingForm::practiseTheWholeText_data()
{
    QTest::addColumn<int>("sizeBefore");
    QTest::newRow("size changes") << 2;
    QTest::newRow("size already the length") << 6;
}

void TestSendingForm::practiseTheWholeText()
{
    QFETCH(int, sizeBefore);
    open();
    m_view.showSegmentSize(sizeBefore);
    m_form->sendAll();
    QCOMPARE(m_view.sent.value(0), QStringLiteral("6"));
    QCOMPARE(m_view.sent.value(3), QStringLiteral("剪切板的文字"));
    QCOMPARE(myApp::Fwzs, sizeBefore); // the whole text's size is not stored
    // With the size already at 6 no report came that could have used up the skip, so it must have
    // been taken back without one. Left set, it would lose the 42 below.
    QVERIFY(!m_form->skipNextSizeChange());
    // The user's next size is stored again.
    m_view.showSegmentSize(42);
    QCOMPARE(myApp::Fwzs, 42);
}

// The two settings exclude each other. By the end of send the conflict is settled against
// automatic sending, in the setting and in the view alike, with one message, and the text still
// goes out.
void TestSendingForm::autoSendingGivesWayAtTheSend()
{
    myApp::Fw = QStringLiteral("跟打结束自动发文");
    myApp::Zdhd = true;
    open();
    m_form->send();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("info:配置冲突，已关闭自动发文，当前为达标自动换段模式") });
    QCOMPARE(m_view.autoSend, QStringLiteral("不处理"));
    QCOMPARE(myApp::Fw, QStringLiteral("不处理"));
    QCOMPARE(m_view.sent.value(2), QStringLiteral("剪切板的文字"));
}

// Removing blanks takes line breaks as well. Replacing works in both directions: full-width digits
// become ASCII and the ASCII comma becomes the Chinese one. A text of blanks alone passes as
// non-empty until it is prepared, and is then refused.
void TestSendingForm::sendPreparesTheText_data()
{
    QTest::addColumn<bool>("quchu");
    QTest::addColumn<bool>("tihuan");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    QTest::newRow("blanks removed") << true << false << QStringLiteral(" 春 眠\n不觉晓 ")
                                    << QStringLiteral("春眠不觉晓");
    QTest::newRow("symbols replaced") << false << true << QStringLiteral("１２,") << QStringLiteral("12，");
    QTest::newRow("neither") << false << false << QStringLiteral(" a,") << QStringLiteral(" a,");
    QTest::newRow("only blanks: empty") << true << false << QStringLiteral(" \n ") << QString();
}

void TestSendingForm::sendPreparesTheText()
{
    QFETCH(bool, quchu);
    QFETCH(bool, tihuan);
    QFETCH(QString, text);
    QFETCH(QString, sent);
    myApp::Quchu = quchu;
    myApp::Tihuan = tihuan;
    m_view.clipboard = text;
    open();
    // A size of 2 shows that the segment is cut after the preparation: 春眠不觉晓 gives 春眠, while the
    // raw text would have given a blank and 春.
    m_view.showSegmentSize(2);
    m_form->send();
    if (sent.isEmpty()) {
        QCOMPARE(m_prompts.log, QStringList { QStringLiteral("error:所发内容为空！") });
        QVERIFY(m_view.sent.isEmpty());
        return;
    }
    QCOMPARE(m_view.sent.value(2), sent);
    QCOMPARE(m_view.sent.value(3), Characters::left(sent, 2));
}

// As long as the list is missing the title is not even asked for, so the log holds only the error.
// Where the search finds nothing or is cancelled, the clipboard stays chosen.
void TestSendingForm::search_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QString>("chosen");
    const QString ask = QStringLiteral("askText:文本标题");
    QTest::newRow("not loaded yet") << false << true << QStringLiteral("云文二")
                                    << QStringList { QStringLiteral("error:数据未加载完毕，请稍后重试！") }
                                    << QStringLiteral("剪切板");
    QTest::newRow("found") << true << true << QStringLiteral("云文二") << QStringList { ask }
                           << QStringLiteral("云文二");
    QTest::newRow("not found") << true << true << QStringLiteral("云文三")
                               << QStringList { ask, QStringLiteral("error:暂无此文本！") } << QStringLiteral("剪切板");
    QTest::newRow("cancelled") << true << false << QStringLiteral("云文二") << QStringList { ask }
                               << QStringLiteral("剪切板");
}

void TestSendingForm::search()
{
    QFETCH(bool, loaded);
    QFETCH(bool, accepted);
    QFETCH(QString, entered);
    QFETCH(QStringList, log);
    QFETCH(QString, chosen);
    open();
    // Without this call the list request stays unanswered, which is the state of the first row.
    if (loaded)
        m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一","云文二"])")));
    m_prompts.textAccepted = accepted;
    m_prompts.enteredText = entered;
    m_form->search();
    QCOMPARE(m_prompts.log, log);
    QCOMPARE(m_globals.formSourceTitle, chosen);
    // The selected row of the view has to move together with the form's own choice.
    QCOMPARE(m_view.rows.value(m_view.selected), chosen);
    // A title that was found is treated like a chosen row and its content is requested; the other
    // outcomes send nothing.
    QCOMPARE(m_services.contentRequests.size(), chosen == QStringLiteral("云文二") ? 1 : 0);
}

// Entries that are no strings are left out singly and the rest is kept. A reply that is no array,
// has an error code or failed on the network gives no titles at all; in the last two rows the
// message itself would parse, so it must not be looked at alone.
void TestSendingForm::webList_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("titles") << true << 0 << QStringLiteral(R"(["一","二"])")
                            << QStringList { QStringLiteral("一"), QStringLiteral("二") };
    QTest::newRow("non-strings skipped") << true << 0 << QStringLiteral(R"(["一",2,null,{"a":1},"二"])")
                                         << QStringList { QStringLiteral("一"), QStringLiteral("二") };
    QTest::newRow("not JSON") << true << 0 << QStringLiteral("<html>") << QStringList();
    QTest::newRow("an object") << true << 0 << QStringLiteral(R"({"a":"一"})") << QStringList();
    QTest::newRow("error code") << true << 1 << QStringLiteral(R"(["一"])") << QStringList();
    QTest::newRow("network failure") << false << 0 << QStringLiteral(R"(["一"])") << QStringList();
}

void TestSendingForm::webList()
{
    QFETCH(bool, ok);
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QStringList, titles);
    open();
    // Taken before the reply, so mid(local) is just what the reply has added.
    const int local = m_view.rows.size();
    QCOMPARE(m_form->pendingRequests(), 1);
    m_services.listReplies.at(0)(WebReply { ok, error, message });
    QCOMPARE(m_view.rows.mid(local), titles);
    QCOMPARE(m_form->webTitles(), titles);
    QCOMPARE(m_form->pendingRequests(), 0);
    // A failed reply counts as answered too: pendingRequests falls to 0 and the view is told once.
    // The failure itself brings no prompt.
    QCOMPARE(m_view.answered, 1);
    QVERIFY(m_prompts.log.isEmpty());
}

// A skill key is a lower-case letter in the reply and the code of its capital in the globals: c
// gives 67 and z gives 90.
void TestSendingForm::webContent_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<WebReply>("reply");
    QTest::addColumn<QString>("article");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("skillKey");
    QTest::addColumn<QString>("winner");
    QTest::addColumn<bool>("uploadAllowed");
    QTest::addColumn<QString>("title");
    const QString practice = QStringLiteral("分段练习");
    const QString full
        = QStringLiteral(R"({"content":"云上的字","tips":"好好打","winner_username":"小明","skill_key":"c"})");
    const QString none;
    QTest::newRow("content") << practice << okReply(full) << QStringLiteral("云上的字") << QStringLiteral("好好打")
                             << QStringLiteral("67") << QStringLiteral("小明") << true << QStringLiteral("好好打");
    // In challenge mode the user's name and the warning are added to the notice, while the title
    // keeps the bare tips.
    QTest::newRow("challenge notice") << QStringLiteral("挑战") << okReply(full) << QStringLiteral("云上的字")
                                      << QStringLiteral("好好打 用户甲挑战中……本轮只有一次机会哦")
                                      << QStringLiteral("67") << QStringLiteral("小明") << true
                                      << QStringLiteral("好好打");
    // A capital letter is not taken as a skill key, but the content is loaded and the upload
    // allowed all the same.
    QTest::newRow("upper-case skill key") << practice << okReply(QStringLiteral(R"({"content":"字","skill_key":"C"})"))
                                          << QStringLiteral("字") << none << none << none << true << none;
    // Skill key and winner are taken even though the content is missing; notice, title and upload
    // depend on the content.
    QTest::newRow("no content") << practice
                                << okReply(
                                       QStringLiteral(R"({"tips":"好好打","winner_username":"小明","skill_key":"z"})"))
                                << none << none << QStringLiteral("90") << QStringLiteral("小明") << false << QString();
    QTest::newRow("content not a text") << practice << okReply(QStringLiteral(R"({"content":5})")) << none << none
                                        << none << none << false << QString();
    QTest::newRow("not JSON") << practice << okReply(QStringLiteral("content")) << none << none << none << none << false
                              << QString();
    // The message is the complete one of the first row, so here it is the error code alone that
    // keeps it out, and in the next row the failed request.
    QTest::newRow("error code") << practice << WebReply { true, 3, full } << none << none << none << none << false
                                << QString();
    QTest::newRow("network failure") << practice << WebReply { false, 0, full } << none << none << none << none << false
                                     << QString();
}

void TestSendingForm::webContent()
{
    QFETCH(QString, mode);
    QFETCH(WebReply, reply);
    QFETCH(QString, article);
    QFETCH(QString, notice);
    QFETCH(QString, skillKey);
    QFETCH(QString, winner);
    QFETCH(bool, uploadAllowed);
    QFETCH(QString, title);
    myApp::CurrentUserName = QStringLiteral("用户甲");
    myApp::Fwzs = 80;
    open(mode);
    m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一"])")));
    // Sets the shown size apart from the stored 80 without telling the form. The checks at the end
    // can then see whether the reply has brought the stored size back.
    m_view.size = 5;
    choose(QStringLiteral("云文一"));
    QCOMPARE(m_services.contentRequests, QStringList { QStringLiteral("云文一") });
    // Until the reply comes the article is empty and the preview locked, so words of the former
    // row cannot pass for the web text.
    QVERIFY(m_globals.formArticle.isEmpty());
    QVERIFY(!m_view.editable);
    m_services.contentReplies.at(0)(reply);
    QCOMPARE(m_globals.formArticle, article);
    QCOMPARE(m_form->notice(), notice);
    QCOMPARE(m_globals.webTextSkillKey, skillKey);
    QCOMPARE(m_globals.challengeWinnerName, winner);
    QCOMPARE(m_services.resultUploadAllowed, uploadAllowed);
    // Without content the title and the size stay as the choice of the row left them.
    if (!article.isEmpty()) {
        QCOMPARE(m_view.title, title);
        QCOMPARE(m_view.size, 80);
    } else {
        QVERIFY(m_view.title.startsWith(mode));
        QCOMPARE(m_view.size, 5);
    }
    QCOMPARE(m_form->pendingRequests(), 0);
}

// The choices leave two content requests open, and their replies arrive when the clipboard is
// chosen again. Both must be counted as answered and change nothing else.
void TestSendingForm::lateReplyChangesNothing()
{
    open();
    m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一","云文二"])")));
    choose(QStringLiteral("云文一"));
    choose(QStringLiteral("云文二"));
    choose(QStringLiteral("剪切板"));
    // arg replaces both places marked %1, so content and tips each tell which request was
    // answered.
    const QString reply = QStringLiteral(R"({"content":"%1","tips":"%1","skill_key":"a","winner_username":"w"})");
    m_services.contentReplies.at(0)(okReply(reply.arg(QStringLiteral("一"))));
    m_services.contentReplies.at(1)(okReply(reply.arg(QStringLiteral("二"))));
    QCOMPARE(m_globals.formArticle, QStringLiteral("剪切板的文字"));
    QVERIFY(m_form->notice().isEmpty());
    QVERIFY(m_globals.webTextSkillKey.isEmpty());
    QVERIFY(!m_services.resultUploadAllowed);
    QCOMPARE(m_form->pendingRequests(), 0);

    // Coming back to a row does not make the earlier request's reply count either.
    choose(QStringLiteral("云文一"));
    // Choosing the row again has sent a third request, so its reply is at index 2. This one
    // belongs to the present choice and counts.
    m_services.contentReplies.at(2)(okReply(reply.arg(QStringLiteral("新"))));
    QCOMPARE(m_globals.formArticle, QStringLiteral("新"));
}

// Loads a web text that sets all the marks at once (notice, skill key, winner, upload) and then
// returns to the clipboard, which must have none of them.
void TestSendingForm::sourceChangeClearsTheWebTextsMarks()
{
    open();
    m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一"])")));
    choose(QStringLiteral("云文一"));
    m_services.contentReplies.at(0)(
        okReply(QStringLiteral(R"({"content":"云上的字","tips":"好好打","winner_username":"小明","skill_key":"c"})")));
    QVERIFY(m_services.resultUploadAllowed);
    choose(QStringLiteral("剪切板"));
    QVERIFY(m_form->notice().isEmpty());
    QVERIFY(m_globals.webTextSkillKey.isEmpty());
    QVERIFY(m_globals.challengeWinnerName.isEmpty());
    QVERIFY(!m_services.resultUploadAllowed);
    m_form->send();
    QCOMPARE(m_view.sent.value(1), QStringLiteral("剪切板"));
    // A missing fifth string would be null and pass here too; the check of the title above shows
    // that something was sent.
    QCOMPARE(m_view.sent.value(4), QString());
}

void TestSendingForm::unreadableSourcesEmptyTheArticle_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("zdname");
    QTest::newRow("article removed") << QStringLiteral("诗") << QString();
    // init has emptied the collection, and an empty one is not written at the opening, so there is
    // no file to read.
    QTest::newRow("wrong collection missing") << QStringLiteral("错字收集") << QString();
    QTest::newRow("progress text missing") << QStringLiteral("跟打进度") << QStringLiteral("不在");
    // The test does write 文章/诗.txt, and this name would lead to it from the progress folder. It
    // has to count as unreadable although the file exists.
    QTest::newRow("progress name outside its folder") << QStringLiteral("跟打进度") << QStringLiteral("../文章/诗");
}

void TestSendingForm::unreadableSourcesEmptyTheArticle()
{
    QFETCH(QString, row);
    QFETCH(QString, zdname);
    myApp::Zdname = zdname;
    QVERIFY(m_folder->writeFile(QStringLiteral("文章/诗.txt"), "诗里的字"));
    open();
    // Removed after the opening, so the row is still in the list while its file is gone.
    if (row == QStringLiteral("诗"))
        QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("文章/诗.txt"))));
    // The article is full before the row is chosen, so the empty one below is an effect of the
    // choice and not the starting state.
    QCOMPARE(m_globals.formArticle, QStringLiteral("剪切板的文字"));
    choose(row);
    QVERIFY(m_globals.formArticle.isEmpty());
    QVERIFY(m_view.preview.isEmpty());
    QCOMPARE(m_view.total, QStringLiteral("总字数: 0"));
    m_form->send();
    QCOMPARE(m_prompts.log, QStringList { QStringLiteral("error:所发内容为空！") });
}

void TestSendingForm::progressTexts()
{
    // No name yet: the notice says where progress texts come from.
    open();
    choose(QStringLiteral("跟打进度"));
    QVERIFY(m_view.progressMode);
    QCOMPARE(m_prompts.log,
        QStringList { QStringLiteral(
            "notice:请把计划跟打的文章放入软件同目录“跟打进度”文件夹中。在功能菜单中可保存跟打进度！") });
    QVERIFY(m_globals.formArticle.isEmpty());

    // A progress text made on Windows (GB18030), first loaded: its record is made with its length.
    const QString text = repeated(QStringLiteral("春眠不觉晓"), 30);
    QVERIFY(m_folder->writeFile(
        QStringLiteral("跟打进度/春晓.txt"), QTextCodec::codecForName("GB18030")->fromUnicode(text)));
    QVERIFY(m_folder->writeFile(QStringLiteral("跟打进度/夏日.txt"), "夏日"));
    myApp::Zdname = QStringLiteral("春晓");
    // Opened a second time because the files and the name were set after the first opening.
    open();
    // 夏 (U+590F) comes before 春 (U+6625) by code, so the current text 春晓 is at index 1.
    QCOMPARE(m_view.progressItems, QStringList({ QStringLiteral("夏日"), QStringLiteral("春晓") }));
    QCOMPARE(m_view.progressCurrent, 1);
    choose(QStringLiteral("跟打进度"));
    QCOMPARE(m_globals.formArticle, text);
    QCOMPARE(myApp::Zdzs, 150);
    QCOMPARE(m_view.progress, QStringLiteral("跟打进度:0.00%"));
    m_form->send();
    QCOMPARE(m_view.sent.value(1), QStringLiteral("春晓")); // the progress text's name is the title

    // Later the rest is shorter: the share already typed.
    QVERIFY(m_folder->writeFile(QStringLiteral("跟打进度/春晓.txt"), text.right(120).toUtf8()));
    // Going to another text and back makes the form read the shortened file. Zdname follows the
    // choice, so the setting names the text that is loaded.
    m_form->chooseProgress(QStringLiteral("夏日"));
    QCOMPARE(myApp::Zdname, QStringLiteral("夏日"));
    QCOMPARE(m_globals.formArticle, QStringLiteral("夏日"));
    m_form->chooseProgress(QStringLiteral("春晓"));
    QCOMPARE(m_view.progress, QStringLiteral("跟打进度:20.00%"));
    choose(QStringLiteral("剪切板"));
    QVERIFY(!m_view.progressMode);
}

void TestSendingForm::progressTextsFromAnotherWorkingFolder()
{
    // Listed, loaded and recorded in the program's folder, whatever folder it was started in.
    const QString text = repeated(QStringLiteral("春眠不觉晓"), 30);
    QVERIFY(m_folder->writeFile(QStringLiteral("跟打进度/春晓.txt"), text.toUtf8()));
    myApp::Zdname = QStringLiteral("春晓");
    // Made before open and alive to the end of the test, so listing, loading and recording all
    // happen with the other working folder.
    StartedElsewhere elsewhere;
    open();
    QCOMPARE(m_view.progressItems, QStringList { QStringLiteral("春晓") });
    choose(QStringLiteral("跟打进度"));
    QCOMPARE(m_globals.formArticle, text);
    QCOMPARE(myApp::Zdzs, 150);
    // The record is an .ini file beside the text, under the same name. The next check makes sure
    // that no progress folder was made in the working folder.
    QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("跟打进度/春晓.ini"))));
    QVERIFY(!QFileInfo::exists(elsewhere.path() + QStringLiteral("/跟打进度")));
}

void TestSendingForm::collections()
{
    wrongCharCollection = QStringLiteral("错别");
    open();
    // Written at the opening, so the row shows what the typing collected.
    QCOMPARE(m_folder->readFile(QStringLiteral("错字收集.txt")), QByteArray("错别"));
    // init left the slow collection empty, and an empty collection makes no file.
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("慢字收集.txt"))));
    choose(QStringLiteral("错字收集"));
    QCOMPARE(m_globals.formArticle, QStringLiteral("错别"));
    QVERIFY(m_view.editable);
    // The user's edit becomes the collection and its file.
    m_view.preview = QStringLiteral("错别字");
    m_form->previewEdited();
    QCOMPARE(wrongCharCollection, QStringLiteral("错别字"));
    QCOMPARE(m_folder->readFile(QStringLiteral("错字收集.txt")), QByteArray("错别字"));
    // Merely showing a collection that cannot be read does not empty it.
    QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("错字收集.txt"))));
    // Choosing the row reads the file again and now finds none, which leaves the preview empty. If
    // that counted as an edit, it would empty the collection and write the file anew.
    choose(QStringLiteral("错字收集"));
    QCOMPARE(wrongCharCollection, QStringLiteral("错别字"));
    QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("错字收集.txt"))));
}

// The tools work one after another on the same article, each on the result of the one before; the
// character 𠀀 takes two units of a QString and has to come through whole.
void TestSendingForm::textTools()
{
    m_view.clipboard = QStringLiteral(" 春 眠,\n𠀀不觉晓 ");
    open();
    // Copies the article as it is, blanks and line break included; they are removed only by the
    // next step.
    m_form->copy();
    QCOMPARE(m_view.clipboard, QStringLiteral(" 春 眠,\n𠀀不觉晓 "));
    m_form->removeBlanks();
    QCOMPARE(m_globals.formArticle, QStringLiteral("春眠,𠀀不觉晓"));
    m_form->replaceSymbols();
    QCOMPARE(m_globals.formArticle, QStringLiteral("春眠，𠀀不觉晓"));
    // Grows by 3 with each draw, so the shuffle is the same in every run and the check for a
    // changed order cannot fail by chance. The source below holds it by reference and may be used
    // only while this test runs.
    int draw = 0;
    m_form->setShuffleSource([&] { return RandomDraw([&] { return draw += 3; }); });
    m_form->shuffle();
    QStringList before { QStringLiteral("春"), QStringLiteral("眠"), QStringLiteral("，"), QString::fromUcs4(U"𠀀"),
        QStringLiteral("不"), QStringLiteral("觉"), QStringLiteral("晓") };
    QStringList after;
    // Goes by characters and not by QChars: a shuffle that tore 𠀀 apart would leave two halves
    // here and fail the comparison.
    for (int i = 0; i < Characters::count(m_globals.formArticle); ++i)
        after << Characters::mid(m_globals.formArticle, i, 1);
    QVERIFY(after != before);
    // Sorting both lists takes the order out, so the comparison shows that no character was lost
    // or doubled.
    before.sort();
    after.sort();
    QCOMPARE(after, before);
    QCOMPARE(m_view.preview, m_globals.formArticle);
}

void TestSendingForm::challengeMode_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("challenge");
    // Here only the login is wrong, in the next row only the source, so each refusal is seen by
    // itself.
    QTest::newRow("not logged in") << QString() << QStringLiteral("云文一") << QStringLiteral("error:请先登录！")
                                   << QString();
    QTest::newRow("clipboard") << QStringLiteral("t") << QStringLiteral("剪切板")
                               << QStringLiteral("error:请先选择一篇文本进行挑战！") << QString();
    QTest::newRow("a web text") << QStringLiteral("t") << QStringLiteral("云文一") << QString()
                                << QStringLiteral("云文一");
}

void TestSendingForm::challengeMode()
{
    QFETCH(QString, token);
    QFETCH(QString, row);
    QFETCH(QString, said);
    QFETCH(QString, challenge);
    myApp::Token = token;
    open(QStringLiteral("挑战"));
    m_services.listReplies.at(0)(okReply(QStringLiteral(R"(["云文一"])")));
    choose(row);
    // Choosing the row gives the longer title with the points; the opening alone leaves the
    // shorter one that rowsInBothModes expects.
    if (row == QStringLiteral("剪切板"))
        QCOMPARE(m_view.title,
            QStringLiteral("挑战 （请选择一篇文本，点击挑战开始挑战之旅！挑战成功奖励5积分，失败奖励2积分。）"));
    // The content of the web text has not been answered at this point: a challenge needs the title
    // alone.
    m_form->send();
    // The flag has to be 0 after each of the rows, also after those where the challenge is
    // refused.
    QCOMPARE(m_services.challengeFlag, QStringLiteral("0"));
    QCOMPARE(m_prompts.log, said.isEmpty() ? QStringList() : QStringList { said });
    QCOMPARE(m_view.challenge, challenge);
    // A challenge goes to the view through sendChallenge and not as segments.
    QVERIFY(m_view.sent.isEmpty());
}

// View, prompts and services are fakes, and replies are called directly from the tests, so no GUI
// application is needed.
QTEST_GUILESS_MAIN(TestSendingForm)
#include "tst_sendingform.moc"
