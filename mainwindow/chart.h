#pragma once

#include "app/dialogs.h"

#include <QtCore/QStringList>
#include <QtCore/QVector>
#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

class LinePlot;

namespace Ui
{
class chart;
}

// 曲线图: how speed, keystroke rate and code length developed during the last finished
// text, one line plot each. A frameless top-level window; the main window feeds it through
// updateChartInfoSignal and forgets it when it sends sendQuit.
class chart : public FramelessWidget
{
    Q_OBJECT

public:
    explicit chart(QWidget *parent = nullptr);
    ~chart() override;

    // What the window holds, for the main window's tests.
    int dataPointCount() const { return m_pointCount; }
    // The widget of plot `index` (0 speed, 1 keystrokes, 2 code lengths); null when the
    // plotting module could not be opened.
    QWidget *plot(int index) const;

signals:
    void sendQuit(QString name);

public slots:
    void recvChartInfoSlot(
        const QString &info, const QString &speeds, const QString &keystrokes, const QString &codeLengths);
    void LoadPlot1();
    void LoadPlot2();
    void LoadPlot3();

private slots:
    void on_ckXGrid_stateChanged(int state);
    void on_ckYGrid_stateChanged(int state);
    void on_ckText_stateChanged(int state);
    void on_ckMove_stateChanged(int state);
    void on_ckBackground_stateChanged(int state);
    void on_tabWidget_currentChanged(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The plots, from the plotting module; without it each tab says why it cannot draw.
    void initPlots();
    // The plots in the window's palette, which the skin sets.
    void followPalette();
    void loadPlot(int index, const QString &history);
    void showCount(const QString &history);
    void replotAll();

    Ui::chart *ui;
    QString m_info;
    QString m_speeds;
    QString m_keystrokes;
    QString m_codeLengths;
    int m_pointCount = 0;
    QVector<double> m_x[3];
    QVector<double> m_y[3];
    std::vector<std::unique_ptr<LinePlot>> m_plots;
    int m_xTickCount = 10;
    int m_yTickCount = 10;
};
