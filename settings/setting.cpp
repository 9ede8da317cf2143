/*
 * Shows the settings fields in the form's widgets and carries the user's changes back. Widgets are
 * found by the object names in the settings table, and the kind of control decides how a value is
 * set or read. The constructor prepares the form and then loads the values; OK takes the fields,
 * lets the editor check and store them, starts the web update, emits setting() and closes. The
 * flags `closed` and `requestPending` together decide when the dialog is deleted: whichever of
 * closing and the reply comes last does it.
 */
#include "settings/setting.h"

#include "app/dialogs.h"
#include "app/core/myapp.h"
#include "app/iconhelper.h"
#include "app/shortcuttext.h"
#include "app/switchbutton.h"
#include "resources/resources.h"
#include "ui_setting.h"

#include <QtCore/QPointer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <utility>

namespace
{

// `label` must match the object name of a QLabel in the form; a tip whose label is not found is
// passed over in setToolTips().
struct LabelTip {
    const char *label;
    QString tip;
};

// The tool tips of the labels (object names of the form).
const QVector<LabelTip> &labelTips()
{
    static const QVector<LabelTip> tips = {
        { "ManZi", QStringLiteral("低于某瞬时速度时收集上屏的字") },
        { "FanyeLabel", QStringLiteral("翻页字数最多支持1000字") },
        { "Sudu", QStringLiteral("平均每分钟打字总数") },
        { "Jijian", QStringLiteral("平均每秒按键数量") },
        { "Machang", QStringLiteral("平均每字按键数量") },
        { "Zishu", QStringLiteral("跟打字数") },
        { "Shijian", QStringLiteral("跟打用时") },
        { "Huigai", QStringLiteral("字已上屏时按下BackSpace的次数") },
        { "Tuige", QStringLiteral("字未上屏时按下BackSpace的次数") },
        { "Huiche", QStringLiteral("回车使用量") },
        { "Jianshu", QStringLiteral("总按键数") },
        { "Xuanchong", QStringLiteral("使用数字及分号引号选重码的键数") },
        { "Jianzhun", QStringLiteral("按键精准度") },
        { "Jianfa",
            QStringLiteral("左右手按键比率\n长按键时，显示0.00%\n左手按键为0时，显示-100.00%\n"
                           "右手按键为0时，显示+100.00%\n其余情况为正常情况，100.00%说明左右手按键比率为1:1") },
        { "Chongda", QStringLiteral("重打的次数") },
        { "Daci", QStringLiteral("打词字数占跟打总数的比率") },
        { "Cuozi", QStringLiteral("打错的字数") },
        { "Peakvalue", QStringLiteral("最佳速度、击键、码长组合") },
        { "TypingDetail", QStringLiteral("跟打详情") },
        { "Kjlb", QStringLiteral("全局快捷键，重启软件后才能注销之前的快捷键。") },
        { "spdLabel", QStringLiteral("范围 ：1-9，数值越高语速越快") },
        { "pitLabel", QStringLiteral("范围 ：1-9，建议保持默认值") },
        { "volLabel", QStringLiteral("范围 ：1-9，建议保持默认值") },
        { "playDelayLabel", QStringLiteral("载文后播放语音的延时时间") },
        { "perLabel", QStringLiteral("强烈建议使用萝莉音小美同学哦！") },
        { "quChuLabel", QStringLiteral("带英文的文本不生效") },
        { "Tihuan", QStringLiteral("全角转半角，英文符号转中文符号。") },
    };
    return tips;
}

} // namespace

Setting::Setting(QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::Setting)
    , editor(&Setting::portableShortcut)
{
    XsResources::init();
    ui->setupUi(this);
    // Set before the first show, because Qt does not apply a new modality to a window that is
    // already visible.
    setWindowModality(Qt::ApplicationModal);
    initForm();
    loadValues();
}

Setting::~Setting()
{
    delete ui;
}

void Setting::setUpdateRequest(SettingsEditor::UpdateRequest request)
{
    updateRequest = std::move(request);
}

// The editor compares shortcuts as plain strings, so the portable form matters: it does not vary
// with the platform or the language, and equal sequences give equal text.
QString Setting::portableShortcut(const QString &text)
{
    return shortcutSequence(text).toString(QKeySequence::PortableText);
}

