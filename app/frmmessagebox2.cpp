/*
 * Fills the wide message box by a switch over the kind. The constructor sets up the form and its
 * close paths, setContent() then gives title, buttons, text and window title, and the two slots
 * handle OK and the check box. Both slots are connected by setupUi() through their names, so
 * renaming a slot or its widget cuts the connection.
 */
#include "app/frmmessagebox2.h"

#include "app/dialogs.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "ui_frmmessagebox2.h"

frmMessageBox2::frmMessageBox2(QWidget *parent)
    : FramelessDialog(parent)
    , ui(new Ui::frmMessageBox2)
{
    ui->setupUi(this);
    initForm();
}

frmMessageBox2::~frmMessageBox2()
{
    delete ui;
}

void frmMessageBox2::initForm()
{
    setUpFramelessDialog(this, ui->lab_Ico, ui->btnMenu_Close);
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(close()));
}

void frmMessageBox2::setContent(const QString &text, int kind, Qt::TextFormat format)
{
    // Hidden first for every kind; case 0 alone shows it again.
    ui->checkBox->setVisible(false);
    // A change from code emits no clicked(), so on_checkBox_clicked() does not run and nothing is
    // written here.
    ui->checkBox->setChecked(myApp::Uploadcj);
    switch (kind) {
    case 0:
        ui->lab_Title->setText(QStringLiteral("成绩（是否发送成绩？）"));
        ui->btnOk->setText(QStringLiteral("是(&Y)"));
        ui->btnCancel->setText(QStringLiteral("否(&N)"));
        ui->checkBox->setVisible(true);
        resize(500, 200);
        break;
    case 1:
        ui->lab_Title->setText(QStringLiteral("您的鼓励是作者最大的动力"));
        ui->btnOk->setText(QStringLiteral("赞助(&O)"));
        ui->btnCancel->setText(QStringLiteral("取消(&C)"));
        break;
    case 2:
        ui->lab_Title->setText(QStringLiteral("下载地址"));
        ui->btnOk->setText(QStringLiteral("确定(&O)"));
        ui->btnCancel->setVisible(false);
        break;
    case 3:
        ui->lab_Title->setText(QStringLiteral("关于") + programTitle());
        ui->btnOk->setText(QStringLiteral("确定(&O)"));
        ui->btnCancel->setVisible(false);
        break;
    case 4:
        ui->lab_Title->setText(QStringLiteral("提示"));
        ui->btnOk->setText(QStringLiteral("确定(&O)"));
        ui->btnCancel->setVisible(false);
        break;
    // The title and buttons stay as the form has them; the text below is still set.
    default:
        break;
    }
    ui->labInfo->setOpenExternalLinks(true);
    ui->labInfo->setTextFormat(format);
    ui->labInfo->setText(text);
    // Read back from the label, so it follows whichever case ran.
    setWindowTitle(ui->lab_Title->text());
}

void frmMessageBox2::on_btnOk_clicked()
{
    done(1);
    close();
}

void frmMessageBox2::on_checkBox_clicked(bool checked)
{
    // The setting changes before WriteConfig(), which stores the current values, and it stays
    // changed whichever button closes the box.
    myApp::Uploadcj = checked;
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
}
