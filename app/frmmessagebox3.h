#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QDialog>

namespace Ui
{
class frmMessageBox3;
}

// The donation dialog with the two payment pictures; no buttons, exec() gives 0.
class frmMessageBox3 : public QDialog
{
    Q_OBJECT

public:
    explicit frmMessageBox3(QWidget *parent = nullptr);
    ~frmMessageBox3() override;

    // `text` is not used; flag 0 shows "赞助软件（感谢支持！）" as the title.
    void setContent(const QString &text, int flag);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initForm();

    Ui::frmMessageBox3 *ui;
    QPoint mousePoint;
    bool mousePressed = false;
};
