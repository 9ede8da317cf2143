#pragma once

#include "app/dialogs.h"

namespace Ui
{
class frmMessageBox3;
}

// The donation dialog with the two payment pictures; no buttons, exec() gives 0.
class frmMessageBox3 : public FramelessDialog
{
    Q_OBJECT

public:
    explicit frmMessageBox3(QWidget *parent = nullptr);
    ~frmMessageBox3() override;

    // `text` is not used; flag 0 shows "赞助软件（感谢支持！）" as the title.
    void setContent(const QString &text, int flag);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initForm();

    Ui::frmMessageBox3 *ui;
};
