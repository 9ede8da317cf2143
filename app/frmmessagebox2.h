#pragma once

#include "app/dialogs.h"

namespace Ui
{
class frmMessageBox2;
}

// The send-results question and a few notices with fixed titles. Kinds
// (MessageBox2Type): 0 "成绩（是否发送成绩？）" with the "上传成绩" check box, 500 x 200;
// 1 donation prompt; 2 download address; 3 about; 4 notice. exec() gives 1 after the OK button.
class frmMessageBox2 : public FramelessDialog
{
    Q_OBJECT

public:
    explicit frmMessageBox2(QWidget *parent = nullptr);
    ~frmMessageBox2() override;

    // `format` Qt::PlainText shows a text from outside literally (see app/dialogs.h).
    void setContent(const QString &text, int kind, Qt::TextFormat format = Qt::AutoText);

private slots:
    void on_btnOk_clicked();
    // Stores the check mark in the setting Uploadcj at once, whichever button then closes.
    void on_checkBox_clicked(bool checked);

private:
    void initForm();

    Ui::frmMessageBox2 *ui;
};
