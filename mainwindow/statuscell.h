#pragma once

#include <QtCore/QSize>
#include <QtWidgets/QWidget>

class QLabel;

// The place of one label in the status bar. A label asks its layout to be done again on every
// new text, and the status bar's layout passes that up to the window's, so a key that changes
// the progress would lay out the whole window. The cell holds the label without a layout and
// passes a request on only when the label's size hint differs from the one the layout last read;
// a text of the same width (most new figures) costs no layout. The label keeps its own visibility: hiding it hides the
// cell, so the status bar lays out as if the label stood there itself.
class StatusCell : public QWidget
{
    Q_OBJECT

public:
    // Takes the label as its child.
    explicit StatusCell(QLabel *label, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Asks for a new layout if the label's hints are not those the layout last read.
    void updateGeometryIfHintChanged();

    QLabel *m_label;
    mutable QSize m_hint;
    mutable QSize m_minimumHint;
};
