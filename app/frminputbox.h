#pragma once

#include "app/dialogs.h"

#include <QtCore/QString>

namespace Ui
{
class frmInputBox;
}

// One line of text. After exec(): 1 and `value` = the entered text after
// "是(&Y)"; 0 and a null `value` after "否(&N)", the close button or Escape.
class frmInputBox : public FramelessDialog
{
    Q_OBJECT

public:
    explicit frmInputBox(QWidget *parent = nullptr);
    ~frmInputBox() override;

    void setParameter(const QString &prompt);

    QString value;

private slots:
    void on_btnOk_clicked();

private:
    void initForm();

    Ui::frmInputBox *ui;
};
