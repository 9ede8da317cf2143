#pragma once

#include "app/dialogs.h"
#include "practice/core/inputsettingvalues.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QKeyEvent;

namespace Ui
{
class Inputsetting;
}

// The built-in input method's settings window (输入法设置), on two pages: it shows the store
// when it is made, stores nothing before 确定(&O) (but a code table chosen in 码表, which is
// stored at once), and then tells the input method window through input().
//
// It is application-modal; it frees itself once closed, so its opener holds it in a QPointer.
class Inputsetting : public FramelessWidget
{
    Q_OBJECT

public:
    explicit Inputsetting(QWidget *parent = nullptr);
    ~Inputsetting() override;

signals:
    void input();

private slots:
    void changeText();
    void changeVisible();
    void changeStatus();
    void on_btnOk_clicked();
    void on_btnMoren_clicked();
    void on_mabiao_activated(const QString &name);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void initForm();
    void loadValues();
    void showValues(const InputSettingValues &values);
    InputSettingValues shownValues() const;

    Ui::Inputsetting *ui;
};
