#include "sending/form.h"
#include "ui_form.h"

#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "resources/resources.h"
#include "sending/core/sendingoptions.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QClipboard>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace
{

// The current item whose text matches, ignoring case; none when no item does.
void selectByText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

Form::Form(SendingState &state, SendingWindowGlobals &globals, SendingWindowServices &services, SendingPrompts &prompts,
    QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::Form)
    , m_logic(state, globals, services, prompts, *this)
    , m_prompts(prompts)
{
    XsResources::init();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    createControls();
    sendButton->setText(state.sendingWindowMode);
    layOut();
    m_logic.open();
    makeConnections();
    previewEdit->moveCursor(QTextCursor::End);
    loadConditions();

    const bool practice = m_logic.segmentPractice();
    segmentSizeSpin->setVisible(practice);
    shuffleButton->setVisible(practice);
    wholeButton->setVisible(practice);

    setProperty("Form", true);
    setWindowFlags(
        Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
}

Form::~Form()
{
    delete ui;
}

void Form::createControls()
{
    previewEdit = named(new QPlainTextEdit(ui->formwidget), "previewEdit");
    previewEdit->setFixedWidth(400);
    sourceList = named(new QListWidget(ui->formwidget), "sourceList");
    totalLabel = named(new QLabel(QStringLiteral("总字数:"), ui->formwidget), "totalLabel");

    segmentSizeSpin = named(new QSpinBox(ui->formwidget), "segmentSizeSpin");
    segmentSizeSpin->setRange(0, 999999999);
    segmentSizeSpin->setSuffix(QStringLiteral("字"));
    segmentSizeSpin->setFixedHeight(24);
    segmentSizeSpin->setValue(myApp::Fwzs);
    progressLabel = named(new QLabel(QStringLiteral("跟打进度:"), ui->formwidget), "progressLabel");
    progressCombo = named(new QComboBox(ui->formwidget), "progressCombo");
    progressLabel->hide();
    progressCombo->hide();
    createOptionControls();

    auto button
        = [this](const QString &text, const char *name) { return named(new QPushButton(text, ui->formwidget), name); };
    searchButton = button(QStringLiteral("搜索"), "searchButton");
    copyButton = button(QStringLiteral("复制"), "copyButton");
    blanksButton = button(QStringLiteral("去除空格"), "blanksButton");
    symbolsButton = button(QStringLiteral("符号替换"), "symbolsButton");
    shuffleButton = button(QStringLiteral("乱序"), "shuffleButton");
    sendButton = button(QString(), "sendButton");
    wholeButton = button(QStringLiteral("练习全文"), "wholeButton");
}

void Form::createOptionControls()
{
    QWidget *body = ui->formwidget;
    soloCheck = named(new QCheckBox(QStringLiteral("独练（开启后不会发到群中）"), body), "soloCheck");
    soloCheck->setChecked(myApp::Dl);
    autoSendCombo = named(new QComboBox(body), "autoSendCombo");
    autoSendCombo->addItems(SendingOptions::autoSendChoices());
    selectByText(autoSendCombo, myApp::Fw);
    periodSpin = named(new QSpinBox(body), "periodSpin");
    periodSpin->setRange(0, 99);
    periodSpin->setValue(myApp::Fwtime);
    periodLabel = named(new QLabel(QStringLiteral("秒后自动发文"), body), "periodLabel");

    autoAdvanceCheck = named(new QCheckBox(QStringLiteral("开启"), body), "autoAdvanceCheck");
    autoAdvanceCheck->setChecked(myApp::Zdhd);
    auto condition = [body](const char *comboName, const char *signName, const char *spinName, QComboBox **combo,
                         QLabel **sign, QDoubleSpinBox **spin) {
        *combo = named(new QComboBox(body), comboName);
        (*combo)->addItems(SendingOptions::metricNames());
        (*combo)->setFixedWidth(60);
        *sign = named(new QLabel(body), signName);
        *spin = named(new QDoubleSpinBox(body), spinName);
        (*spin)->setRange(0, 999999999);
        (*spin)->setDecimals(2);
        (*spin)->setFixedWidth(70);
    };
    condition(
        "condition1Combo", "condition1Sign", "condition1Spin", &condition1Combo, &condition1Sign, &condition1Spin);
    condition(
        "condition2Combo", "condition2Sign", "condition2Spin", &condition2Combo, &condition2Sign, &condition2Spin);
    selectByText(condition1Combo, myApp::Zdhd2);
    selectByText(condition2Combo, myApp::SecondConditionStandard);
    advanceLabel = named(new QLabel(QStringLiteral("自动换段"), body), "advanceLabel");
    otherwiseLabel = named(new QLabel(QStringLiteral("否则"), body), "otherwiseLabel");
    actionCombo = named(new QComboBox(body), "actionCombo");
    actionCombo->addItems(SendingOptions::actionChoices());
    actionCombo->setFixedWidth(80);
    selectByText(actionCombo, myApp::Zdhd5);
}

void Form::layOut()
{
    auto *grid = new QGridLayout(ui->formwidget);
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setSpacing(10);
    grid->addWidget(sourceList, 0, 0);
    grid->addWidget(previewEdit, 0, 1);

    auto *sendingRow = new QHBoxLayout;
    for (QWidget *w :
        std::initializer_list<QWidget *> { totalLabel, soloCheck, autoSendCombo, periodSpin, periodLabel })
        sendingRow->addWidget(w);
    sendingRow->addStretch();
    grid->addLayout(sendingRow, 1, 0, 1, 2);

    // The row is full: narrow gaps keep the action combo box inside the margin.
    auto *advanceRow = new QHBoxLayout;
    advanceRow->setSpacing(2);
    for (QWidget *w : std::initializer_list<QWidget *> { segmentSizeSpin, autoAdvanceCheck, condition1Combo,
             condition1Sign, condition1Spin, condition2Combo, condition2Sign, condition2Spin, advanceLabel,
             otherwiseLabel, actionCombo, progressLabel, progressCombo })
        advanceRow->addWidget(w);
    advanceRow->addStretch();
    grid->addLayout(advanceRow, 2, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {
             searchButton, copyButton, blanksButton, symbolsButton, shuffleButton, sendButton, wholeButton })
        buttons->addWidget(w);
    grid->addLayout(buttons, 3, 0, 1, 2);
}

void Form::makeConnections()
{
    connect(sourceList, &QListWidget::itemSelectionChanged, this, &Form::itemSlot);
    connect(previewEdit, &QPlainTextEdit::textChanged, this, &Form::count);
    connect(progressCombo, &QComboBox::textActivated, this, &Form::zdSlot);
    connect(segmentSizeSpin, qOverload<int>(&QSpinBox::valueChanged), this, &Form::wordNumberChangeSlot);
    connect(searchButton, &QPushButton::clicked, this, &Form::searchSlot);
    connect(copyButton, &QPushButton::clicked, this, &Form::copySlot);
    connect(blanksButton, &QPushButton::clicked, this, &Form::qcSlot);
    connect(symbolsButton, &QPushButton::clicked, this, &Form::fhSlot);
    connect(shuffleButton, &QPushButton::clicked, this, &Form::random);
    connect(sendButton, &QPushButton::clicked, this, &Form::emit_signal_infosend);
    connect(wholeButton, &QPushButton::clicked, this, &Form::sendAllText);
    connect(soloCheck, &QCheckBox::clicked, this, &Form::dlSlot);
    connect(autoSendCombo, &QComboBox::textActivated, this, qOverload<QString>(&Form::fwSlot));
    connect(periodSpin, qOverload<int>(&QSpinBox::valueChanged), this, qOverload<int>(&Form::fwSlot));
    connect(autoAdvanceCheck, &QCheckBox::clicked, this, &Form::checkSlot);
    connect(condition1Combo, &QComboBox::textActivated, this, &Form::autoSlot);
    connect(condition1Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Form::autoSlot2);
    connect(condition2Combo, &QComboBox::textActivated, this, &Form::secondConditionComboboxSlot);
    connect(condition2Spin, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &Form::secondConditionSpinBoxSlot);
    connect(actionCombo, &QComboBox::textActivated, this, &Form::autoSlot3);
}

// Showing a stored threshold is no change by the user: the spin box's handler stays quiet.
void Form::showThreshold(QDoubleSpinBox *spin, QLabel *sign, AdvanceCondition which, const QString &name)
{
    const SendingOptions::ThresholdShown shown = SendingOptions::shownThreshold(which, name);
    const QSignalBlocker blocker(spin);
    spin->setValue(shown.value);
    sign->setText(shown.sign);
}

void Form::loadConditions()
{
    const SendingOptions::Visibility v = SendingOptions::visibility();
    periodSpin->setVisible(v.periodVisible);
    periodLabel->setVisible(v.periodVisible);
    for (QWidget *w : std::initializer_list<QWidget *> { autoSendCombo, periodSpin, periodLabel })
        w->setEnabled(v.autoSendEnabled);
    showThreshold(condition1Spin, condition1Sign, AdvanceCondition::First, condition1Combo->currentText());
    showThreshold(condition2Spin, condition2Sign, AdvanceCondition::Second, condition2Combo->currentText());
}

void Form::copySlot()
{
    m_logic.copy();
}

void Form::qcSlot()
{
    m_logic.removeBlanks();
}

void Form::fhSlot()
{
    m_logic.replaceSymbols();
}

void Form::sendAllText()
{
    m_logic.sendAll();
}

void Form::itemSlot()
{
    m_logic.chooseRow(sourceList->currentRow());
}

void Form::count()
{
    if (!m_settingPreview)
        m_logic.previewEdited();
}

void Form::random()
{
    m_logic.shuffle();
}

void Form::emit_signal_infosend()
{
    m_logic.send();
}

void Form::checkSlot(bool on)
{
    const QString warning = SendingOptions::setAutoAdvance(on);
    if (!warning.isEmpty())
        m_prompts.showInfo(warning);
}

void Form::dlSlot(bool on)
{
    SendingOptions::setSolo(on);
    loadConditions();
}

void Form::autoSlot(QString name)
{
    SendingOptions::chooseMetric(AdvanceCondition::First, name);
    showThreshold(condition1Spin, condition1Sign, AdvanceCondition::First, name);
}

void Form::autoSlot2(double value)
{
    SendingOptions::storeThresholdOf(AdvanceCondition::First, condition1Combo->currentText(), value);
}

void Form::secondConditionComboboxSlot(QString name)
{
    SendingOptions::chooseMetric(AdvanceCondition::Second, name);
    showThreshold(condition2Spin, condition2Sign, AdvanceCondition::Second, name);
}

void Form::secondConditionSpinBoxSlot(double value)
{
    SendingOptions::storeThresholdOf(AdvanceCondition::Second, condition2Combo->currentText(), value);
}

void Form::autoSlot3(QString action)
{
    SendingOptions::chooseAction(action);
}

void Form::zdSlot(QString name)
{
    m_logic.chooseProgress(name);
}

void Form::fwSlot(QString choice)
{
    const QString warning = SendingOptions::chooseAutoSend(choice);
    if (!warning.isEmpty())
        m_prompts.showInfo(warning);
    loadConditions();
}

void Form::fwSlot(int seconds)
{
    SendingOptions::setPeriod(seconds);
}

void Form::wordNumberChangeSlot(int value)
{
    m_logic.segmentSizeChanged(value);
}

void Form::searchSlot()
{
    m_logic.search();
}

void Form::addSourceRows(const QStringList &texts)
{
    const QSignalBlocker blocker(sourceList);
    sourceList->addItems(texts);
}

void Form::selectSourceRow(int row)
{
    const QSignalBlocker blocker(sourceList);
    sourceList->setCurrentRow(row);
}

void Form::showPreview(const QString &text)
{
    m_settingPreview = true;
    previewEdit->setPlainText(text);
    m_settingPreview = false;
}

QString Form::previewText() const
{
    return previewEdit->toPlainText();
}

void Form::setPreviewEditable(bool editable)
{
    previewEdit->setReadOnly(!editable);
}

void Form::showTitle(const QString &text)
{
    ui->lab_Title->setText(text);
}

void Form::showTotal(const QString &text)
{
    totalLabel->setText(text);
}

void Form::setProgressMode(bool on)
{
    progressLabel->setVisible(on);
    progressCombo->setVisible(on);
    for (QWidget *w :
        std::initializer_list<QWidget *> { autoAdvanceCheck, condition1Combo, condition1Sign, condition1Spin,
            condition2Combo, condition2Sign, condition2Spin, advanceLabel, otherwiseLabel, actionCombo })
        w->setVisible(!on);
}

void Form::showProgressItems(const QStringList &names, int current)
{
    const QSignalBlocker blocker(progressCombo);
    progressCombo->clear();
    progressCombo->addItems(names);
    progressCombo->setCurrentIndex(current);
}

void Form::showProgress(const QString &text)
{
    progressLabel->setText(text);
}

void Form::showSegmentSize(int size)
{
    segmentSizeSpin->setValue(size);
}

int Form::segmentSize() const
{
    return segmentSizeSpin->value();
}

void Form::showAutoSend(const QString &choice)
{
    const QSignalBlocker blocker(autoSendCombo);
    selectByText(autoSendCombo, choice);
    loadConditions();
}

QString Form::clipboardText() const
{
    return QGuiApplication::clipboard()->text();
}

void Form::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// The window goes before the sending starts: while this modal window stays in front, the
// first segment could not be posted into the chat window (a window manager keeps the focus
// here). Closing only defers its deletion, so the signal still leaves from a living window.
void Form::sendSegments(
    int size, const QString &title, const QString &text, const QString &segment, const QString &notice)
{
    close();
    emit infoSend(size, title, text, segment, notice);
}

void Form::sendChallenge(const QString &title)
{
    close();
    emit challengeSend(title);
}

void Form::requestsAnswered()
{
    if (m_closed)
        deleteLater();
}

void Form::closeEvent(QCloseEvent *event)
{
    event->accept();
    m_closed = true;
    // A reply still on its way needs the window's logic; the last one frees the window.
    if (m_logic.pendingRequests() == 0)
        deleteLater();
}

void Form::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
