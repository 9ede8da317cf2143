#include "app/core/myapp.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/core/collections.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/windowtest.h"
#include "ui_frmmain.h"

#include <QtCore/QDir>
#include <QtCore/QSet>
#include <QtCore/QSettings>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QTextCursor>
#include <QtGui/QWindow>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>

#include <memory>

// The main window's typing session, driven the way an input method and a keyboard do.
class TestMainWindow : public MainWindowTest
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
    void tickChangesOnlyTheCellsThatChanged();
    void dayChangeResetsTodaysRecord();
    void pagingTurnsAndCounts();
    void incrementalFormatsMatchTheMarkup();
    void longParagraphCutWhereItsLinesWrap();
    void cutParagraphLooksAsTheParagraph_data();
    void cutParagraphLooksAsTheParagraph();
    void entryRefusesPastedText();
    void literalTextShownAndTyped_data();
    void literalTextShownAndTyped();
    void clearingTheResultsAsksFirst();
    void failedWritesAreLogged_data();
    void failedWritesAreLogged();

private:
    QString backgroundAt(int position) const;
    QString referenceText() const;
};

void TestMainWindow::init()
{
    makeWindow();
}

void TestMainWindow::cleanup()
{
    dropWindow();
}

// What the reference pane shows, without the cuts of its long paragraphs.
QString TestMainWindow::referenceText() const
{
    return window().referenceBlocks().withoutCuts(referencePane()->toPlainText());
}

QString TestMainWindow::backgroundAt(int position) const
{
    QTextCursor cursor(referencePane()->document());
    const int at = window().referenceBlocks().toDocument(position);
    cursor.setPosition(at);
    cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    return format.hasProperty(QTextFormat::BackgroundBrush) ? format.background().color().name() : QString();
}

void TestMainWindow::titleAndIntroduction()
{
    QCOMPARE(window().windowTitle(), QStringLiteral("星梭跟打器v1.82 "));
    QCOMPARE(session().text.currentText,
        QStringLiteral("欢迎使用星梭跟打器，常用快捷键：F1设置 F2发文 F3重打 F4载文 F5换群 CTRL+L乱序 回车暂停。"
                       "如有疑问可点击帮助查看使用教程。"));
    QCOMPARE(session().text.textTitle, QStringLiteral("快捷键介绍"));
    // Restoring the saved mode writes nothing.
    QVERIFY(!QFile::exists(QStringLiteral("CONFIG/settings.ini")));
}

void TestMainWindow::introductionWithoutShortcuts()
{
    for (QString *key :
        { &myApp::Kjsz, &myApp::Kjfw, &myApp::Kjcd, &myApp::Kjzd, &myApp::Kjhq, &myApp::Kjlx, &myApp::Kjzt })
        key->clear();
    m_fixture->recreate();
    QCOMPARE(
        session().text.currentText, QStringLiteral("欢迎使用星梭跟打器，常用快捷键：如有疑问可点击帮助查看使用教程。"));
}

void TestMainWindow::commitsColourCountAndEnd()
{
    setText(QStringLiteral("你好世界"));
    commit(QStringLiteral("你"));
    QCOMPARE(progress().typedCount, 1);
    QVERIFY(progress().clockStarted);
    QCOMPARE(backgroundAt(0), QColor(myApp::Rc).name());
    commit(QStringLiteral("坏"));
    QCOMPARE(backgroundAt(1), QColor(myApp::Wc).name());
    QCOMPARE(backgroundAt(2), QString());
    QCOMPARE(window().progressLabel->text(), QStringLiteral("进度: 50.00%"));
    QTest::keyClick(entryPane(), Qt::Key_Backspace);
    commit(QStringLiteral("好世界"));
    QCOMPARE(progress().typedCount, 4);
    QVERIFY(!progress().textFinished);
    m_fixture->now += 2000;
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
    QVERIFY(entryPane()->isReadOnly());
    QCOMPARE(progress().elapsedMsText, QStringLiteral("2000"));
    QCOMPARE(window().progressLabel->text(), QStringLiteral("进度: 100.00%"));
}

void TestMainWindow::wrongLastCharacterHoldsTheEnd()
{
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一二四"));
    window().updateTimeInfo();
    QVERIFY(!progress().textFinished);
    QTest::keyClick(entryPane(), Qt::Key_Backspace);
    commit(QStringLiteral("三"));
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
}

void TestMainWindow::listenModeDoesNotWaitForTheLastCharacter()
{
    session().typingMode = VoiceMode;
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一二四"));
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
}

