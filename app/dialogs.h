#pragma once

#include "app/core/helpers.h"
#include "app/core/windowdrag.h"

#include <QtCore/QString>
#include <QtCore/Qt>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

class QAbstractButton;
class QLabel;
class QMouseEvent;

// The program's message boxes and input box, each run modally on the caller's stack.
//
// Markup: the box's label decides by itself whether a text is plain or rich text, so the
// program's own texts may carry links and simple markup. A text that comes from outside the
// program (a service message, a chat title, a file name) must not become live markup: pass
// Qt::PlainText as `format`, or put it through plainText() before mixing it into markup.

// Information box (frmMessageBox kind 0).
void showInfoBox(const QString &text, Qt::TextFormat format = Qt::AutoText);
// Error box (frmMessageBox kind 2).
void showErrorBox(const QString &text, Qt::TextFormat format = Qt::AutoText);
// Question box (frmMessageBox kind 1): 1 for "是(&Y)", 0 for "否(&N)", the close button or Escape.
int askQuestionBox(const QString &text, Qt::TextFormat format = Qt::AutoText);
// The send-results question (frmMessageBox2 kind 0, with the "上传成绩" check box): 1 to send.
int askSendResultsBox(const QString &text, Qt::TextFormat format = Qt::AutoText);
// One line of text (frmInputBox): the text accepted with "是(&Y)" (empty when the line was
// empty) and *ok true; otherwise a null text and *ok false. `ok` may be null.
QString askText(const QString &prompt, bool *ok = nullptr);

// plainText(outside), in app/core/helpers.h, escapes a text from outside for the program's markup.

// Shared by the frameless dialogs: the set-up steps 1 and 3 to 5 of initForm (property "Form",
// exactly the flags frameless and stay-on-top, the glyphs U+F00A 12 pt and U+F00D 10 pt, the
// close button connected to close()).
void setUpFramelessDialog(QDialog *dialog, QLabel *icon, QAbstractButton *closeButton);

// A frameless window that the left mouse button drags by any free spot: the program's
// dialogs (FramelessDialog) and its other windows (FramelessWidget).
template <class Base>
class Frameless : public Base
{
public:
    using Base::Base;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    WindowDrag m_drag;
};

extern template class Frameless<QWidget>;
extern template class Frameless<QDialog>;
using FramelessWidget = Frameless<QWidget>;
using FramelessDialog = Frameless<QDialog>;
