#include "app/dialogs.h"

#include "app/frminputbox.h"
#include "app/frmmessagebox.h"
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
    return box.value;
}

void setUpFramelessDialog(QDialog *dialog, QLabel *icon, QAbstractButton *closeButton)
{
    XsResources::init();
    dialog->setProperty("Form", true);
    dialog->setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(icon, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(closeButton, QChar(0xF00D), 10);
    QObject::connect(closeButton, SIGNAL(clicked()), dialog, SLOT(close()));
}

namespace FramelessDrag
{

void press(QWidget *window, QMouseEvent *event, QPoint *offset, bool *pressed)
{
    if (event->button() != Qt::LeftButton)
        return;
    *pressed = true;
    *offset = event->globalPos() - window->pos();
    event->accept();
}

void move(QWidget *window, QMouseEvent *event, const QPoint &offset, bool pressed)
{
    if (pressed && event->buttons() != Qt::NoButton) {
        window->move(event->globalPos() - offset);
        event->accept();
    }
}

void release(bool *pressed)
{
    *pressed = false;
}

} // namespace FramelessDrag

FramelessDialog::FramelessDialog(QWidget *parent)
    : QDialog(parent)
{
}

void FramelessDialog::mousePressEvent(QMouseEvent *event)
{
    FramelessDrag::press(this, event, &mousePoint, &mousePressed);
}

void FramelessDialog::mouseReleaseEvent(QMouseEvent *)
{
    FramelessDrag::release(&mousePressed);
}

void FramelessDialog::mouseMoveEvent(QMouseEvent *event)
{
    FramelessDrag::move(this, event, mousePoint, mousePressed);
}
