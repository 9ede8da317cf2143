/*
 * Shows two pictures on a frameless dialog: setContent() gives the title, and paintEvent() draws
 * the pictures straight on the dialog's surface, beneath its child widgets.
 */
#include "app/frmmessagebox3.h"

#include "app/dialogs.h"
#include "ui_frmmessagebox3.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

frmMessageBox3::frmMessageBox3(QWidget *parent)
    : FramelessDialog(parent)
    , ui(new Ui::frmMessageBox3)
{
    ui->setupUi(this);
    initForm();
}

frmMessageBox3::~frmMessageBox3()
{
    delete ui;
}

void frmMessageBox3::initForm()
{
    setUpFramelessDialog(this, ui->lab_Ico, ui->btnMenu_Close);
}

void frmMessageBox3::setContent(const QString &, int flag)
{
    if (flag == 0) {
        ui->lab_Title->setOpenExternalLinks(true);
        ui->lab_Title->setText(QStringLiteral("赞助软件（感谢支持！）"));
    }
    // With another flag this is the title built into the form.
    setWindowTitle(ui->lab_Title->text());
}

void frmMessageBox3::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Each picture is scaled to 248 x 245 whatever its own size. The first covers x 40 to 287 and
    // the second starts at 300, which leaves 12 pixels between them.
    painter.drawPixmap(QRect(40, 40, 248, 245), QPixmap(QStringLiteral(":/image/alipay.png")));
    painter.drawPixmap(QRect(300, 40, 248, 245), QPixmap(QStringLiteral(":/image/wxpay.png")));
}
