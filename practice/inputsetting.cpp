#include "practice/inputsetting.h"
#include "ui_inputsetting.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "practice/core/imewindowrules.h"

#include <QtGui/QKeyEvent>

namespace
{

// The item equal to the value, or none.
void select(QComboBox *box, const std::optional<QString> &value)
{
    box->setCurrentIndex(value ? box->findText(*value, Qt::MatchExactly | Qt::MatchCaseSensitive) : -1);
}

std::optional<QString> selected(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentText();
}

} // namespace

Inputsetting::Inputsetting(QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::Inputsetting)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    initForm();
    loadValues();
}

Inputsetting::~Inputsetting()
{
    delete ui;
}

void Inputsetting::initForm()
{
    setUpFramelessDialog(this, ui->lab_Ico, ui->btnMenu_Close, framelessWindowFlags);
    connect(ui->btnClose, &QPushButton::clicked, this, &QWidget::close);
}

void Inputsetting::loadValues()
{
    connect(ui->btnJiben, &QPushButton::clicked, this, &Inputsetting::changeStatus);
    connect(ui->btnGaoji, &QPushButton::clicked, this, &Inputsetting::changeStatus);
    changeText();
    changeVisible();
    ui->btnJiben->setText(QStringLiteral("【基本设置】→"));
    ui->jiben->setVisible(true);

    const QStringList tables = ImeWindowRules::tableNames();
    ui->mabiao->addItems(tables);
    waitProcessingEvents(300);
    showValues(InputSettingValues::stored(tables));
}

void Inputsetting::showValues(const InputSettingValues &v)
{
    ui->opensrf->setOn(v.opensrf);
    ui->zchongfu->setOn(v.zchongfu);
    ui->tishi->setOn(v.tishi);
    ui->onlye->setChecked(v.onlye);
    ui->dingzi->setOn(v.dingzi);
    ui->fyxc->setOn(v.fyxc);
    ui->zdmc->setText(v.zdmc);
    ui->dpmc->setText(v.dpmc);
    ui->qpmc->setText(v.qpmc);
    select(ui->hcaction, v.hcaction);
    select(ui->kgaction, v.kgaction);
    select(ui->position, v.position);
    select(ui->hxnum, v.hxnum);
    select(ui->mabiao, v.mabiao);
}

InputSettingValues Inputsetting::shownValues() const
{
    InputSettingValues v;
    v.opensrf = ui->opensrf->state;
    v.zchongfu = ui->zchongfu->state;
    v.tishi = ui->tishi->state;
    v.onlye = ui->onlye->isChecked();
    v.dingzi = ui->dingzi->state;
    v.fyxc = ui->fyxc->state;
    v.zdmc = ui->zdmc->text();
    v.dpmc = ui->dpmc->text();
    v.qpmc = ui->qpmc->text();
    v.hcaction = selected(ui->hcaction);
    v.kgaction = selected(ui->kgaction);
    v.position = selected(ui->position);
    v.hxnum = selected(ui->hxnum);
    v.mabiao = selected(ui->mabiao);
    return v;
}

void Inputsetting::changeText()
{
    ui->btnJiben->setText(QStringLiteral("基本设置"));
    ui->btnGaoji->setText(QStringLiteral("高级设置"));
}

void Inputsetting::changeVisible()
{
    ui->jiben->setVisible(false);
    ui->gaoji->setVisible(false);
}

void Inputsetting::changeStatus()
{
    const QString name = sender() ? sender()->objectName() : QString();
    if (name == QLatin1String("btnJiben")) {
        changeText();
        changeVisible();
        ui->btnJiben->setText(QStringLiteral("【基本设置】→"));
        ui->jiben->setVisible(true);
    } else if (name == QLatin1String("btnGaoji")) {
        changeText();
        changeVisible();
        ui->btnGaoji->setText(QStringLiteral("【高级设置】→"));
        ui->gaoji->setVisible(true);
    }
}

void Inputsetting::on_btnOk_clicked()
{
    shownValues().store();
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
    emit input();
    close();
}

void Inputsetting::on_btnMoren_clicked()
{
    showValues(InputSettingValues::defaults(ImeWindowRules::tableNames()));
}

void Inputsetting::on_mabiao_activated(const QString &name)
{
    myApp::Mabiao = name;
    warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
}

void Inputsetting::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
