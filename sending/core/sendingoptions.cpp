#include "sending/core/sendingoptions.h"

#include "app/core/myapp.h"

namespace
{

const QString afterTyping()
{
    return QStringLiteral("跟打结束自动发文");
}

} // namespace

namespace SendingOptions
{

QStringList autoSendChoices()
{
    return { afterTyping(), QStringLiteral("周期发文"), QStringLiteral("不处理") };
}

QStringList metricNames()
{
    QStringList names;
    for (const AdvanceMetric &metric : advanceMetrics())
        names << metric.name;
    return names;
}

QStringList actionChoices()
{
    return { QStringLiteral("乱序"), QStringLiteral("词组乱序"), QStringLiteral("重打"), QStringLiteral("不处理") };
}

Visibility visibility()
{
    Visibility v;
    v.periodVisible = myApp::Fw == QStringLiteral("周期发文");
    v.autoSendEnabled = !myApp::Dl;
    return v;
}

ThresholdShown shownThreshold(AdvanceCondition which, const QString &metricName)
{
    ThresholdShown shown;
    if (const AdvanceMetric *metric = findAdvanceMetric(metricName)) {
        shown.value = thresholdValue(thresholdKey(*metric, which));
        shown.sign = signText(metric->sign);
    }
    return shown;
}

void setSolo(bool on)
{
    myApp::Dl = on;
    myApp::WriteConfig();
}

QString chooseAutoSend(const QString &choice)
{
    QString warning;
    if (choice == afterTyping() && !myApp::Dl && myApp::Zdhd)
        warning = QStringLiteral("和下方自动换段功能重复，请选择不处理。");
    myApp::Fw = choice;
    myApp::WriteConfig();
    return warning;
}

void setPeriod(int seconds)
{
    myApp::Fwtime = seconds;
    myApp::WriteConfig();
}

QString setAutoAdvance(bool on)
{
    QString warning;
    if (on && !myApp::Dl && myApp::Fw == afterTyping())
        warning = QStringLiteral("和上方跟打结束自动发文功能重复，请选择不处理。");
    myApp::Zdhd = on;
    myApp::WriteConfig();
    return warning;
}

ThresholdShown chooseMetric(AdvanceCondition which, const QString &metricName)
{
    (which == AdvanceCondition::First ? myApp::Zdhd2 : myApp::SecondConditionStandard) = metricName;
    myApp::WriteConfig();
    return shownThreshold(which, metricName);
}

void storeThresholdOf(AdvanceCondition which, const QString &metricName, double value)
{
    const AdvanceMetric *metric = findAdvanceMetric(metricName);
    if (!metric)
        return;
    storeThreshold(thresholdKey(*metric, which), value);
    myApp::WriteConfig();
}

void chooseAction(const QString &choice)
{
    myApp::Zdhd5 = choice;
    myApp::WriteConfig();
}

QString resolveConflictAtSend()
{
    if (myApp::Fw != afterTyping() || !myApp::Zdhd)
        return QString();
    myApp::Fw = QStringLiteral("不处理");
    myApp::WriteConfig();
    return QStringLiteral("配置冲突，已关闭自动发文，当前为达标自动换段模式");
}

} // namespace SendingOptions