void TestMainWindow::pauseIsNotCounted()
{
    setText(QStringLiteral("一二三四"));
    commit(QStringLiteral("一"));
    m_fixture->now += 5000;
    window().stopSlot();
    QCOMPARE(window().ui->lab_Title->text(), QStringLiteral("星梭跟打器[暂停]"));
    m_fixture->now += 10000;
    commit(QStringLiteral("二"));
    QCOMPARE(window().ui->lab_Title->text(), QStringLiteral("星梭跟打器"));
    m_fixture->now += 1500;
    window().updateTimeInfo();
    QCOMPARE(progress().elapsedMsText, QStringLiteral("6500"));
    QCOMPARE(progress().secondsText, QStringLiteral("06"));
    // A wall clock set back changes nothing of the measured time.
    m_fixture->wall = m_fixture->wall.addSecs(-3600);
    m_fixture->now += 500;
    window().updateTimeInfo();
    QCOMPARE(progress().elapsedMsText, QStringLiteral("7000"));
}

void TestMainWindow::timedModeEndsAtTheLimit()
{
    myApp::Jsms = true;
    myApp::Jsmstime = 300;
    setText(QStringLiteral("一二三四五六"));
    commit(QStringLiteral("一二"));
    m_fixture->now += 1000;
    window().updateTimeInfo();
    QVERIFY(window().ui->lab_Title->text().contains(QStringLiteral("计时模式：剩余 299s")));
    QVERIFY(!progress().textFinished);
    m_fixture->now += 299000;
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
    QCOMPARE(progress().typedCount, 2);
    // The row keeps the typed count when the next text comes.
    const int row = window().resultRow;
    setText(QStringLiteral("下一个"));
    QCOMPARE(window().resultsModel->item(row, 3)->text(), QStringLiteral("2"));
    QCOMPARE(window().resultRow, row + 1);
}

void TestMainWindow::tickChangesOnlyTheCellsThatChanged()
{
    myApp::ShiShi = true;
    myApp::BianSe = true;
    setText(QStringLiteral("一二三四五六"));
    commit(QStringLiteral("一二"));
    m_fixture->now += 1000;
    window().updateTimeInfo();
    const int row = window().resultRow;
    QStandardItemModel *model = window().resultsModel;
    QVector<QStandardItem *> before;
    QStringList texts;
    for (int column = 0; column < ResultColumnCount; ++column) {
        before << model->item(row, column);
        texts << model->item(row, column)->text();
    }
    // A colour that no colouring of the row sets or clears.
    before.at(TimeColumn)->setForeground(Qt::red);
    QSignalSpy changed(model, &QStandardItemModel::dataChanged);
    QSignalSpy layout(model, &QStandardItemModel::layoutChanged);
    QSignalSpy headerData(model, &QStandardItemModel::headerDataChanged);
    QSignalSpy resized(window().resultsTable->horizontalHeader(), &QHeaderView::sectionResized);
    m_fixture->now += 163;
    window().updateTimeInfo();
    // The time moved: its cell reads as a fresh one would (centred, no colour).
    QCOMPARE(model->item(row, TimeColumn)->text(), QStringLiteral("00:01.163"));
    QCOMPARE(model->item(row, TimeColumn)->textAlignment(), Qt::AlignCenter);
    QVERIFY(!model->item(row, TimeColumn)->data(Qt::ForegroundRole).isValid());
    QCOMPARE(model->item(row, CharCountColumn)->text(), QStringLiteral("2"));
    // Each cell changes where it is; only the cells whose text moved say so, one cell at a
    // time, and nothing of the table's layout or header changes (each of those repaints the
    // whole table).
    QSet<int> moved, announced;
    for (int column = 0; column < ResultColumnCount; ++column) {
        QCOMPARE(model->item(row, column), before.at(column));
        if (model->item(row, column)->text() != texts.at(column))
            moved << column;
    }
    QVERIFY(moved.contains(TimeColumn));
    QVERIFY(!moved.contains(CharCountColumn));
    for (const QList<QVariant> &change : qAsConst(changed)) {
        const QModelIndex first = change.at(0).toModelIndex();
        QCOMPARE(change.at(1).toModelIndex(), first);
        QCOMPARE(first.row(), row);
        announced << first.column();
    }
    QCOMPARE(announced, moved);
    QCOMPARE(layout.count(), 0);
    QCOMPARE(headerData.count(), 0);
    QCOMPARE(resized.count(), 0);
    // Coloured cells too: a tick with nothing new changes nothing of the row, and the colour
    // follows the figures as on a fresh cell (none without the colouring).
    changed.clear();
    window().updateTimeInfo();
    QCOMPARE(changed.count(), 0);
    QVERIFY(model->item(row, CodeLengthColumn)->data(Qt::ForegroundRole).isValid());
    myApp::BianSe = false;
    window().updateTimeInfo();
    QVERIFY(!model->item(row, CodeLengthColumn)->data(Qt::ForegroundRole).isValid());
    // Without the live row, a tick empties it once and leaves the empty cells alone.
    myApp::ShiShi = false;
    window().updateTimeInfo();
    QCOMPARE(model->item(row, CharCountColumn)->text(), QString());
    QVERIFY(!model->item(row, CharCountColumn)->data(Qt::TextAlignmentRole).isValid());
    const QStandardItem *empty = model->item(row, CharCountColumn);
    m_fixture->now += 163;
    window().updateTimeInfo();
    QCOMPARE(model->item(row, CharCountColumn), empty);
}

