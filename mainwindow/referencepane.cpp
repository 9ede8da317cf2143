#include "mainwindow/referencepane.h"

#include "app/core/myapp.h"

#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>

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

// Every paragraph of more than one line is cut: a key then lays out and paints one line of
// the pane, not the paragraph.
constexpr int longReferenceBlock = 0;

// Applies runs of formats of the page to the pane's document, whose long paragraphs may be cut.
void applyFormatRuns(QTextEdit *pane, const ReferenceBlocks &blocks, const QVector<FormatRun> &runs)
{
    if (runs.isEmpty())
        return;
    QTextDocument *document = pane->document();
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (const FormatRun &run : runs) {
        cursor.setPosition(blocks.toDocument(run.start));
        cursor.setPosition(blocks.toDocument(run.start + run.length - 1) + 1, QTextCursor::KeepAnchor);
        cursor.setCharFormat(toCharFormat(run.format));
        blocks.plainSpacesAtCuts(document, run.start, run.start + run.length);
    }
    cursor.endEditBlock();
    if (blocks.breakCount() == 0)
        return;
    // A cut line's background reaches into the line below it, as in the paragraph, but Qt
    // repaints a changed block only down to where the next one starts: the lines that changed
    // are painted again whole.
    const QPoint scrolled(pane->horizontalScrollBar()->value(), pane->verticalScrollBar()->value());
    for (const FormatRun &run : runs) {
        QTextBlock block = document->findBlock(blocks.toDocument(run.start));
        const QTextBlock last = document->findBlock(blocks.toDocument(run.start + run.length - 1));
        for (; block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            const QRect lines = QRectF(layout->position(), layout->boundingRect().size()).toAlignedRect();
            pane->viewport()->update(QRect(0, lines.y() - scrolled.y(), pane->viewport()->width(), lines.height()));
            if (block == last)
                break;
        }
    }
}

} // namespace

ReferencePane::ReferencePane(QTextEdit *pane, std::function<int()> textLength, std::function<QString()> background)
    : m_pane(pane)
    , m_textLength(std::move(textLength))
    , m_background(std::move(background))
{
}

void ReferencePane::showPage(const QString &page)
{
    m_page = page;
    m_shownInputValid = false;
    m_pane->setPlainText(page);
    split();
    m_formats = QVector<CharFormatSpec>(page.size());
    // Empty when the skin or a picture paints the pane. A custom sheet's colour comment may
    // name no colour at all, and an invalid colour would paint the characters black.
    const QString background = m_background ? m_background() : QString();
    if (!QColor::isValidColor(background))
        return;
    QTextCursor cursor(m_pane->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setBackground(QColor(background));
    cursor.setCharFormat(format);
    m_blocks.plainSpacesAtCuts(m_pane->document(), 0, page.size());
    for (CharFormatSpec &spec : m_formats)
        spec.background = background;
}

bool ReferencePane::applyEntryFormats(const ReferenceInput &in)
{
    const ReferenceInput &shown = m_shownInput;
    if (!m_shownInputValid || m_formats.size() != m_page.size() || in.page != shown.page
        || in.typingMode != shown.typingMode || in.revealMarks != shown.revealMarks
        || in.wrongColour != shown.wrongColour || in.typedColour != shown.typedColour
        || in.wrongTextColour != shown.wrongTextColour || in.typedTextColour != shown.typedTextColour)
        return false;
    // Characters before the first change of the entry keep their formats, and so do those
    // past both the old and the new entry.
    const QString &before = shown.entry;
    const int common = qMin(before.size(), in.entry.size());
    int from = 0;
    while (from < common && before.at(from) == in.entry.at(from))
        ++from;
    const int to = qMin(m_page.size(), qMax(before.size(), in.entry.size()));
    QVector<FormatRun> runs;
    for (int i = from; i < to; ++i) {
        CharFormatSpec format = referenceFormatAt(in, i);
        format.underline = underlinedAt(i, m_page.size(), myApp::Fanye, m_textLength());
        if (format == m_formats.at(i))
            continue;
        m_formats[i] = format;
        addToRuns(&runs, i, format);
    }
    applyFormatRuns(m_pane, m_blocks, runs);
    m_shownInput.entry = in.entry;
    return true;
}

void ReferencePane::applyMarkup(const QString &html)
{
    m_shownInputValid = false;
    QString text;
    QVector<CharFormatSpec> formats;
    QTextDocument *document = m_pane->document();
    const bool sameText = parseReferenceHtml(html, &text, &formats) && text == m_page
        && document->characterCount() - 1 == m_page.size() + m_blocks.breakCount();
    if (!sameText) {
        // Markup this pane cannot apply piece by piece (or a text whose line ends the document
        // folds): show it whole, and start afresh with the next page.
        m_pane->setHtml(html);
        m_blocks.clear();
        m_formats.clear();
        m_page = m_pane->toPlainText();
        return;
    }
    underlineLookAhead(&formats, myApp::Fanye, m_textLength());
    applyFormatRuns(m_pane, m_blocks, changedRuns(m_formats, formats));
    m_formats = formats;
}

void ReferencePane::markupShown(const ReferenceInput &in, bool piecewise)
{
    m_shownInputValid = piecewise && m_formats.size() == m_page.size();
    m_shownInput = in;
}

void ReferencePane::split()
{
    m_blocks.split(m_pane->document(), longReferenceBlock);
    if (!m_widthWatcher) {
        m_widthWatcher = new ReferenceWidthWatcher(m_pane, [this]() { resplit(); });
        m_pane->viewport()->installEventFilter(m_widthWatcher);
    }
}

void ReferencePane::resplit()
{
    QTextDocument *document = m_pane->document();
    // Markup shown whole (not format by format) has no cuts to renew.
    if (m_page.size() <= longReferenceBlock || document->textWidth() == m_blocks.width()
        || m_formats.size() != m_page.size())
        return;
    m_pane->setPlainText(m_page);
    split();
    applyFormatRuns(m_pane, m_blocks, changedRuns(QVector<CharFormatSpec>(m_page.size()), m_formats));
}
