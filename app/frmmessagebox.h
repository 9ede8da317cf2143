#pragma once

#include "app/dialogs.h"

#include <memory>

namespace Ui
{
class frmMessageBox;
class frmMessageBox2;
} // namespace Ui

class QCheckBox;
class QLabel;
class QPushButton;

// The program's message box in its two forms. The icon form (frmMessageBox) has the kinds
// (MessageBoxType) 0 information ("提示", "确定(&O)"), 1 question ("询问", "是(&Y)" /
// "否(&N)"), 2 error ("错误", "确定(&O)"). The wide form (frmMessageBox2) has the kinds
// (MessageBox2Type) 0 "成绩（是否发送成绩？）" with the "上传成绩" check box, 500 x 200; 1 donation
// prompt; 2 download address; 3 about; 4 notice. Any other kind leaves the form as built.
// exec() gives 1 after the OK button, else 0.
class frmMessageBox : public FramelessDialog
{
    Q_OBJECT

public:
    enum class Form { Icon, Wide };

    explicit frmMessageBox(QWidget *parent = nullptr);
    explicit frmMessageBox(Form form, QWidget *parent = nullptr);
    ~frmMessageBox() override;

    // `format` Qt::PlainText shows a text from outside literally (see app/dialogs.h).
    void setContent(const QString &text, int kind, Qt::TextFormat format = Qt::AutoText);

private slots:
    void on_btnOk_clicked();

private:
    Form m_form;
    std::unique_ptr<Ui::frmMessageBox> m_iconForm;
    std::unique_ptr<Ui::frmMessageBox2> m_wideForm;
    // The parts both forms have, and the picture (icon form) and check box (wide form).
    QLabel *m_title = nullptr;
    QLabel *m_info = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QLabel *m_picture = nullptr;
    QCheckBox *m_upload = nullptr;
};
