// Text sources, the collections of wrong and slow characters, code hints and phrase tags.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/core/collections.h"
#include "mainwindow/core/textsources.h"

#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

// A clipboard without text gives an empty string. With keepTextWhenEmpty set, loadTypingText()
// then keeps the current text and refreshes just the labels.
void frmMain::getClipboard()
{
    TextLoad load;
    load.title = QStringLiteral("剪切板");
    load.content = QApplication::clipboard()->text();
    load.keepTextWhenEmpty = true;
    loadTypingText(load);
}

void frmMain::qcSlot()
{
    // The text is replaced before it is set, so it counts as the same text: its origin,
    // challenge mark and retype count stay.
    m_session.text.currentText = withoutWhiteSpace(m_session.text.currentText);
    setTypingText(m_session.text.currentText);
    resetSlot();
}

namespace
{

// The mark is set after loadText(), so the load cannot undo it. slotDelay() reads it at the end of
// the text to set resultUploadAllowed and wholeTextSent.
void loadBuiltinList(frmMain *window, BuiltinList list)
{
    window->loadText(1, builtinListTitle(list), builtinListText(list));
    window->session().text.systemText = true;
}

} // namespace

void frmMain::qwSlot()
{
    loadBuiltinList(this, BuiltinList::First500);
}

void frmMain::zwSlot()
{
    loadBuiltinList(this, BuiltinList::Middle500);
}

void frmMain::hwSlot()
{
    loadBuiltinList(this, BuiltinList::Last500);
}

void frmMain::ywSlot()
{
    loadBuiltinList(this, BuiltinList::First1500);
}

void frmMain::menu1ActionClick(QAction *action)
{
    // An article entry carries its file's real name: its text may differ ("A.TXT" shows as
    // "A", an "&" is doubled).
    const LoadedText article = loadArticleFile(action->data().toString());
    // Unlike openSlot(), a failed read here still starts the typing over; no new text is loaded.
    if (!article.ok) {
        resetSlot();
        return;
    }
    TextLoad load;
    load.title = article.title;
    load.content = article.content;
    loadTypingText(load);
}

void frmMain::openSlot()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开"), QDir::currentPath(), QStringLiteral("File (*.txt *.txty *.*)"));
    // The path is empty when the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Set before the read, so it holds the chosen path even if that file cannot be read.
    lastOpenedFile = path;
    // Read first: a file that cannot be read leaves the text being typed and its pane alone.
    const LoadedText file = loadTextFile(path);
    if (!file.ok) {
        QMessageBox::warning(this, QStringLiteral("ERROR"), QStringLiteral("Can't open this file"), QMessageBox::Yes);
        return;
    }
    TextLoad load;
    load.title = file.title;
    load.content = file.content;
    loadTypingText(load);
}

// Recounts the shown page from the whole entry. The wrong characters of pages already turned come
// in through turnedPagesWrongCount, and the results are assigned, not added, so calling this
// repeatedly for the same entry does not pile up counts.
void frmMain::handleWrongWord()
{
    TypingSession &s = m_session;
    const PageWrong wrong = countPageWrong(m_reference->page(), ui->textEdit2->toPlainText(), s.textLength,
        myApp::Fanye, myApp::Yulanq, s.progress.turnedPagesWrongCount);
    s.pageWrongChars = wrong.pageWrongChars;
    s.progress.pageWrongCount = wrong.pageWrongCount;
    s.progress.wrongCount = wrong.wrongCount;
}

void frmMain::countWrongCharacters()
{
    m_session.countWrongCharacters(myApp::Jsms, myApp::Jsmstime);
    setResultCell(WrongColumn, QString::number(m_session.progress.wrongCount));
}

void frmMain::loadCodeTable()
{
    m_session.codeTableLoader.load(QStringLiteral("编码文件"), myApp::BianMa);
}

