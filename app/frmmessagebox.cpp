#include "app/frmmessagebox.h"

#include "app/dialogs.h"
#include "ui_frmmessagebox.h"

frmMessageBox::frmMessageBox(QWidget *parent)
    : FramelessDialog(parent)
    , ui(new Ui::frmMessageBox)
{
    ui->setupUi(this);
    initForm();
}

frmMessageBox::~frmMessageBox()
{
    delete ui;
}

void frmMessageBox::initForm()
{
    setUpFramelessDialog(this, ui->lab_Ico, ui->btnMenu_Close);
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(close()));
}

void frmMessageBox::setContent(const QString &text, int kind, Qt::TextFormat format)
{
    switch (kind) {
    case 0:
        ui->labIcoMain->setStyleSheet(QStringLiteral("border-image: url(:/image/info.png);"));
        ui->btnCancel->setVisible(false);
        ui->btnOk->setText(QStringLiteral("确定(&O)"));
        ui->lab_Title->setText(QStringLiteral("提示"));
        break;
    case 1:
        ui->labIcoMain->setStyleSheet(QStringLiteral("border-image: url(:/image/question.png);"));
        ui->btnOk->setText(QStringLiteral("是(&Y)"));
        ui->btnCancel->setText(QStringLiteral("否(&N)"));
        ui->lab_Title->setText(QStringLiteral("询问"));
        break;
    case 2:
        ui->labIcoMain->setStyleSheet(QStringLiteral("border-image: url(:/image/error.png);"));
        ui->btnCancel->setVisible(false);
        ui->btnOk->setText(QStringLiteral("确定(&O)"));
        ui->lab_Title->setText(QStringLiteral("错误"));
        break;
    default:
        break;
    }
    ui->labInfo->setOpenExternalLinks(true);
    ui->labInfo->setTextFormat(format);
    ui->labInfo->setText(text);
    setWindowTitle(ui->lab_Title->text());
}

void frmMessageBox::on_btnOk_clicked()
{
    done(1);
    close();
}
