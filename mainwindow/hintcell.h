#pragma once

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class QBoxLayout;

// The place of one widget of a row whose texts change often: a status-bar label or a metric
// button. Such a widget asks its layout to be done again on every new text, and the row's layout
// passes that up through the window's layouts, so each key or tick of the clock would lay out the
// whole window for a figure of the same width. The cell holds the widget without a layout and
// passes a request on only when the widget's size hint differs from the one the row's layout
// last read; a text that grows still gets its room. The widget keeps its own visibility: hiding
// it hides the cell, so the row lays out as if the widget stood there itself.
class HintCell : public QWidget
{
    Q_OBJECT

public:
    // Takes the widget as its child.
    explicit HintCell(QWidget *widget, QWidget *parent = nullptr);

    // Puts every widget of the row's layout into a cell of its own, in its place.
    static void holdEach(QBoxLayout *row);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks for a new layout if the widget's hints are not those the layout last read.
    void updateGeometryIfHintChanged();

    QWidget *m_widget;
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};
