// The title notice and the text information labels of the status bar.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/helpers.h"
#include "mainwindow/session.h"

#include <QtWidgets/QLabel>

void frmMain::showTitleNotice(const QString &text, int ms)
{
    ui->lab_Title->setText(QStringLiteral("星梭跟打器[<font color='red';>%1</font>]").arg(text));
    if (ms < 0)
        return;
    waitProcessingEvents(ms);
    ui->lab_Title->setText(QStringLiteral("星梭跟打器"));
}

void frmMain::updateWindowTitle(const QString &suffix)
{
    if (suffix.isEmpty())
        ui->lab_Title->setText(QStringLiteral("星梭跟打器"));
    else
        ui->lab_Title->setText(QStringLiteral("星梭跟打器[%1]").arg(suffix));
}

void frmMain::refreshTextInfoLabels()
{
    if (!cloudGroupName.isEmpty())
        sourceLabel->setText(QStringLiteral("云跟打：") + cloudGroupName);
    else if (groupDisplayText == QStringLiteral("星梭潜水中……"))
        sourceLabel->setText(groupDisplayText);
    else
        sourceLabel->setText(QStringLiteral("QQ群: ") + groupDisplayText);
    segmentInfoLabel->setText(QStringLiteral("段号: ") + segmentLabel);
    titleInfoLabel->setToolTip(textState.textTitle);
    titleInfoLabel->setText(QStringLiteral("标题: ") + textState.textTitle);
    updateWindowTitle(QString());
    bottomDynamicChange();
}