void Setting::initForm()
{
    setProperty("Form", true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    // The two close buttons are connected by hand. The OK and default buttons have no connect()
    // here: setupUi() connects them through the slot names on_btnOk_clicked and
    // on_btnMoren_clicked, so renaming a button or its slot breaks the link.
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->btnClose, &QPushButton::clicked, this, &QWidget::close);
    fitToTheSkin();
}

void Setting::fitToTheSkin()
{
    // The skin's padding counts from here on.
    ensurePolished();
    // A skin pads a button 12 pixels on each side: "恢复默认" with its picture needs more than
    // the form's 101 pixels. A bottom button too narrow for its text grows to its left, where
    // the row has room, and the buttons to its left move along, 9 pixels apart as in the form.
    int rightEdge = ui->btnClose->geometry().right() + 1;
    // Goes from right to left, since each button limits the one after it. QRect::right() is one
    // pixel short of the real edge, hence the + 1. If the first button ends at 600 and needs 120
    // pixels, it starts at 480 and the next may end at 471 at most. A button that already ends
    // further left keeps its right edge.
    for (QPushButton *button : { ui->btnClose, ui->btnOk, ui->btnMoren }) {
        button->ensurePolished();
        const QRect place = button->geometry();
        const int width = qMax(place.width(), button->sizeHint().width());
        const int right = qMin(place.right() + 1, rightEdge);
        button->setGeometry(right - width, place.y(), width, place.height());
        rightEdge = right - width - 9;
    }
    // The three choices of 跟打设置 keep the form's 87 pixels: a point smaller, with a narrow
    // arrow and little padding, their five characters show whole.
    for (QComboBox *combo : { ui->gdzw, ui->gdjs, ui->gdhq }) {
        QFont smaller = combo->font();
        smaller.setPointSizeF(smaller.pointSizeF() - 1);
        combo->setFont(smaller);
        combo->setStyleSheet(
            QStringLiteral("QComboBox{padding-left:2px;padding-right:2px;}QComboBox::drop-down{width:14px;}"));
    }
}

// Meant to run once, from the constructor: a second call would connect the page buttons again. The
// editor is loaded before the boxes are filled, because items() for a folder row comes from the
// listing that load() makes.
void Setting::loadValues()
{
    for (const SettingsEditor::Page &page : SettingsEditor::pages())
        connect(findChild<QPushButton *>(page.button), &QPushButton::clicked, this, &Setting::changeStatus);
    changeText();
    changeVisible();
    ui->btnJiben->setText(SettingsEditor::markedText(SettingsEditor::pages().first().text));
    ui->jiben->show();
    setToolTips();

    editor.load();
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        if (auto *combo = findChild<QComboBox *>(row->control.object)) {
            // Adding items to an empty combo box makes Qt select the first one. showFields() must
            // therefore follow and set the real index, or -1 for a value that is not listed;
            // otherwise takeFields() would store the first item in place of that value.
            combo->clear();
            combo->addItems(editor.items(*row));
        }
    }
    showFields();
}

void Setting::setToolTips()
{
    for (const LabelTip &tip : labelTips()) {
        if (auto *label = findChild<QLabel *>(QLatin1String(tip.label)))
            label->setToolTip(tip.tip);
    }
}

void Setting::showFields()
{
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        QWidget *control = findChild<QWidget *>(row->control.object);
        const QVariant value = editor.field(*row);
        switch (row->control.kind) {
        case ControlKind::Switch:
            if (auto *button = qobject_cast<SwitchButton *>(control))
                button->setOn(value.toBool());
            break;
        case ControlKind::CheckBox:
            if (auto *box = qobject_cast<QCheckBox *>(control))
                box->setChecked(value.toBool());
            break;
        case ControlKind::LineEdit:
            if (auto *line = qobject_cast<QLineEdit *>(control))
                line->setText(value.toString());
            break;
        case ControlKind::SpinBox:
            if (auto *spin = qobject_cast<QSpinBox *>(control)) {
                // The range comes first because setValue() clamps to the range in force. A spin
                // box starts with 0 to 99 unless the form says otherwise, and a value of 200 set
                // too early would end as 99.
                spin->setRange(row->limits.lowest, row->limits.highest);
                spin->setValue(value.toInt());
            }
            break;
        case ControlKind::ComboByIndex:
        case ControlKind::ComboByText:
            if (auto *combo = qobject_cast<QComboBox *>(control))
                combo->setCurrentIndex(editor.selectedItem(*row));
            break;
        case ControlKind::None:
            break;
        }
    }
}

