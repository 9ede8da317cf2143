/*
 * Builds two samples for looking at a skin: a dialog with controls in various states, and a menu.
 * States such as disabled, checked and partly checked are set up explicitly, because style rules
 * can treat each differently. Object names and dynamic properties are there for style sheet
 * selectors to match. Both functions return a top-level object without a parent, so the caller
 * owns it, and deleting it deletes what it contains.
 */
#pragma once

#include "app/switchbutton.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QVBoxLayout>

// A frameless window with one of each kind of control the program shows.
inline QWidget *makeSampler()
{
    auto *window = new QDialog;
    // A dynamic property can be matched by a selector such as [Form="true"], and the object names
    // below by #name; changing either detaches the control from rules written for it.
    window->setProperty("Form", true);
    auto *layout = new QVBoxLayout(window);
    auto *title = new QWidget(window);
    title->setObjectName(QStringLiteral("widget_title"));
    auto *titleLayout = new QHBoxLayout(title);
    for (const char *name : { "lab_Ico", "lab_Title" }) {
        auto *label = new QLabel(QStringLiteral("星梭跟打器"), title);
        label->setObjectName(QString::fromLatin1(name));
        titleLayout->addWidget(label);
    }
    auto *close = new QPushButton(QStringLiteral("x"), title);
    close->setObjectName(QStringLiteral("btnMenu_Close"));
    titleLayout->addWidget(close);
    layout->addWidget(title);

    auto *menuBar = new QMenuBar(window);
    menuBar->addMenu(QStringLiteral("功能"))->addAction(QStringLiteral("皮肤"));
    layout->addWidget(menuBar);
    auto *disabled = new QPushButton(QStringLiteral("禁用"), window);
    disabled->setEnabled(false);
    auto *checked = new QPushButton(QStringLiteral("按下"), window);
    checked->setCheckable(true);
    checked->setChecked(true);
    auto *combo = new QComboBox(window);
    combo->addItems({ QStringLiteral("跟打模式"), QStringLiteral("自由模式") });
    auto *disabledCombo = new QComboBox(window);
    disabledCombo->setEnabled(false);
    auto *disabledSpin = new QSpinBox(window);
    disabledSpin->setEnabled(false);
    // The four check boxes cover partly checked, checked, disabled while off, and disabled while
    // on.
    auto *partial = new QCheckBox(QStringLiteral("部分"), window);
    partial->setTristate(true);
    partial->setCheckState(Qt::PartiallyChecked);
    auto *on = new QCheckBox(QStringLiteral("开启"), window);
    on->setChecked(true);
    auto *offDisabled = new QCheckBox(QStringLiteral("禁用"), window);
    offDisabled->setEnabled(false);
    auto *onDisabled = new QCheckBox(QStringLiteral("禁用"), window);
    onDisabled->setChecked(true);
    onDisabled->setEnabled(false);
    // Radio buttons with the same parent exclude each other. The second one, made in the loop at
    // the end, also has window as parent, so it stays off and both looks are visible.
    auto *radio = new QRadioButton(QStringLiteral("单选"), window);
    radio->setChecked(true);
    auto *group = new QGroupBox(QStringLiteral("分组"), window);
    // Constructing the layout with the group as parent installs it, which is why the next line can
    // fetch it through layout().
    new QVBoxLayout(group);
    group->layout()->addWidget(new QLineEdit(QStringLiteral("输入"), group));
    auto *list = new QListWidget(window);
    // Thirty rows in a list 60 pixels high would leave 2 pixels a row, so the vertical scroll bar
    // has something to scroll. Counting starts at 0, so row 1, made current below, reads 第1段.
    for (int i = 0; i < 30; ++i)
        list->addItem(QStringLiteral("第%1段").arg(i));
    list->setCurrentRow(1);
    list->setFixedHeight(60);
    auto *table = new QTableView(window);
    // The table is made the parent because setModel() does not take ownership. The 30 rows exceed
    // the fixed height of 80 pixels, so this view scrolls as well; the cells stay empty.
    auto *model = new QStandardItemModel(30, 3, table);
    model->setHorizontalHeaderLabels({ QStringLiteral("速度"), QStringLiteral("击键"), QStringLiteral("码长") });
    table->setModel(model);
    table->setFixedHeight(80);
    auto *tabs = new QTabWidget(window);
    // The pages need no parent here, as the tab widget takes them over.
    tabs->addTab(new QWidget, QStringLiteral("速度"));
    tabs->addTab(new QWidget, QStringLiteral("击键"));
    auto *progress = new QProgressBar(window);
    // The default range is 0 to 100, so 40 shows both the filled and the empty part of the bar.
    progress->setValue(40);
    auto *slider = new QSlider(Qt::Horizontal, window);
    auto *splitter = new QSplitter(Qt::Vertical, window);
    splitter->addWidget(new QTextEdit(QStringLiteral("对照区"), splitter));
    splitter->addWidget(new QPlainTextEdit(QStringLiteral("跟打区"), splitter));
    auto *input = new QWidget(window);
    input->setObjectName(QStringLiteral("frmInput"));
    auto *cell = new QLabel(QStringLiteral("候选"), input);
    cell->setProperty("labVideo", true);
    auto *status = new QStatusBar(window);
    status->addWidget(new QLabel(QStringLiteral("段号: 1"), status));
    // The element type is spelled out because the pointers are of different widget classes and no
    // common type would be deduced. The order of the list is the order from top to bottom in the
    // window.
    for (QWidget *w : std::initializer_list<QWidget *> { new QPushButton(QStringLiteral("确定"), window), disabled,
             checked, combo, disabledCombo, new QSpinBox(window), new QDoubleSpinBox(window), disabledSpin, partial, on,
             offDisabled, onDisabled, radio, new QRadioButton(QStringLiteral("另一个"), window), group, list, table,
             tabs, progress, slider, splitter, input, new SwitchButton(window), status })
        layout->addWidget(w);
    return window;
}

// A menu as the skin menu shows one: a checked entry of an exclusive group, a checked
// entry, a separator and a submenu.
inline QMenu *makeSamplerMenu()
{
    auto *menu = new QMenu;
    // An action group is exclusive by default, so checking one skin unchecks the other. With the
    // menu as parent it is deleted together with it.
    auto *group = new QActionGroup(menu);
    for (const char *text : { "白色", "PS黑色" }) {
        QAction *skin = menu->addAction(QString::fromUtf8(text));
        skin->setCheckable(true);
        skin->setActionGroup(group);
    }
    // The group lists its actions in the order they were added, so this checks 白色.
    group->actions().first()->setChecked(true);
    QAction *flag = menu->addAction(QStringLiteral("开启随机皮肤"));
    flag->setCheckable(true);
    flag->setChecked(true);
    menu->addSeparator();
    menu->addMenu(QStringLiteral("外观"))->addAction(QStringLiteral("字体"));
    // A disabled entry, so that its greyed look appears beside the enabled ones.
    menu->addAction(QStringLiteral("设置轮播时间"))->setEnabled(false);
    return menu;
}
