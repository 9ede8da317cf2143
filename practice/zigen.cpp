#include "practice/zigen.h"
#include "ui_zigen.h"

#include "app/core/myapp.h"
#include "practice/practicepicture.h"
#include "resources/resources.h"

#include <QtCore/QTimer>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>

zigen::zigen(QWidget *parent, RandomDraw draw)
    : QDialog(parent)
    , ui(new Ui::zigen)
    , m_practice(std::move(draw))
    , m_savedNotice(new QTimer(this))
{
    XsResources::init();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(795, 335);
    ui->lab_Title->setText(QStringLiteral("字根练习"));
    if (myApp::X != 0 || myApp::Y != 0)
        move(myApp::X, myApp::Y);
    ui->btnMenu_Max->setVisible(false);
    initForm();
    ui->lineEdit->installEventFilter(this);
    fillCombos();
    loadPictureSet();
    ui->checkBox->setChecked(myApp::Bm);
    // "保存成功" stands for a moment; a second save starts the moment again.
    m_savedNotice->setSingleShot(true);
    m_savedNotice->setInterval(500);
    connect(m_savedNotice, &QTimer::timeout, this, [this]() { ui->pushButton_3->setText(QStringLiteral("保存进度")); });
}

zigen::~zigen()
{
    delete ui;
}

void zigen::initForm()
{
    m_frame.setUp(this,
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint,
        { ui->lab_Ico, ui->btnMenu, ui->btnMenu_Min, ui->btnMenu_Max, ui->btnMenu_Close });
    ui->lab_Title->installEventFilter(this);
}

void zigen::fillCombos()
{
    m_practice.fillLists();
    showLists();
}

void zigen::showLists()
{
    ui->comboBox_2->clear();
    ui->comboBox_2->addItems(m_practice.schemes());
    ui->comboBox_2->setCurrentIndex(m_practice.schemeIndex());
    ui->comboBox->clear();
    ui->comboBox->addItems(m_practice.sets());
    ui->comboBox->setCurrentIndex(m_practice.setIndex());
}

void zigen::loadPictureSet()
{
    m_practice.loadSet();
    showItem();
}

void zigen::showCodeHint()
{
    ui->bmlabel->setText(m_practice.hintText());
}

void zigen::showItem()
{
    ui->pushButton_2->setEnabled(m_practice.shuffleEnabled());
    const QString path = m_practice.picturePath();
    const QImage image = path.isEmpty() ? QImage() : PracticePicture::read(path);
    if (image.isNull())
        ui->label->clear();
    else
        ui->label->setPixmap(QPixmap::fromImage(image));
    ui->zglabel->setText(m_practice.countLabel());
    ui->dqlabel->setText(m_practice.positionLabel());
    ui->jdlabel->setText(m_practice.progressLabel());
    showCodeHint();
}

void zigen::on_btnMenu_Close_clicked()
{
    close();
}

void zigen::on_btnMenu_Max_clicked()
{
    m_frame.toggleMaximised();
}

void zigen::on_btnMenu_Min_clicked()
{
    showMinimized();
}

void zigen::on_pushButton_clicked()
{
    m_practice.next();
    showItem();
}

void zigen::on_pushButton_2_clicked()
{
    m_practice.shuffle();
    showItem();
}

void zigen::on_comboBox_activated(const QString &set)
{
    m_practice.chooseSet(set);
    showItem();
}

void zigen::on_pushButton_3_clicked()
{
    m_practice.saveProgress();
    ui->pushButton_3->setText(QStringLiteral("保存成功"));
    m_savedNotice->start();
}

void zigen::on_checkBox_clicked(bool checked)
{
    m_practice.setHintShown(checked);
    showCodeHint();
}

void zigen::on_comboBox_2_activated(const QString &scheme)
{
    m_practice.chooseScheme(scheme);
    showLists();
    showItem();
}

bool zigen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->lineEdit)
        return QDialog::eventFilter(watched, event);
    QString typed;
    if (event->type() == QEvent::KeyPress)
        typed = static_cast<QKeyEvent *>(event)->text();
    else if (event->type() == QEvent::InputMethod)
        typed = static_cast<QInputMethodEvent *>(event)->commitString();
    else
        return false;
    // The field never shows what is typed: each key or commit is an answer.
    if (m_practice.answer(typed) == RadicalPractice::Attempt::Right)
        showItem();
    return true;
}

void zigen::mousePressEvent(QMouseEvent *event)
{
    m_frame.press(event);
}

void zigen::mouseReleaseEvent(QMouseEvent *)
{
    m_frame.release();
}

void zigen::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_frame.move(event))
        return;
    myApp::X = x();
    myApp::Y = y();
    myApp::WriteConfig();
}
