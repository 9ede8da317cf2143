#include "mainwindow/hintcell.h"

#include <QtCore/QEvent>
#include <QtWidgets/QBoxLayout>

HintCell::HintCell(QWidget *widget, QWidget *parent)
    : QWidget(parent)
    , m_widget(widget)
{
    // The size policy carries the control type, from which the style takes the spacing
    // between two widgets: the row keeps the gaps it had.
    setSizePolicy(widget->sizePolicy());
    if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
        hide();
    widget->setParent(this);
    widget->installEventFilter(this);
}

void HintCell::holdEach(QBoxLayout *row)
{
    for (int i = 0; i < row->count(); ++i) {
        QWidget *widget = row->itemAt(i)->widget();
        if (!widget)
            continue;
        // Taking the widget out of the row's widget takes it out of the row's layout too.
        const int stretch = row->stretch(i);
        const Qt::Alignment alignment = row->itemAt(i)->alignment();
        auto *cell = new HintCell(widget, widget->parentWidget());
        row->insertWidget(i, cell, stretch, alignment);
    }
}

QSize HintCell::sizeHint() const
{
    m_hint = m_widget->sizeHint();
    return m_hint;
}

QSize HintCell::minimumSizeHint() const
{
    m_minimumHint = m_widget->minimumSizeHint();
    return m_minimumHint;
}

void HintCell::updateGeometryIfHintChanged()
{
    if (m_widget->sizeHint() != m_hint || m_widget->minimumSizeHint() != m_minimumHint)
        updateGeometry();
}

bool HintCell::event(QEvent *event)
{
    // The widget's request for a new layout comes here, as to a parent without a layout, and
    // only while the cell is visible; a text set while it was hidden is looked at when it shows.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometryIfHintChanged();
        return true;
    }
    if (event->type() == QEvent::Show)
        updateGeometryIfHintChanged();
    return QWidget::event(event);
}

bool HintCell::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        if (event->type() == QEvent::ShowToParent)
            show();
        else if (event->type() == QEvent::HideToParent)
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void HintCell::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_widget->setGeometry(rect());
}
