// Text sources, the collections of wrong and slow characters, code hints and phrase tags.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/helpers.h"
#include "app/myapp.h"
#include "mainwindow/session.h"
#include "mainwindow/textsources.h"

#include <QtCore/QDir>
#include <QtGui/QClipboard>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

void frmMain::getClipboard()
{
    resetSlot();
    segmentLabel = QStringLiteral("第1段");
    textState.textTitle = QStringLiteral("剪切板");
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        setTypingText(text);
    else
        refreshTextInfoLabels(); // the old text stays, under the new title
    sendingStopped = true;
}

void frmMain::qcSlot()
{
    // The text is replaced before it is set, so it counts as the same text: its origin,
    // challenge mark and retype count stay.
    textState.currentText = withoutWhiteSpace(textState.currentText);
    setTypingText(textState.currentText);
    resetSlot();
}

namespace
{

void loadBuiltinList(frmMain *window, BuiltinList list)
{
    window->loadText(1, builtinListTitle(list), builtinListText(list));
    textState.systemText = true;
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
    resetSlot();
    const LoadedText article = loadArticle(action->text());
    if (!article.ok)
        return;
    remainingText = article.content;
    segmentLabel = QStringLiteral("第1段");
    textState.textTitle = article.title;
    setTypingText(article.content);
    sendingStopped = true;
}

void frmMain::openSlot()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开"), QDir::currentPath(), QStringLiteral("File (*.txt *.txty *.*)"));
    if (path.isEmpty())
        return;
    if (!openTextFile(path))
        QMessageBox::warning(this, QStringLiteral("ERROR"), QStringLiteral("Can't open this file"), QMessageBox::Yes);
}

bool frmMain::openTextFile(const QString &path)
{
    lastOpenedFile = path;
    // Read first: a file that cannot be read leaves the text being typed and its pane alone.
    const LoadedText file = loadTextFile(path);
    if (!file.ok)
        return false;
    ui->textEdit->clear();
    segmentLabel = QStringLiteral("第1段");
    textState.textTitle = file.title;
    resetSlot();
    setTypingText(file.content);
    sendingStopped = true;
    return true;
}

void frmMain::loadWrongCharCollection()
{
    ::loadWrongCharCollection();
}

void frmMain::loadSlowCharCollection()
{
    ::loadSlowCharCollection();
}

bool frmMain::saveCollections()
{
    return saveCharCollections();
}

void frmMain::runCollectionChecks(const QString &reference, const QString &entry)
{
    if (myApp::CuoZiSj)
        wrongCharCheck.check(reference, entry, textState.textTitle, &wrongCharCollection);
    if (myApp::ManZiSj) {
        // Nothing typed and no clock: the first change after a new text or a retype (the
        // per-text reset clears both). The pause before it says nothing about its characters.
        if (typedCount == 0 && !clockStarted)
            slowCharCheck.startText();
        slowCharCheck.check(
            reference, entry, lastEventText, textState.textTitle, myApp::Limitmz, monotonicMs(), &slowCharCollection);
    }
}

void frmMain::handleWrongWord()
{
    const PageWrong wrong = countPageWrong(
        m_referencePage, ui->textEdit2->toPlainText(), textLength, myApp::Fanye, myApp::Yulanq, turnedPagesWrongCount);
    pageWrongChars = wrong.pageWrongChars;
    pageWrongCount = wrong.pageWrongCount;
    wrongCount = wrong.wrongCount;
}

void frmMain::countWrongCharacters()
{
    const WrongCharacters wrong = ::countWrongCharacters(
        textState.currentText, typedText, myApp::Jsms, elapsedMsText.toLongLong(), myApp::Jsmstime);
    wrongExpectedChars = wrong.expected;
    wrongTypedChars = wrong.typed;
    wrongCount = wrong.count;
    auto *item = new QStandardItem(QString::number(wrongCount));
    item->setTextAlignment(Qt::AlignCenter);
    resultsModel->setItem(resultRow, 14, item);
}

void frmMain::loadCodeTable()
{
    codeTable.load(QStringLiteral("编码文件/") + myApp::BianMa);
}

void frmMain::showCodeHint()
{
    if (isCompetitionText() || !myApp::BianMa2 || typingMode == FreeMode)
        return;
    if (m_referencePage.isEmpty())
        return;
    const QString hint = codeTable.hintFor(m_referencePage, ui->textEdit2->toPlainText(), myApp::Bmcolor);
    updateWindowTitle(QStringLiteral("编码提示: ") + hint + extraHintText);
    extraHintText.clear();
}

bool frmMain::phraseColouringActive() const
{
    return !isCompetitionText() && myApp::Czbj && !phraseTagging.phraseTags.isEmpty();
}

QString frmMain::colourHintsInText(const QString &html, bool first)
{
    if (!phraseColouringActive())
        return html;
    PhraseColourOptions options;
    options.colourOne = myApp::Bjone;
    options.colourTwo = myApp::Bjtwo;
    options.codeHint = myApp::BianMa2 && typingMode != FreeMode;
    options.hintColour = myApp::Bmcolor;
    return colourPhrases(html, first, &phraseTagging, options, &extraHintText);
}

void frmMain::taggedPhrase()
{
    if (!myApp::Czbj)
        return;
    const QString page = m_referencePage;
    phraseTagging = codeTable.tagPhrases(textState.currentText, page);
    if (phraseTagging.phraseTags.isEmpty())
        return;
    // "&" and "<" wait behind the text's markers until the markup is built.
    QString text = page;
    text.replace(QLatin1Char('&'), ampersandMarker);
    text.replace(QLatin1Char('<'), lessThanMarker);
    QString html = colourHintsInText(
        QStringLiteral("<span style='white-space:pre-wrap;'>") + text + QStringLiteral("</span>"), true);
    if (!ampersandMarker.isEmpty())
        html.replace(ampersandMarker, QStringLiteral("&amp;"));
    if (!lessThanMarker.isEmpty())
        html.replace(lessThanMarker, QStringLiteral("&lt;"));
    applyReferenceFormats(html);
}

void frmMain::measureTheoreticalCodeLength()
{
    ui->theoreticalCodeLengthBtn->setEnabled(false);
    waitProcessingEvents(100); // lets the disabled button repaint
    if (typingMode != FreeMode && !textState.currentText.isEmpty()) {
        ui->theoreticalCodeLengthBtn->setText(
            QStringLiteral("理论码长:") + codeTable.theoreticalCodeLength(textState.currentText));
    }
    ui->theoreticalCodeLengthBtn->setEnabled(true);
}

void frmMain::on_theoreticalCodeLengthBtn_clicked()
{
    measureTheoreticalCodeLength();
}

void frmMain::mcSlot()
{
    measureTheoreticalCodeLength();
}

void frmMain::autotd()
{
    if (myApp::Zdcm)
        measureTheoreticalCodeLength();
}
