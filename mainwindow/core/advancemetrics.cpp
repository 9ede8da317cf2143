#include "mainwindow/core/advancemetrics.h"

#include "app/core/myapp.h"

#include <cmath>

namespace
{

double keystroke(const AdvanceFigures &f)
{
    return f.resultKeystroke.toDouble();
}
double speed(const AdvanceFigures &f)
{
    return f.speedText.toDouble();
}
double codeLength(const AdvanceFigures &f)
{
    return f.codeLengthText.toDouble();
}
double corrections(const AdvanceFigures &f)
{
    return f.correctionCount;
}
// 退格 counts the Backspaces that did not reach the entry pane as corrections.
double backspaces(const AdvanceFigures &f)
{
    return f.backspaceCount - f.correctionCount;
}
double selectRepeats(const AdvanceFigures &f)
{
    return f.selectRepeatCount;
}
double keyAccuracy(const AdvanceFigures &f)
{
    return f.keyAccuracyText.toDouble();
}
double rounds(const AdvanceFigures &f)
{
    return f.typingRound;
}

} // namespace

const QVector<AdvanceMetric> &advanceMetrics()
{
    static const QVector<AdvanceMetric> table = {
        { QStringLiteral("击键"), &myApp::Zdhd3, &myApp::SecondConditionKeystroke, AdvanceSign::AtLeast, keystroke },
        { QStringLiteral("速度"), &myApp::Zdhd4, &myApp::SecondConditionSpeed, AdvanceSign::AtLeast, speed },
        { QStringLiteral("码长"), &myApp::Fwmc, &myApp::SecondConditionCodeLength, AdvanceSign::AtMost, codeLength },
        { QStringLiteral("回改"), &myApp::Fwhg, &myApp::SecondConditionHuiGai, AdvanceSign::AtMost, corrections },
        { QStringLiteral("退格"), &myApp::Fwtg, &myApp::SecondConditionBackspace, AdvanceSign::AtMost, backspaces },
        { QStringLiteral("选重"), &myApp::Fwxc, &myApp::SecondConditionSelectRepeat, AdvanceSign::AtMost,
            selectRepeats },
        { QStringLiteral("键准"), &myApp::Fwjz, &myApp::SecondConditionJianZhun, AdvanceSign::AtLeast, keyAccuracy },
        { QStringLiteral("次数"), &myApp::Fwnum, &myApp::SecondConditionNum, AdvanceSign::AtLeast, rounds },
    };
    return table;
}

const AdvanceMetric *findAdvanceMetric(const QString &name)
{
    for (const AdvanceMetric &metric : advanceMetrics()) {
        if (metric.name == name)
            return &metric;
    }
    return nullptr;
}

const ThresholdKey &thresholdKey(const AdvanceMetric &metric, AdvanceCondition which)
{
    return which == AdvanceCondition::First ? metric.firstKey : metric.secondKey;
}

double thresholdValue(const ThresholdKey &key)
{
    if (const auto *intKey = std::get_if<int *>(&key))
        return **intKey;
    return *std::get<double *>(key);
}

void storeThreshold(const ThresholdKey &key, double value)
{
    if (const auto *intKey = std::get_if<int *>(&key)) {
        // The spin box has two decimals; a count threshold keeps the whole part only.
        const double whole = std::trunc(value);
        **intKey = std::isfinite(whole) ? static_cast<int>(qBound(-2147483647.0, whole, 2147483647.0)) : 0;
        return;
    }
    *std::get<double *>(key) = value;
}

bool isIntegerThreshold(const ThresholdKey &key)
{
    return std::holds_alternative<int *>(key);
}

QString signText(AdvanceSign sign)
{
    return sign == AdvanceSign::AtLeast ? QStringLiteral("≥") : QStringLiteral("≤");
}

AdvanceThresholds storedThresholds(AdvanceCondition which)
{
    AdvanceThresholds thresholds;
    for (const AdvanceMetric &metric : advanceMetrics())
        thresholds.insert(metric.name, thresholdValue(thresholdKey(metric, which)));
    return thresholds;
}
