#pragma once

#include "practice/core/zigenpractice.h"
#include "practice/practiceframe.h"

#include <QtWidgets/QDialog>

namespace Ui
{
class zigen;
}

class QTimer;

// Radical practice (字根练习): a radical picture, its key typed into the answer field. The
// practice itself is RadicalPractice; here it is fed and shown.
class zigen : public QDialog
{
    Q_OBJECT

public:
    explicit zigen(QWidget *parent = nullptr, RandomDraw draw = RadicalPractice::seededDraw());
    ~zigen() override;

    void initForm();
    void fillCombos();
    void loadPictureSet();
    void showCodeHint();
    RadicalPractice &practice() { return m_practice; }

private slots:
    void on_btnMenu_Close_clicked();
    void on_btnMenu_Max_clicked();
    void on_btnMenu_Min_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_comboBox_activated(const QString &set);
    void on_pushButton_3_clicked();
    void on_checkBox_clicked(bool checked);
    void on_comboBox_2_activated(const QString &scheme);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void showLists();
    // The picture, the labels and the hint of the item the practice shows.
    void showItem();

    Ui::zigen *ui;
    RadicalPractice m_practice;
    PracticeFrame m_frame;
    QTimer *m_savedNotice;
};