void TestMainWindow::dayChangeResetsTodaysRecord()
{
    setText(QStringLiteral("一二三"));
    commit(QStringLiteral("一"));
    // The commit itself adds its character to the day's record; the tick adds nothing.
    myApp::TempJilu = 500;
    window().updateTimeInfo();
    QCOMPARE(myApp::TempJilu, 500);
    m_fixture->wall = m_fixture->wall.addDays(1);
    window().updateTimeInfo();
    QCOMPARE(myApp::TempJilu, 0);
    QCOMPARE(myApp::Day2, m_fixture->wall.date().toString(Qt::TextDate));
}

void TestMainWindow::pagingTurnsAndCounts()
{
    QString text;
    for (int i = 0; i < 1200; ++i)
        text.append(QChar(0x4E00 + i));
    setText(text);
    QCOMPARE(referenceText(), text.left(510));
    commit(text.left(499));
    QCOMPARE(progress().pageNumber, 1);
    commit(text.mid(499, 1));
    QCOMPARE(progress().pageNumber, 2);
    QCOMPARE(referenceText(), text.mid(490, 510));
    QCOMPARE(entryPane()->toPlainText(), text.mid(490, 10));
    QCOMPARE(progress().typedCount, 500);
    // More than the page at once: what lies beyond the page is dropped until it turns.
    commit(text.mid(500, 600));
    QCOMPARE(progress().typedCount, 1000);
    for (int at = 1000; at < 1200; at += 50)
        commit(text.mid(at, 50));
    QCOMPARE(progress().typedCount, 1200);
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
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
        QTest::keyClick(entryPane(), Qt::Key_Backspace);
    QCOMPARE(backgroundAt(2), QColor(myApp::Rc).name());
    QCOMPARE(backgroundAt(3), QString());
    // An edit before the end of the entry (a character replaced by selecting it): the pane
    // shows what the whole markup of the new entry shows.
    commit(QStringLiteral("觉晓，"));
    QTextCursor cursor(entryPane()->document());
    cursor.setPosition(1);
    cursor.setPosition(2, QTextCursor::KeepAnchor);
    cursor.insertText(QStringLiteral("棉"));
    ReferenceInput in;
    in.page = text;
    in.entry = entryPane()->toPlainText();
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
    QTextDocument *document = referencePane()->document();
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
    // A narrower or wider window wraps elsewhere: the cuts follow, the colours stay.
    for (const int width : { 600, 900 }) {
        const qreal before = window().referenceBlocks().width();
        window().resize(width, window().height());
        QTRY_VERIFY(document->textWidth() != before);
        QTRY_COMPARE(window().referenceBlocks().width(), document->textWidth());
        checkCuts();
        checkFormats();
    }
}

namespace
{

// The document drawn on white at its own width, as the pane draws it.
QImage drawn(QTextDocument *document)
{
    QImage image(QSizeF(document->textWidth(), document->size().height()).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document->drawContents(&painter);
    return image;
}

// The pane's document as one paragraph again, its cuts joined and their margins gone. The
// spaces that end a wrapped line get a red background, which the paragraph must not draw.
QImage drawnUncut(QTextDocument *document)
{
    std::unique_ptr<QTextDocument> uncut(document->clone());
    uncut->setTextWidth(document->textWidth());
    QTextCursor cursor(uncut.get());
    QTextCharFormat red;
    red.setBackground(Qt::red);
    for (QTextBlock block = uncut->begin(); block.next().isValid(); block = block.next()) {
        const int end = block.position() + block.length() - 1;
        int start = end;
        while (start > block.position() && uncut->characterAt(start - 1).isSpace())
            --start;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(red);
    }
    while (uncut->blockCount() > 1) {
        cursor.setPosition(uncut->begin().length() - 1);
        cursor.deleteChar();
    }
    cursor.select(QTextCursor::Document);
    cursor.setBlockFormat(QTextBlockFormat());
    return drawn(uncut.get());
}

} // namespace

void TestMainWindow::cutParagraphLooksAsTheParagraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");
    QTest::newRow("start text of a few lines") << frmMain::shortcutIntroduction() << 60;
    QString spaced;
    for (int i = 0; spaced.size() < 700; ++i)
        spaced += QString(QChar(0x4E00 + (i * 31) % 3000)) + (i % 6 == 5 ? QStringLiteral(" ") : QString());
    QTest::newRow("page with spaces where lines wrap") << spaced << 120;
}

