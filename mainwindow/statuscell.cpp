#include "mainwindow/statuscell.h"

#include <QtCore/QEvent>
#include <QtWidgets/QLabel>

StatusCell::StatusCell(QLabel *label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
{
    label->setParent(this);
    setSizePolicy(label->sizePolicy());
    label->installEventFilter(this);
}

QSize StatusCell::sizeHint() const
{
    m_hint = m_label->sizeHint();
    return m_hint;
}

QSize StatusCell::minimumSizeHint() const
{
    m_minimumHint = m_label->minimumSizeHint();
    return m_minimumHint;
}

void StatusCell::updateGeometryIfHintChanged()
{
    if (m_label->sizeHint() != m_hint || m_label->minimumSizeHint() != m_minimumHint)
        updateGeometry();
}

bool StatusCell::event(QEvent *event)
{
    // The label's request for a new layout comes here, as to a parent without a layout, and
    // only while the cell is visible; a text set while it was hidden is looked at when it shows.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometryIfHintChanged();
        return true;
    }
    if (event->type() == QEvent::Show)
        updateGeometryIfHintChanged();
    return QWidget::event(event);
}

bool StatusCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label) {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void StatusCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->setGeometry(rect());
}
