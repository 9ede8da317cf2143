#include "app/myapp.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/session.h"
#include "tests/support/testfolder.h"
#include "ui_frmmain.h"
#include "tests/support/windowtest.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>

// The main window's typing session, driven the way an input method and a keyboard do.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void titleAndIntroduction();
    void introductionWithoutShortcuts();
    void commitsColourCountAndEnd();
    void wrongLastCharacterHoldsTheEnd();
    void listenModeDoesNotWaitForTheLastCharacter();
    void pauseIsNotCounted();
    void timedModeEndsAtTheLimit();
    void dayChangeResetsTodaysRecord();
    void pagingTurnsAndCounts();
    void incrementalFormatsMatchTheMarkup();
    void longParagraphCutWhereItsLinesWrap();
    void entryRefusesPastedText();
    void literalTextShownAndTyped_data();
    void literalTextShownAndTyped();
    void clearingTheResultsAsksFirst();

private:
    void commit(const QString &text);
    void setText(const QString &text);
    QString backgroundAt(int position) const;
    QString referenceText() const;

    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<frmMain> m_window;
    qint64 m_now = 0;
    QDateTime m_wall;
};

void TestMainWindow::init()
{
    m_folder = std::make_unique<TestFolder>();
    myApp::ResetConfigToDefaults();
    myApp::Uuid = QStringLiteral("{test}");
    m_now = 1000;
    m_wall = QDateTime(QDate(2026, 5, 1), QTime(10, 0));
    frmMain::monotonicMs = [this]() { return m_now; };
    frmMain::wallClock = [this]() { return m_wall; };
    m_window = std::make_unique<frmMain>();
    m_window->show();
}

void TestMainWindow::cleanup()
{
    m_window.reset();
    m_folder.reset();
}

void TestMainWindow::commit(const QString &text)
{
    commitText(m_window->ui->textEdit2, text);
}

void TestMainWindow::setText(const QString &text)
{
    m_window->resetSlot();
    m_window->setTypingText(text);
}

// What the reference pane shows, without the cuts of its long paragraphs.
QString TestMainWindow::referenceText() const
{
    return m_window->referenceBlocks().withoutCuts(m_window->ui->textEdit->toPlainText());
}

QString TestMainWindow::backgroundAt(int position) const
{
    QTextCursor cursor(m_window->ui->textEdit->document());
    const int at = m_window->referenceBlocks().toDocument(position);
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color().name() : QString();
}

void TestMainWindow::titleAndIntroduction()
{
    QCOMPARE(m_window->windowTitle(), QStringLiteral("星梭跟打器v1.82 "));
    QCOMPARE(textState.currentText,
        QStringLiteral("欢迎使用星梭跟打器，常用快捷键：F1设置 F2发文 F3重打 F4载文 F5换群 CTRL+L乱序 回车暂停。"
                       "如有疑问可点击帮助查看使用教程。"));
    QCOMPARE(textState.textTitle, QStringLiteral("快捷键介绍"));
    // Restoring the saved mode writes nothing.
    QVERIFY(!QFile::exists(QStringLiteral("CONFIG/settings.ini")));
}

void TestMainWindow::introductionWithoutShortcuts()
{
    m_window.reset();
    for (QString *key :
        { &myApp::Kjsz, &myApp::Kjfw, &myApp::Kjcd, &myApp::Kjzd, &myApp::Kjhq, &myApp::Kjlx, &myApp::Kjzt })
        key->clear();
    m_window = std::make_unique<frmMain>();
    QCOMPARE(textState.currentText, QStringLiteral("欢迎使用星梭跟打器，常用快捷键：如有疑问可点击帮助查看使用教程。"));
}

void TestMainWindow::commitsColourCountAndEnd()
{
    setText(QStringLiteral("你好世界"));
    commit(QStringLiteral("你"));
    QCOMPARE(m_window->typedCount, 1);
    QVERIFY(m_window->clockStarted);
    QCOMPARE(backgroundAt(0), QColor(myApp::Rc).name());
    commit(QStringLiteral("坏"));
    QCOMPARE(backgroundAt(1), QColor(myApp::Wc).name());
    QCOMPARE(backgroundAt(2), QString());
    QCOMPARE(m_window->progressLabel->text(), QStringLiteral("进度: 50.00%"));
    QTest::keyClick(m_window->ui->textEdit2, Qt::Key_Backspace);
    commit(QStringLiteral("好世界"));
    QCOMPARE(m_window->typedCount, 4);
    QVERIFY(!m_window->textFinished);
    m_now += 2000;
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
    QVERIFY(m_window->ui->textEdit2->isReadOnly());
    QCOMPARE(m_window->elapsedMsText, QStringLiteral("2000"));
    QCOMPARE(m_window->progressLabel->text(), QStringLiteral("进度: 100.00%"));
}

void TestMainWindow::wrongLastCharacterHoldsTheEnd()
{
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一二四"));
    m_window->updateTimeInfo();
    QVERIFY(!m_window->textFinished);
    QTest::keyClick(m_window->ui->textEdit2, Qt::Key_Backspace);
    commit(QStringLiteral("三"));
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
}

