#include "mainwindow/referenceblocks.h"

#include <QtCore/QEvent>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include <algorithm>

void ReferenceBlocks::split(QTextDocument *document, int longBlock)
{
    m_breaks.clear();
    m_width = document->textWidth();
    // Lays the whole document out, so every block knows its lines.
    document->documentLayout()->documentSize();
    QVector<int> cuts;
    // Within a paragraph a line follows the one above at its spacing, which with a font's
    // negative leading is less than the line's height; the next block would follow at the
    // full height. The blocks on both sides of a cut get the difference as their margins
    // there (Qt keeps the larger of the two, as margins collapse), so every line stays where
    // the paragraph had it.
    QVector<qreal> margins;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= longBlock)
            continue;
        const QTextLayout *layout = block.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i) {
            const QTextLine above = layout->lineAt(i - 1);
            cuts.append(block.position() + layout->lineAt(i).textStart());
            margins.append(layout->lineAt(i).y() - above.y() - above.height());
        }
    }
    if (cuts.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = cuts.size() - 1; i >= 0; --i) {
        cursor.setPosition(cuts.at(i));
        cursor.insertBlock();
    }
    // The cut before page position c_i stands at document position c_i + i.
    for (int i = 0; i < cuts.size(); ++i) {
        if (margins.at(i) == 0)
            continue;
        QTextBlockFormat above, below;
        above.setBottomMargin(margins.at(i));
        below.setTopMargin(margins.at(i));
        cursor.setPosition(cuts.at(i) + i - 1);
        cursor.mergeBlockFormat(above);
        cursor.setPosition(cuts.at(i) + i + 1);
        cursor.mergeBlockFormat(below);
    }
    cursor.endEditBlock();
    m_breaks = cuts;
}

void ReferenceBlocks::plainSpacesAtCuts(QTextDocument *document, int from, int to) const
{
    QTextCursor cursor(document);
    for (int i = int(std::upper_bound(m_breaks.begin(), m_breaks.end(), from) - m_breaks.begin()); i < m_breaks.size();
         ++i) {
        // The cut before page position c_i stands at document position c_i + i; the spaces
        // before it end the block above.
        const int end = m_breaks.at(i) + i;
        int start = end;
        while (start > 0 && document->characterAt(start - 1).isSpace()
            && document->characterAt(start - 1) != QChar::ParagraphSeparator)
            --start;
        if (start - i >= to)
            break;
        if (start == end)
            continue;
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(QTextCharFormat());
    }
}

int ReferenceBlocks::toDocument(int textPosition) const
{
    return textPosition + int(std::upper_bound(m_breaks.begin(), m_breaks.end(), textPosition) - m_breaks.begin());
}

QString ReferenceBlocks::withoutCuts(const QString &documentText) const
{
    QString text = documentText;
    // The cut before page position b_i stands at document position b_i + i; from the last, so
    // the earlier positions hold.
    for (int i = m_breaks.size() - 1; i >= 0; --i)
        text.remove(m_breaks.at(i) + i, 1);
    return text;
}

ReferenceWidthWatcher::ReferenceWidthWatcher(QObject *parent, std::function<void()> resplit)
    : QObject(parent)
    , m_resplit(std::move(resplit))
{
}

bool ReferenceWidthWatcher::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this]() { m_resplit(); }, Qt::QueuedConnection);
    return false;
}
