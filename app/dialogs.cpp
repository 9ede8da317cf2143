/*
 * Shows the message and input boxes, and gives frameless windows their setup and dragging. Each
 * box is a local object whose exec() returns once it is closed, so results are read before it is
 * destroyed. The mouse handlers feed m_drag global positions: a press stores the offset, moves use
 * it, a release ends the drag.
 */
#include "app/dialogs.h"

#include "app/frminputbox.h"
#include "app/frmmessagebox2.h"
#include "app/iconhelper.h"
#include "resources/resources.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>

void showInfoBox(const QString &text, Qt::TextFormat format)
{
    frmMessageBox box;
    box.setContent(text, 0, format);
    box.exec();
}

void showErrorBox(const QString &text, Qt::TextFormat format)
{
    frmMessageBox box;
    box.setContent(text, 2, format);
    box.exec();
}

int askQuestionBox(const QString &text, Qt::TextFormat format)
{
    frmMessageBox box;
    box.setContent(text, 1, format);
    return box.exec();
}

int askSendResultsBox(const QString &text, Qt::TextFormat format)
{
    frmMessageBox2 box;
    box.setContent(text, 0, format);
    return box.exec();
}

QString askText(const QString &prompt, bool *ok)
{
    frmInputBox box;
    box.setParameter(prompt);
    const int result = box.exec();
    if (ok)
        *ok = result != 0;
    // Returned whatever exec() gave; only ok tells a zero result apart.
    return box.value;
}

void setUpFramelessDialog(QDialog *dialog, QLabel *icon, QAbstractButton *closeButton)
{
    XsResources::init();
    dialog->setProperty("Form", true);
    // Replaces the earlier window flags; Qt hides a visible window when they change, so this
    // belongs before showing.
    dialog->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(icon, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(closeButton, QChar(0xF00D), 10);
    QObject::connect(closeButton, &QAbstractButton::clicked, dialog, &QWidget::close);
}

template <class Base>
void Frameless<Base>::mousePressEvent(QMouseEvent *event)
{
    if (m_drag.press(event->button(), event->globalPos(), this->pos()))
        event->accept();
}

template <class Base>
void Frameless<Base>::mouseReleaseEvent(QMouseEvent *)
{
    m_drag.release();
}

template <class Base>
void Frameless<Base>::mouseMoveEvent(QMouseEvent *event)
{
    if (const std::optional<QPoint> to = m_drag.move(event->buttons(), event->globalPos())) {
        this->move(*to);
        event->accept();
    }
}

// The handlers' bodies are in this source file, so another base class needs its own instantiation
// here to link.
template class Frameless<QWidget>;
template class Frameless<QDialog>;
