#pragma once

#include "app/dialogs.h"

namespace Ui
{
class frmMessageBox;
}

// Information, question or error box. Kinds (MessageBoxType): 0 information
// ("提示", "确定(&O)"), 1 question ("询问", "是(&Y)" / "否(&N)"), 2 error ("错误", "确定(&O)");
// any other kind leaves the form as built. exec() gives 1 after the OK button, else 0.
class frmMessageBox : public FramelessDialog
{
    Q_OBJECT

public:
    explicit frmMessageBox(QWidget *parent = nullptr);
    ~frmMessageBox() override;

    // `format` Qt::PlainText shows a text from outside literally (see app/dialogs.h).
    void setContent(const QString &text, int kind, Qt::TextFormat format = Qt::AutoText);

private slots:
    void on_btnOk_clicked();

private:
    void initForm();

    Ui::frmMessageBox *ui;
};
