#pragma once

#include <QtWidgets/QHeaderView>

class QStandardItemModel;

// A header of the results table. Qt measures every header section in bold, so that a
// highlighted (bold) section still fits; for a Chinese label that loads the bold face of the
// CJK font at start, only to measure. A label of Han characters only is measured in the
// regular face instead: a CJK face gives every ideograph the same full-em advance and the
// same height in either weight, so the size is the same, and the bold face is loaded only
// when a section is really drawn bold. Any other label is measured as Qt does.
class ResultsHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit ResultsHeader(Qt::Orientation orientation, QWidget *parent = nullptr);

    // True for a label that the regular face measures as the bold one would.
    static bool measuresAlikeInEitherWeight(const QString &label);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

// Puts a cell of the results table: the text and alignment, read as on a fresh item (without
// the colour that the row's colouring sets), unless the cell already reads so (it keeps its
// colour). The clock sets the whole row at every tick; only a cell that changed is repainted.
void putResultCell(QStandardItemModel *model, int row, int column, const QString &text, Qt::Alignment alignment);