void TestMainWindow::listenModeDoesNotWaitForTheLastCharacter()
{
    m_window->typingMode = 3;
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一二四"));
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
}

void TestMainWindow::pauseIsNotCounted()
{
    setText(QStringLiteral("一二三四"));
    commit(QStringLiteral("一"));
    m_now += 5000;
    m_window->stopSlot();
    QCOMPARE(m_window->ui->lab_Title->text(), QStringLiteral("星梭跟打器[暂停]"));
    m_now += 10000;
    commit(QStringLiteral("二"));
    QCOMPARE(m_window->ui->lab_Title->text(), QStringLiteral("星梭跟打器"));
    m_now += 1500;
    m_window->updateTimeInfo();
    QCOMPARE(m_window->elapsedMsText, QStringLiteral("6500"));
    QCOMPARE(m_window->secondsText, QStringLiteral("06"));
    // A wall clock set back changes nothing of the measured time.
    m_wall = m_wall.addSecs(-3600);
    m_now += 500;
    m_window->updateTimeInfo();
    QCOMPARE(m_window->elapsedMsText, QStringLiteral("7000"));
}

void TestMainWindow::timedModeEndsAtTheLimit()
{
    myApp::Jsms = true;
    myApp::Jsmstime = 300;
    setText(QStringLiteral("一二三四五六"));
    commit(QStringLiteral("一二"));
    m_now += 1000;
    m_window->updateTimeInfo();
    QVERIFY(m_window->ui->lab_Title->text().contains(QStringLiteral("计时模式：剩余 299s")));
    QVERIFY(!m_window->textFinished);
    m_now += 299000;
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
    QCOMPARE(m_window->typedCount, 2);
    // The row keeps the typed count when the next text comes.
    const int row = m_window->resultRow;
    setText(QStringLiteral("下一个"));
    QCOMPARE(m_window->resultsModel->item(row, 3)->text(), QStringLiteral("2"));
    QCOMPARE(m_window->resultRow, row + 1);
}

void TestMainWindow::dayChangeResetsTodaysRecord()
{
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一"));
    // The commit itself adds its character to the day's record; the tick adds nothing.
    myApp::TempJilu = 500;
    m_window->updateTimeInfo();
    QCOMPARE(myApp::TempJilu, 500);
    m_wall = m_wall.addDays(1);
    m_window->updateTimeInfo();
    QCOMPARE(myApp::TempJilu, 0);
    QCOMPARE(myApp::Day2, m_wall.date().toString(Qt::TextDate));
}

void TestMainWindow::pagingTurnsAndCounts()
{
    QString text;
    for (int i = 0; i < 1200; ++i)
        text.append(QChar(0x4E00 + i));
    setText(text);
    QCOMPARE(referenceText(), text.left(510));
    commit(text.left(499));
    QCOMPARE(m_window->pageNumber, 1);
    commit(text.mid(499, 1));
    QCOMPARE(m_window->pageNumber, 2);
    QCOMPARE(referenceText(), text.mid(490, 510));
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), text.mid(490, 10));
    QCOMPARE(m_window->typedCount, 500);
    // More than the page at once: what lies beyond the page is dropped until it turns.
    commit(text.mid(500, 600));
    QCOMPARE(m_window->typedCount, 1000);
    for (int at = 1000; at < 1200; at += 50)
        commit(text.mid(at, 50));
    QCOMPARE(m_window->typedCount, 1200);
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
}

void TestMainWindow::incrementalFormatsMatchTheMarkup()
{
    const QString text = QStringLiteral("春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。");
    setText(text);
    QString typed = QStringLiteral("春眠不绝晓，处处问啼鸟");
    for (int i = 0; i < typed.size(); ++i)
        commit(typed.mid(i, 1));
    // The same page set from the whole markup gives the same characters the same backgrounds.
    for (int i = 0; i < text.size(); ++i) {
        QString expected;
        if (i < typed.size())
            expected = QColor(typed[i] == text[i] ? myApp::Rc : myApp::Wc).name();
        QCOMPARE(backgroundAt(i), expected);
    }
    // Back over the wrong characters: their marks go.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(m_window->ui->textEdit2, Qt::Key_Backspace);
    QCOMPARE(backgroundAt(2), QColor(myApp::Rc).name());
    QCOMPARE(backgroundAt(3), QString());
    // An edit before the end of the entry (a character replaced by selecting it): the pane
    // shows what the whole markup of the new entry shows.
    commit(QStringLiteral("觉晓，"));
    QTextCursor cursor(m_window->ui->textEdit2->document());
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("棉"));
    ReferenceInput in;
    in.page = text;
    in.entry = m_window->ui->textEdit2->toPlainText();
    in.wrongColour = myApp::Wc;
    in.typedColour = myApp::Rc;
    QString shown;
    QVector<CharFormatSpec> formats;
    QVERIFY(parseReferenceHtml(buildReferenceHtml(in), &shown, &formats));
    for (int i = 0; i < text.size(); ++i) {
        const QString expected
            = formats.at(i).background.isEmpty() ? QString() : QColor(formats.at(i).background).name();
        QCOMPARE(backgroundAt(i), expected);
    }
    QCOMPARE(backgroundAt(1), QColor(myApp::Wc).name());
}

