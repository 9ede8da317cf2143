#include "mainwindow/resultsheader.h"

#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QStyleOptionHeader>

ResultsHeader::ResultsHeader(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // As the headers that QTableView makes for itself.
    setSectionsClickable(true);
    setHighlightSections(true);
}

bool ResultsHeader::measuresAlikeInEitherWeight(const QString &label)
{
    if (label.isEmpty())
        return false;
    for (const QChar c : label) {
        if (c.script() != QChar::Script_Han)
            return false;
    }
    return true;
}

QSize ResultsHeader::sectionSizeFromContents(int logicalIndex) const
{
    const QAbstractItemModel *m = model();
    const QString label = m ? m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    if (!measuresAlikeInEitherWeight(label) || m->headerData(logicalIndex, orientation(), Qt::SizeHintRole).isValid())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    // What QHeaderView does, without making the font bold.
    ensurePolished();
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QVariant fontData = m->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QFont measured = fontData.canConvert<QFont>() ? qvariant_cast<QFont>(fontData) : font();
    option.fontMetrics = QFontMetrics(measured);
    option.text = label;
    const QVariant decoration = m->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    option.icon = qvariant_cast<QIcon>(decoration);
    if (option.icon.isNull())
        option.icon = qvariant_cast<QPixmap>(decoration);
    if (isSortIndicatorShown())
        option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

void putResultCell(QStandardItemModel *model, int row, int column, const QString &text, Qt::Alignment alignment)
{
    QStandardItem *held = model->item(row, column);
    if (!held) {
        auto *item = new QStandardItem(text);
        if (alignment != Qt::Alignment())
            item->setTextAlignment(alignment);
        model->setItem(row, column, item);
        return;
    }
    if (held->text() == text && held->textAlignment() == alignment)
        return;
    // Changed in place: putting a new item in the model's place announces a change of the
    // model's layout, on which the table lays out and repaints its headers and every cell;
    // a change of the item's data repaints that cell alone. What the item then holds is what
    // a fresh item would: the text, the alignment, nothing else (no colour).
    const QMap<int, QVariant> roles = model->itemData(held->index());
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        if (it.key() != Qt::DisplayRole && it.key() != Qt::EditRole && it.key() != Qt::TextAlignmentRole)
            held->setData(QVariant(), it.key());
    }
    held->setText(text);
    if (alignment == Qt::Alignment()) {
        if (held->data(Qt::TextAlignmentRole).isValid())
            held->setData(QVariant(), Qt::TextAlignmentRole);
    } else if (held->textAlignment() != alignment) {
        held->setTextAlignment(alignment);
    }
}
