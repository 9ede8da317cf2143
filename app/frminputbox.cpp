/*
 * Asks the user for one line of text: setParameter() puts in the prompt and button texts, and of
 * this code only the OK handler fills `value`.
 */
#include "app/frminputbox.h"

#include "app/dialogs.h"
#include "ui_frminputbox.h"

frmInputBox::frmInputBox(QWidget *parent)
    : FramelessDialog(parent)
    , ui(new Ui::frmInputBox)
{
    ui->setupUi(this);
    initForm();
}

frmInputBox::~frmInputBox()
{
    delete ui;
}

void frmInputBox::initForm()
{
    setUpFramelessDialog(this, ui->lab_Ico, ui->btnMenu_Close);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QWidget::close);
}

void frmInputBox::setParameter(const QString &prompt)
{
    ui->labInfo->setText(prompt);
    ui->btnOk->setText(QStringLiteral("是(&Y)"));
    ui->btnCancel->setText(QStringLiteral("否(&N)"));
}

void frmInputBox::on_btnOk_clicked()
{
    value = ui->txtValue->text();
    if (value.isNull())
        value = QStringLiteral(""); // accepted: an empty text, not a null one
    // done() hides the dialog with result 1, so close() finds it hidden and does not reject it,
    // which would set 0.
    done(1);
    close();
}