// Shows the hint in the window title, or leaves the title alone for a competition text, in free
// mode, with hints off or with no page shown.
void frmMain::showCodeHint()
{
    TypingSession &s = m_session;
    if (s.isCompetitionText() || !myApp::BianMa2 || s.typingMode == FreeMode)
        return;
    if (m_reference->page().isEmpty())
        return;
    s.codeTableLoader.noteAskedWhileLoading();
    const QString hint = s.codeTable.hintFor(m_reference->page(), ui->textEdit2->toPlainText(), myApp::Bmcolor);
    updateWindowTitle(QStringLiteral("编码提示: ") + hint + s.extraHintText);
    // The extra text belongs to one showing: colourHintsInText() hands it to colourPhrases(), this
    // method appends it to the title, and it is emptied so that the next hint does not repeat it.
    s.extraHintText.clear();
}

// Gives the markup back unchanged unless phrase colouring is active, so callers can pass their
// html through in either case.
QString frmMain::colourHintsInText(const QString &html, bool first)
{
    if (!m_session.phraseColouringActive())
        return html;
    PhraseColourOptions options;
    options.colourOne = myApp::Bjone;
    options.colourTwo = myApp::Bjtwo;
    options.codeHint = myApp::BianMa2 && m_session.typingMode != FreeMode;
    options.hintColour = myApp::Bmcolor;
    return colourPhrases(html, first, &m_session.phraseTagging, options, &m_session.extraHintText);
}

// Lays the phrase colours over the page that showPage() has already put up; without tags that
// plain page stays. A page "a<b" becomes "a", marker, "b" inside the span, is coloured, and ends
// as "a&lt;b".
void frmMain::taggedPhrase()
{
    if (!myApp::Czbj)
        return;
    const QString page = m_reference->page();
    TypingSession &s = m_session;
    s.phraseTagging = s.codeTable.tagPhrases(s.text.currentText, page);
    if (s.phraseTagging.phraseTags.isEmpty())
        return;
    // "&" and "<" wait behind the text's markers until the markup is built.
    const QString &ampersandMarker = s.ampersandMarker;
    const QString &lessThanMarker = s.lessThanMarker;
    QString text = page;
    // The tags were worked out on the plain page. Escaping now would turn the single "<" into four
    // characters and shift what follows, while a raw "<" would mix with the span's own markup.
    text.replace(QLatin1Char('&'), ampersandMarker);
    text.replace(QLatin1Char('<'), lessThanMarker);
    QString html = colourHintsInText(
        QStringLiteral("<span style='white-space:pre-wrap;'>") + text + QStringLiteral("</span>"), true);
    // An empty search string matches at every position, so without this test the entity would be
    // inserted throughout the html.
    if (!ampersandMarker.isEmpty())
        html.replace(ampersandMarker, QStringLiteral("&amp;"));
    if (!lessThanMarker.isEmpty())
        html.replace(lessThanMarker, QStringLiteral("&lt;"));
    m_reference->applyMarkup(html);
}

// The button is off during the work, so a click handled in the wait cannot start a second run. The
// text is read after the wait, so one loaded meanwhile is the one measured. In free mode or
// without a text the old caption stays.
void frmMain::mcSlot()
{
    ui->theoreticalCodeLengthBtn->setEnabled(false);
    waitProcessingEvents(100); // lets the disabled button repaint
    const TypingSession &s = m_session;
    if (s.typingMode != FreeMode && !s.text.currentText.isEmpty()) {
        ui->theoreticalCodeLengthBtn->setText(
            QStringLiteral("理论码长:") + s.codeTable.theoreticalCodeLength(s.text.currentText));
    }
    ui->theoreticalCodeLengthBtn->setEnabled(true);
}

void frmMain::on_theoreticalCodeLengthBtn_clicked()
{
    mcSlot();
}

// Runs from the timer in setTypingText(), 200 ms after a text is set, and measures whichever text
// is current by then.
void frmMain::autotd()
{
    if (myApp::Zdcm)
        mcSlot();
}
