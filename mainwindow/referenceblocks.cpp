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
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.length() - 1 <= longBlock)
            continue;
        const QTextLayout *layout = block.layout();
        for (int i = 1; layout && i < layout->lineCount(); ++i)
            cuts.append(block.position() + layout->lineAt(i).textStart());
    }
    if (cuts.isEmpty())
        return;
    QTextCursor cursor(document);
    cursor.beginEditBlock();
    for (int i = cuts.size() - 1; i >= 0; --i) {
        cursor.setPosition(cuts.at(i));
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    m_breaks = cuts;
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
