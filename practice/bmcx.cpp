#include "practice/bmcx.h"
#include "ui_bmcx.h"

#include "resources/resources.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QTextEdit>

bmcx::bmcx(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::bmcx)
{
    XsResources::init();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // The body's style sheet names its own font for all it holds; the boxes say theirs.
    for (QTextEdit *box : { ui->txt1, ui->txt2 }) {
        box->setFont(QFont(QStringLiteral("微软雅黑"), 15));
        box->setStyleSheet(QStringLiteral("font: 15pt \"微软雅黑\";"));
    }
    ui->mabiao->addItems(codeTableNames());
    init();
    initForm();
}

bmcx::~bmcx()
{
    delete ui;
}

void bmcx::init()
{
    m_table.open(codeTableFolder(), ui->mabiao->currentText());
}

void bmcx::initForm()
{
    m_frame.setUp(this,
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
            | Qt::WindowStaysOnTopHint,
        { ui->lab_Ico, ui->btnMenu, ui->btnMenu_Min, ui->btnMenu_Max, ui->btnMenu_Close });
    ui->lab_Title->installEventFilter(this);
}

void bmcx::on_btnMenu_Close_clicked()
{
    close();
}

void bmcx::on_btnMenu_Max_clicked()
{
    m_frame.toggleMaximised();
}

void bmcx::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void bmcx::on_mabiao_activated(const QString &)
{
    init();
}

void bmcx::on_search_clicked()
{
    const CodeSearchResult result = m_table.search(ui->txt1->toPlainText());
    // Plain text: a text that looks like markup is a text like any other.
    ui->txt2->setPlainText(ui->checkBox->isChecked() ? result.textAndCodes : result.codes);
}

void bmcx::on_paste_clicked()
{
    ui->txt1->setPlainText(QGuiApplication::clipboard()->text());
}

void bmcx::on_copy_clicked()
{
    QGuiApplication::clipboard()->setText(ui->txt2->toPlainText());
}

bool bmcx::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->lab_Title && event->type() == QEvent::MouseButtonDblClick) {
        on_btnMenu_Max_clicked();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void bmcx::mousePressEvent(QMouseEvent *event)
{
    m_frame.press(event);
}

void bmcx::mouseReleaseEvent(QMouseEvent *)
{
    m_frame.release();
}

void bmcx::mouseMoveEvent(QMouseEvent *event)
{
    m_frame.move(event);
}