void TestMainWindow::longParagraphCutWhereItsLinesWrap()
{
    myApp::Fanye = 100000; // no paging: the whole text is one paragraph
    QString text;
    for (int i = 0; i < 1500; ++i)
        text.append(i % 37 == 36 ? QChar(QLatin1Char('a' + i % 26)) : QChar(0x4E00 + (i * 31) % 3000));
    setText(text);
    QTextDocument *document = m_window->ui->textEdit->document();
    const auto checkCuts = [&]() {
        // Every cut block is one line, so the pane wraps as before; the characters are the text's.
        QVERIFY(document->blockCount() > 5);
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            QCOMPARE(block.layout()->lineCount(), 1);
        QCOMPARE(referenceText(), text);
    };
    checkCuts();
    const QString typed = text.left(300).replace(5, 1, QStringLiteral("错"));
    for (int i = 0; i < typed.size(); ++i)
        commit(typed.mid(i, 1));
    const auto checkFormats = [&]() {
        for (int i = 0; i < 320; ++i) {
            QString expected;
            if (i < typed.size())
                expected = QColor(typed[i] == text[i] ? myApp::Rc : myApp::Wc).name();
            QCOMPARE(backgroundAt(i), expected);
        }
    };
    checkFormats();
    // A narrower pane wraps elsewhere: the cuts follow, the colours stay.
    m_window->ui->textEdit->resize(m_window->ui->textEdit->width() / 2, m_window->ui->textEdit->height());
    QTRY_COMPARE(document->textWidth(), m_window->referenceBlocks().width());
    checkCuts();
    checkFormats();
}

void TestMainWindow::entryRefusesPastedText()
{
    setText(QStringLiteral("一二三"));
    QApplication::clipboard()->setText(QStringLiteral("一二三"));
    m_window->ui->textEdit2->paste();
    QCOMPARE(m_window->ui->textEdit2->toPlainText(), QString());
    QVERIFY(!m_window->ui->textEdit2->acceptDrops());
}

void TestMainWindow::literalTextShownAndTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one") << QStringLiteral("字");
    QTest::newRow("markup") << QStringLiteral("a<b>&amp;</b> & c > d");
    QTest::newRow("tabs and crlf") << QStringLiteral("ab\tc\r\nde f");
    QTest::newRow("outside the basic plane") << QStringLiteral("𠀀一𠀁二");
    QTest::newRow("mixed") << QStringLiteral("Hello 世界, ok.");
    QString longText;
    const QString piece = QStringLiteral("春眠不觉晓a&b<c>d𠀀，");
    while (longText.size() < 100000)
        longText += piece;
    QTest::newRow("100,000 characters") << longText;
}

void TestMainWindow::literalTextShownAndTyped()
{
    QFETCH(QString, text);
    myApp::Quchu = false;
    myApp::Tihuan = false;
    setText(text);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QCOMPARE(m_window->textLength, shown.size());
    QCOMPARE(referenceText(), shown.left(referenceText().size()));
    QCOMPARE(referenceText().size() + m_window->referenceBlocks().breakCount(),
        m_window->ui->textEdit->document()->characterCount() - 1);
    if (text.isEmpty())
        return;
    // Typed in commits of a few characters, as an input method sends words, never splitting a
    // character in two.
    for (int at = 0; at < shown.size();) {
        int size = qMin(8, shown.size() - at);
        if (shown.at(at + size - 1).isHighSurrogate())
            ++size;
        commit(shown.mid(at, size));
        at += size;
    }
    QCOMPARE(m_window->typedCount, shown.size());
    m_window->updateTimeInfo();
    QVERIFY(m_window->textFinished);
}

void TestMainWindow::clearingTheResultsAsksFirst()
{
    for (int row = 0; row < 3; ++row)
        m_window->resultsModel->setItem(row, 0, new QStandardItem(QStringLiteral("100.00")));
    m_window->resultRow = 3;
    // Answers the question box that qkSlot shows with the named button.
    const auto answer = [](const char *buttonName) {
        QTimer::singleShot(0, [buttonName]() {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            auto *button = box->findChild<QPushButton *>(QLatin1String(buttonName));
            QVERIFY(button);
            button->click();
        });
    };
    answer("btnCancel");
    m_window->qkSlot();
    QCOMPARE(m_window->resultsModel->rowCount(), 3);
    QCOMPARE(m_window->resultRow, 3);
    answer("btnOk");
    m_window->qkSlot();
    // The reset blanks the row the next result fills: row 0.
    QVERIFY(m_window->resultsModel->rowCount() <= 1);
    QCOMPARE(m_window->resultsModel->index(0, 0).data().toString(), QString());
    QCOMPARE(m_window->resultRow, 0);
}

XS_WINDOW_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
