#pragma once

#include "practice/core/bmcxsearch.h"
#include "practice/practiceframe.h"

#include <QtWidgets/QDialog>

namespace Ui
{
class bmcx;
}

// The code-table lookup (编码查询): a text in the upper box, its codes from the chosen table
// of "编码文件" in the lower one, as codes alone or as the text with each found word followed
// by its code. The search itself is searchCodes(); here it is fed and shown.
class bmcx : public QDialog
{
    Q_OBJECT

public:
    explicit bmcx(QWidget *parent = nullptr);
    ~bmcx() override;

    void init();
    void initForm();

private slots:
    void on_btnMenu_Close_clicked();
    void on_btnMenu_Max_clicked();
    void on_btnMenu_Min_clicked();
    void on_mabiao_activated(const QString &name);
    void on_search_clicked();
    void on_paste_clicked();
    void on_copy_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    Ui::bmcx *ui;
    CodeLookupTable m_table;
    PracticeFrame m_frame;
};
