// Following the entry: typed count, paging and colouring of the reference pane.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/myapp.h"
#include "mainwindow/session.h"

#include <QtCore/QEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace
{

QTextCharFormat toCharFormat(const CharFormatSpec &spec)
{
    QTextCharFormat format;
    if (!spec.background.isEmpty())
        format.setBackground(QColor(spec.background));
    if (!spec.foreground.isEmpty())
        format.setForeground(QColor(spec.foreground));
    if (spec.underline) {
        format.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        format.setUnderlineColor(Qt::red);
    }
    return format;
}

// Paragraphs of a few lines lay out fast enough as they are.
constexpr int longReferenceBlock = 200;

// Applies runs of formats of the page to the pane's document, whose long paragraphs may be cut.
void applyFormatRuns(QTextDocument *document, const ReferenceBlocks &blocks, const QVector<FormatRun> &runs)
{
    if (runs.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const FormatRun &run : runs) {
        cursor.setPosition(blocks.toDocument(run.start));
        cursor.setPosition(blocks.toDocument(run.start + run.length - 1) + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(toCharFormat(run.format));
    }
    cursor.endEditBlock();
}

// The leading number of a results cell such as "85.00/100.00".
double leadingNumber(const QStandardItem *item)
{
    if (!item)
        return 0;
    return item->text().section(QLatin1Char('/'), 0, 0).toDouble();
}

} // namespace

void frmMain::startSlot()
{
    if (!mainWindowReady)
        return;
    if (pauseShownInTitle) {
        ui->lab_Title->setText(QStringLiteral("星梭跟打器"));
        pauseShownInTitle = false;
    }
    const Pager p = pager();
    int n = ui->textEdit2->toPlainText().size();
    if (typingMode == 1) {
        typedCount = n;
    } else {
        setMaxLength();
        richSlot();
        handleWrongWord();
        n = ui->textEdit2->toPlainText().size();
        // A page turns only while something of the text lies beyond it, so the typed count
        // can never run past the text.
        if (p.pages(textLength) && n >= myApp::Fanye && !remainingText.isEmpty()) {
            ++pageNumber;
            turnedPagesWrongCount += pageWrongCount;
            collectTypedText();
            const Pager::Turn turn = p.turn(remainingText, ui->textEdit2->toPlainText());
            showReferencePage(turn.page);
            remainingText = turn.remaining;
            {
                const QSignalBlocker blocker(ui->textEdit2);
                ui->textEdit2->setPlainText(turn.carry);
                ui->textEdit2->moveCursor(QTextCursor::End);
            }
            // The carried entry is followed like any other change of the pane.
            startSlot();
            if (turn.wholeTextTyped)
                typedCount = textLength;
            return;
        }
        typedCount = p.typedCount(n, pageNumber);
        if ((typingMode == 2 || typingMode == 4 || typingMode == 5) && typedCount >= textLength && !revealMarks) {
            revealMarks = true;
            richSlot();
        }
    }
    bool startClock = typedCount > 0;
    if (startClock) {
        clockStarted = true;
    } else {
        clockStarted = keyState.counters.keyCount > 0 && !retypePending;
        retypePending = false;
        resultsTable->scrollToBottom();
        startClock = clockStarted;
    }
    if (startClock) {
        startSessionClock();
        ui->textEdit->verticalScrollBar()->setValue(ui->textEdit2->verticalScrollBar()->value());
    }
    if (typedCount < textLength || typingMode == 1) {
        addTypedToRecords();
        finalCallsSinceRecord = 0;
    }
    typedLength = typedCount;
    bottomDynamicChange();
    showCodeHint();
}

void frmMain::setMaxLength()
{
    const QString entry = ui->textEdit2->toPlainText();
    const int m = m_referencePage.size();
    const int n = entry.size();
    if (n <= m)
        return;
    QTextCursor cursor = ui->textEdit2->textCursor();
    const int position = cursor.position();
    const int cut = n - m;
    const int from = qMax(0, position - cut);
    QString kept = entry;
    kept.remove(from, position - from);
    if (kept.size() > m)
        kept.truncate(m);
    const QSignalBlocker blocker(ui->textEdit2);
    ui->textEdit2->setPlainText(kept);
    cursor = ui->textEdit2->textCursor();
    cursor.setPosition(qMin(from, kept.size()));
    ui->textEdit2->setTextCursor(cursor);
}

void frmMain::collectTypedText()
{
    const QString entry = ui->textEdit2->toPlainText();
    const QString part = textFinished ? entry : entry.left(pager().step());
    typedText = (typedText + part).left(textState.currentText.size());
}

void frmMain::richSlot()
{
    const QString entry = ui->textEdit2->toPlainText();
    if (myApp::CuoZiSj || myApp::ManZiSj)
        runCollectionChecks(m_referencePage, entry);
    ReferenceInput in;
    in.page = m_referencePage;
    in.entry = entry;
    in.typingMode = typingMode;
    in.revealMarks = revealMarks;
    in.wrongColour = myApp::Wc;
    in.typedColour = myApp::Rc;
    in.ampersandMarker = ampersandMarker;
    in.lessThanMarker = lessThanMarker;
    const bool colouring = phraseColouringActive();
    if (!colouring && applyEntryFormats(in))
        return;
    if (colouring)
        in.colourUntyped = [this](const QString &html) { return colourHintsInText(html, false); };
    const QString html = buildReferenceHtml(in);
    if (!html.isEmpty())
        applyReferenceFormats(html);
    // Formats applied piece by piece can follow the next change of the entry alone.
    m_shownInputValid = !colouring && m_referenceFormats.size() == m_referencePage.size();
    m_shownInput = in;
}

bool frmMain::applyEntryFormats(const ReferenceInput &in)
{
    const ReferenceInput &shown = m_shownInput;
    if (!m_shownInputValid || m_referenceFormats.size() != m_referencePage.size() || in.page != shown.page
        || in.typingMode != shown.typingMode || in.revealMarks != shown.revealMarks
        || in.wrongColour != shown.wrongColour || in.typedColour != shown.typedColour)
        return false;
    // Characters before the first change of the entry keep their formats, and so do those
    // past both the old and the new entry.
    const QString &before = shown.entry;
    const int common = qMin(before.size(), in.entry.size());
    int from = 0;
    while (from < common && before.at(from) == in.entry.at(from))
        ++from;
    const int to = qMin(m_referencePage.size(), qMax(before.size(), in.entry.size()));
    QVector<FormatRun> runs;
    for (int i = from; i < to; ++i) {
        CharFormatSpec format = referenceFormatAt(in, i);
        format.underline = underlinedAt(i, m_referencePage.size(), myApp::Fanye, textLength);
        if (format == m_referenceFormats.at(i))
            continue;
        m_referenceFormats[i] = format;
        addToRuns(&runs, i, format);
    }
    applyFormatRuns(ui->textEdit->document(), m_referenceBlocks, runs);
    m_shownInput.entry = in.entry;
    return true;
}

void frmMain::applyReferenceFormats(const QString &html)
{
    m_shownInputValid = false;
    QString text;
    QVector<CharFormatSpec> formats;
    QTextDocument *document = ui->textEdit->document();
    const bool sameText = parseReferenceHtml(html, &text, &formats) && text == m_referencePage
        && document->characterCount() - 1 == m_referencePage.size() + m_referenceBlocks.breakCount();
    if (!sameText) {
        // Markup this pane cannot apply piece by piece (or a text whose line ends the document
        // folds): show it whole, and start afresh with the next page.
        ui->textEdit->setHtml(html);
        m_referenceBlocks.clear();
        m_referenceFormats.clear();
        m_referencePage = ui->textEdit->toPlainText();
        return;
    }
    underlineLookAhead(&formats, myApp::Fanye, textLength);
    applyFormatRuns(document, m_referenceBlocks, changedRuns(m_referenceFormats, formats));
    m_referenceFormats = formats;
}

namespace
{

// Cuts long paragraphs of the reference pane once it has settled at a new width (the resize
// reaches this filter before the pane lays its document out again).
class ReferenceWidthWatcher : public QObject
{
public:
    ReferenceWidthWatcher(QObject *parent, std::function<void()> resplit)
        : QObject(parent)
        , m_resplit(std::move(resplit))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(
                this, [this]() { m_resplit(); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_resplit;
};

} // namespace

void frmMain::splitReferenceBlocks()
{
    m_referenceBlocks.split(ui->textEdit->document(), longReferenceBlock);
    if (!findChild<ReferenceWidthWatcher *>(QString(), Qt::FindDirectChildrenOnly)) {
        ui->textEdit->viewport()->installEventFilter(
            new ReferenceWidthWatcher(this, [this]() { resplitReferenceBlocks(); }));
    }
}

void frmMain::resplitReferenceBlocks()
{
    QTextDocument *document = ui->textEdit->document();
    // Markup shown whole (not format by format) has no cuts to renew.
    if (m_referencePage.size() <= longReferenceBlock || document->textWidth() == m_referenceBlocks.width()
        || m_referenceFormats.size() != m_referencePage.size())
        return;
    ui->textEdit->setPlainText(m_referencePage);
    splitReferenceBlocks();
    applyFormatRuns(
        document, m_referenceBlocks, changedRuns(QVector<CharFormatSpec>(m_referencePage.size()), m_referenceFormats));
}

void frmMain::bottomDynamicChange()
{
    if (typingMode == 1) {
        titleInfoLabel->setText(QStringLiteral("标题: "));
        totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(ui->textEdit2->toPlainText().size()));
        return;
    }
    totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(textLength));
    // Without a text there is no progress to speak of.
    const double p = textLength > 0 ? double(typedCount) / textLength * 100 : 0.0;
    progressLabel->setText(QStringLiteral("进度: ") + QString::number(p, 'f', 2) + QLatin1Char('%'));
    typingProgressBar->setValue(int(p));
}

void frmMain::updateResultRow()
{
    if (textFinished || myApp::ShiShi)
        fillResultRow();
    else
        clearResult();
    colourResultRow(leadingNumber(resultsModel->item(resultRow, 0)), leadingNumber(resultsModel->item(resultRow, 1)),
        leadingNumber(resultsModel->item(resultRow, 2)));
}

void frmMain::colourResultRow(double speed, double keystroke, double codeLength)
{
    if (!myApp::BianSe)
        return;
    const auto paint = [this](int column, const QColor &colour) {
        if (QStandardItem *item = resultsModel->item(resultRow, column))
            item->setForeground(colour);
    };
    if (speed >= 220)
        paint(0, Qt::red);
    else if (speed >= 200)
        paint(0, Qt::green);
    else if (speed >= 180)
        paint(0, Qt::blue);
    if (keystroke >= 10)
        paint(1, Qt::red);
    else if (keystroke >= 9)
        paint(1, Qt::green);
    else if (keystroke >= 8)
        paint(1, Qt::blue);
    if (codeLength <= 1.8)
        paint(2, Qt::red);
    else if (codeLength <= 2.0)
        paint(2, Qt::green);
    else if (codeLength <= 2.2)
        paint(2, Qt::blue);
}
