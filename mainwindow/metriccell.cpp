#include "mainwindow/metriccell.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>

MetricCell::MetricCell(QWidget *button, QWidget *parent)
    : QWidget(parent)
    , m_button(button)
{
    // The size policy carries the control type, from which the style takes the spacing
    // between two buttons: the row keeps the gaps it had.
    setSizePolicy(button->sizePolicy());
    if (button->isHidden() && button->testAttribute(Qt::WA_WState_ExplicitShowHide))
        hide();
    button->setParent(this);
    button->installEventFilter(this);
}

void MetricCell::holdEach(QBoxLayout *row)
{
    for (int i = 0; i < row->count(); ++i) {
        QWidget *widget = row->itemAt(i)->widget();
        if (!widget)
            continue;
        // Taking the widget out of the row's widget takes it out of the row's layout too.
        const int stretch = row->stretch(i);
        const Qt::Alignment alignment = row->itemAt(i)->alignment();
        auto *cell = new MetricCell(widget, widget->parentWidget());
        row->insertWidget(i, cell, stretch, alignment);
    }
}

QSize MetricCell::sizeHint() const
{
    m_hint = m_button->sizeHint();
    return m_hint;
}

QSize MetricCell::minimumSizeHint() const
{
    m_minimumHint = m_button->minimumSizeHint();
    return m_minimumHint;
}

void MetricCell::updateGeometryIfHintChanged()
{
    if (m_button->sizeHint() != m_hint || m_button->minimumSizeHint() != m_minimumHint)
        updateGeometry();
}

bool MetricCell::event(QEvent *event)
{
    // The button's request for a new layout comes here, as to a parent without a layout, and
    // only while the cell is visible; a text set while it was hidden is looked at when it shows.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometryIfHintChanged();
        return true;
    }
    if (event->type() == QEvent::Show)
        updateGeometryIfHintChanged();
    return QWidget::event(event);
}

bool MetricCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_button) {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void MetricCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_button->setGeometry(rect());
}