// Every paragraph of the reference pane is cut into its lines (so a key lays out and paints
// one line): the pane must look exactly as the paragraph did, while it is typed.
void TestMainWindow::cutParagraphLooksAsTheParagraph()
{
    QFETCH(QString, text);
    QFETCH(int, typed);
    setText(text);
    QTextDocument *document = referencePane()->document();
    QVERIFY(document->blockCount() > 2);
    QWidget *viewport = referencePane()->viewport();
    for (int i = 0; i < typed; ++i) {
        commit(i == 7 ? QStringLiteral("错") : text.mid(i, 1));
        QApplication::processEvents();
        if (i % 10 != 9)
            continue;
        QCOMPARE(drawn(document), drawnUncut(document));
        // What the window shows after the key's repaint is what a whole repaint draws.
        const QRect shown(viewport->mapTo(&window(), QPoint()), viewport->size());
        const QImage onScreen = QGuiApplication::primaryScreen()
                                    ->grabWindow(window().windowHandle()->winId())
                                    .toImage()
                                    .copy(shown)
                                    .convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, viewport->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

void TestMainWindow::entryRefusesPastedText()
{
    setText(QStringLiteral("一二三"));
    QApplication::clipboard()->setText(QStringLiteral("一二三"));
    entryPane()->paste();
    QCOMPARE(entryPane()->toPlainText(), QString());
    QVERIFY(!entryPane()->acceptDrops());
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
    QCOMPARE(session().textLength, shown.size());
    QCOMPARE(referenceText(), shown.left(referenceText().size()));
    QCOMPARE(referenceText().size() + window().referenceBlocks().breakCount(),
        referencePane()->document()->characterCount() - 1);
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
    QCOMPARE(progress().typedCount, shown.size());
    window().updateTimeInfo();
    QVERIFY(progress().textFinished);
}

void TestMainWindow::clearingTheResultsAsksFirst()
{
    for (int row = 0; row < 3; ++row)
        window().resultsModel->setItem(row, 0, new QStandardItem(QStringLiteral("100.00")));
    window().resultRow = 3;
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
    window().qkSlot();
    QCOMPARE(window().resultsModel->rowCount(), 3);
    QCOMPARE(window().resultRow, 3);
    answer("btnOk");
    window().qkSlot();
    // The reset blanks the row the next result fills: row 0.
    QVERIFY(window().resultsModel->rowCount() <= 1);
    QCOMPARE(window().resultsModel->index(0, 0).data().toString(), QString());
    QCOMPARE(window().resultRow, 0);
}

void TestMainWindow::failedWritesAreLogged_data()
{
    // A folder where the file belongs makes its write fail.
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<int>("trigger");
    QTest::addColumn<QString>("message");
    QTest::newRow("settings after a resize")
        << QStringLiteral("CONFIG/settings.ini") << 0 << QStringLiteral("设置写入失败");
    QTest::newRow("records at the end of a text") << QString() << 1 << QStringLiteral("统计记录写入失败");
    QTest::newRow("collections at closing")
        << QStringLiteral("错字收集.txt") << 2 << QStringLiteral("错字与慢字收集写入失败");
}

void TestMainWindow::failedWritesAreLogged()
{
    QFETCH(QString, blocked);
    QFETCH(int, trigger);
    QFETCH(QString, message);
    const QString records
        = QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("XS Helper"), QStringLiteral("XS"))
              .fileName();
    const QString path = blocked.isEmpty() ? records : m_fixture->folder().filePath(blocked);
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    QTest::ignoreMessage(QtWarningMsg, qPrintable(message));
    switch (trigger) {
    case 0:
        window().resize(window().width() - 40, window().height() - 30);
        QTest::qWait(50);
        break;
    case 1:
        setText(QStringLiteral("一"));
        commit(QStringLiteral("一"));
        m_fixture->now += 1000;
        window().updateTimeInfo();
        QVERIFY(progress().textFinished);
        break;
    default:
        wrongCharCollection = QStringLiteral("错");
        window().close();
        wrongCharCollection.clear();
        break;
    }
    QVERIFY(QDir(path).removeRecursively());
}

XS_WINDOW_TEST_MAIN(TestMainWindow)

#include "tst_mainwindow.moc"
