#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

namespace Ui
{
class frmInputBox;
}

// One line of text. After exec(): 1 and `value` = the entered text after
// "是(&Y)"; 0 and a null `value` after "否(&N)", the close button or Escape.
class frmInputBox : public QDialog
{
    Q_OBJECT

public:
    explicit frmInputBox(QWidget *parent = nullptr);
    ~frmInputBox() override;

    void setParameter(const QString &prompt);

    QString value;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private slots:
    void on_btnOk_clicked();

private:
    void initForm();

    Ui::frmInputBox *ui;
    QPoint mousePoint;
    bool mousePressed = false;
};
