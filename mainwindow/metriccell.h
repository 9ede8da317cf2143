#pragma once

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class QBoxLayout;

// The place of one metric button in the metrics row. A button asks its layout to be done again
// on every new text, and the row's layout passes that up through the window's layouts, so each
// tick of the clock would lay out the whole window for a speed of the same width. The cell holds
// the button without a layout and passes a request on only when the button's size hint differs
// from the one the row's layout last read; a figure that grows still gets its room. The button
// keeps its own visibility: hiding it hides the cell, so the row lays out as if the button stood
// there itself.
class MetricCell : public QWidget
{
    Q_OBJECT

public:
    // Takes the button as its child.
    explicit MetricCell(QWidget *button, QWidget *parent = nullptr);

    // Puts every widget of the row's layout into a cell of its own, in its place.
    static void holdEach(QBoxLayout *row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks for a new layout if the button's hints are not those the layout last read.
    void updateGeometryIfHintChanged();

    QWidget *m_button;
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};