// The reverse of showFields(), with the same choice by kind. It writes only to the editor's
// fields, so a refused confirmation leaves the user's input in both the controls and the fields.
void Setting::takeFields()
{
    for (const SettingRow *row : SettingsTable::dialogRows()) {
        QWidget *control = findChild<QWidget *>(row->control.object);
        switch (row->control.kind) {
        case ControlKind::Switch:
            if (auto *button = qobject_cast<SwitchButton *>(control))
                editor.setField(*row, button->state);
            break;
        case ControlKind::CheckBox:
            if (auto *box = qobject_cast<QCheckBox *>(control))
                editor.setField(*row, box->isChecked());
            break;
        case ControlKind::LineEdit:
            if (auto *line = qobject_cast<QLineEdit *>(control))
                editor.setField(*row, line->text());
            break;
        case ControlKind::SpinBox:
            if (auto *spin = qobject_cast<QSpinBox *>(control))
                editor.setField(*row, spin->value());
            break;
        case ControlKind::ComboByIndex:
        case ControlKind::ComboByText:
            // A box without a selection shows a value that is none of its items: it stays.
            if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->currentIndex() >= 0) {
                editor.setField(*row,
                    row->control.kind == ControlKind::ComboByIndex ? QVariant(combo->currentIndex())
                                                                   : QVariant(combo->currentText()));
            }
            break;
        case ControlKind::None:
            break;
        }
    }
}

void Setting::changeText()
{
    for (const SettingsEditor::Page &page : SettingsEditor::pages())
        findChild<QPushButton *>(page.button)->setText(page.text);
}

void Setting::changeVisible()
{
    for (const SettingsEditor::Page &page : SettingsEditor::pages())
        findChild<QWidget *>(page.page)->hide();
}

void Setting::changeStatus()
{
    // The slot serves all page buttons and tells them apart by the sender's object name. Called
    // directly, without a signal, it finds no name and changes nothing.
    const QString name = sender() ? sender()->objectName() : QString();
    for (const SettingsEditor::Page &page : SettingsEditor::pages()) {
        if (page.button != name)
            continue;
        changeText();
        changeVisible();
        findChild<QPushButton *>(page.button)->setText(SettingsEditor::markedText(page.text));
        findChild<QWidget *>(page.page)->show();
        return;
    }
}

void Setting::on_btnOk_clicked()
{
    takeFields();
    const SettingsEditor::Result result = editor.confirm();
    if (result.outcome != SettingsEditor::Outcome::Stored) {
        // The dialog stays open with the entries as typed, so the user can correct them and press
        // OK again.
        showErrorBox(result.message, Qt::PlainText);
        return;
    }
    if (!result.written)
        qWarning("The settings could not be written to %s", qUtf8Printable(myApp::settingsFilePath()));
    // Comes after confirm(), because the names sent are read from the store, and before close(),
    // because closeEvent() must already see whether a reply is pending.
    updateSetting();
    // The signal takes references to non-const bool, so it needs named variables; the members of
    // the const result would not bind to them.
    bool codeTableChanged = result.codeTableChanged;
    bool pagingChanged = result.pagingChanged;
    emit setting(codeTableChanged, pagingChanged);
    close();
}

void Setting::on_btnMoren_clicked()
{
    // The defaults reach only the fields and controls. Closing without OK drops them.
    editor.restoreDefaults();
    showFields();
}

void Setting::updateSetting()
{
    // The dialog stays alive until the reply: whoever answers may still reach it.
    QPointer<Setting> self(this);
    // Set before the call, so that an answer arriving before sendUpdate() returns is not
    // overwritten. If nothing was sent, no answer will come, and the flag is taken back below, or
    // the closed dialog would never be deleted.
    requestPending = true;
    const bool sent = SettingsEditor::sendUpdate(updateRequest, [self] {
        if (!self)
            return;
        // If the user has closed the dialog already, closeEvent() left the deletion to this point.
        // If it is still open, clearing the flag lets closeEvent() delete it later.
        self->requestPending = false;
        if (self->closed)
            self->deleteLater();
    });
    if (!sent)
        requestPending = false;
}

void Setting::keyPressEvent(QKeyEvent *event)
{
    // Goes through close() like the buttons, so closeEvent() sets `closed` and settles the
    // deletion here too.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Setting::closeEvent(QCloseEvent *event)
{
    // Closing checks nothing: a conflict stored by other means must not keep a modal dialog open.
    event->accept();
    closed = true;
    if (!requestPending)
        deleteLater();
}
