#include "mainwindow/core/metrics.h"

#include "mainwindow/core/typingmodes.h"

#include <QtCore/QSet>
#include <QtCore/QVector>

#include <cmath>

namespace
{

// A division whose value is not finite (no time yet, nothing counted) shows as 0.
double ratio(double numerator, double denominator)
{
    if (denominator <= 0)
        return 0;
    const double value = numerator / denominator;
    return std::isfinite(value) ? value : 0;
}

} // namespace

QString Metrics::twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

MetricsValues Metrics::compute(const MetricsInput &in)
{
    MetricsValues v;
    v.typedCount = (!in.freeMode && in.typedCount > in.textLength) ? in.textLength : in.typedCount;
    v.elapsedMinutes = static_cast<double>(in.elapsedMs) / 60000.0;
    v.elapsedSeconds = v.elapsedMinutes * 60;
    v.countedChars = qMax(0, v.typedCount);
    const KeyCounters &k = in.counters;

    v.speedValue = ratio(v.countedChars, v.elapsedMinutes);
    v.speedText = twoDecimals(v.speedValue);
    v.extendsHistories = v.speedValue > 0 && v.typedCount > 1;

    v.keystrokeValue = ratio(k.keyCount, v.elapsedSeconds);
    v.keystrokeText = twoDecimals(v.keystrokeValue);

    v.codeLengthValue = ratio(k.keyCount, v.countedChars);
    v.codeLengthText = twoDecimals(v.codeLengthValue);

    if (k.keyCount == 0)
        v.keyAccuracyText = twoDecimals(0);
    else
        v.keyAccuracyText
            = twoDecimals(static_cast<double>(k.keyCount - k.backspaceCount - k.retypedKeyCount) / k.keyCount * 100);

    if (v.countedChars == 0) {
        v.wordRateText = twoDecimals(0);
    } else {
        const double r = static_cast<double>(in.wordCharCount) / v.countedChars;
        v.wordRateText = r >= 1 ? QStringLiteral("100.00") : twoDecimals(r * 100);
    }

    const int left = k.leftHandKeyCount;
    const int right = k.rightHandKeyCount;
    if (left == 0 && right == 0)
        v.handBalanceText = QStringLiteral("0.00");
    else if (left == 0)
        v.handBalanceText = QStringLiteral("-100.00");
    else if (right == 0)
        v.handBalanceText = QStringLiteral("+100.00");
    else
        v.handBalanceText = twoDecimals(static_cast<double>(left) / right * 100);
    return v;
}

void Metrics::extendHistories(ResultHistories &histories, const MetricsValues &values)
{
    if (!values.extendsHistories)
        return;
    const QString blank = QStringLiteral(" ");
    histories.speedHistory += values.speedText + blank;
    histories.keystrokeHistory += values.keystrokeText + blank;
    histories.codeLengthHistory += values.codeLengthText + blank;
}

QString Metrics::resultTimeText(const QString &minutes, const QString &seconds, const QString &milliseconds)
{
    return minutes + QLatin1Char(':') + seconds + QLatin1Char('.') + milliseconds;
}

void Metrics::writeRowFields(ResultFields &fields, const MetricsValues &values, const KeyCounters &counters,
    int typedCount, int wrongCount, int retypeCount, const QString &resultTime)
{
    const QString percent = QStringLiteral("%");
    fields.resultSpeedDisplay = values.speedText;
    fields.resultKeystroke = values.keystrokeText;
    fields.resultCodeLength = values.codeLengthText;
    fields.resultCharCount = QString::number(typedCount);
    fields.resultTime = resultTime;
    fields.resultCorrections = QString::number(counters.correctionCount);
    fields.resultBackspaces = QString::number(counters.backspaceCount - counters.correctionCount);
    fields.resultEnters = QString::number(counters.enterCount);
    fields.resultKeys = QString::number(counters.keyCount);
    fields.resultSelectRepeats = QString::number(counters.selectRepeatCount);
    fields.resultKeyAccuracy = values.keyAccuracyText + percent;
    fields.resultHandBalance = values.handBalanceText + percent;
    fields.resultWordRate = values.wordRateText + percent;
    fields.resultRetypes = QString::number(retypeCount);
    fields.resultWrongCount = QString::number(wrongCount);
}

QStringList Metrics::rowCells(const ResultFields &f, int mode)
{
    const QString wrongCell = TypingModes::scoresWithoutOrder(mode) ? QStringLiteral("--") : f.resultWrongCount;
    return { f.resultSpeedDisplay, f.resultKeystroke, f.resultCodeLength, f.resultCharCount, f.resultTime,
        f.resultCorrections, f.resultBackspaces, f.resultEnters, f.resultKeys, f.resultSelectRepeats,
        f.resultKeyAccuracy, f.resultHandBalance, f.resultRetypes, f.resultWordRate, wrongCell };
}

int Metrics::unorderedWrongCount(const QString &text, const QString &typed)
{
    // By code point, so a character outside the basic plane is one character.
    const QVector<uint> typedChars = typed.toUcs4();
    const QSet<uint> present(typedChars.cbegin(), typedChars.cend());
    int missing = 0;
    for (uint c : text.toUcs4()) {
        if (!present.contains(c))
            ++missing;
    }
    return missing;
}

EndScore Metrics::scoreEnd(ResultFields &fields, const MetricsValues &values, int wrongCount, int mode,
    const QString &currentText, const QString &typedText)
{
    EndScore score;
    score.wrongCount = wrongCount;
    fields.resultSpeed = values.speedText;
    if (wrongCount > 0) {
        if (TypingModes::scoresWithoutOrder(mode)) {
            score.wrongCount = unorderedWrongCount(currentText, typedText);
            fields.resultWrongCount = QString::number(score.wrongCount);
        }
        score.wrongCellChanged = true;
        if (score.wrongCount > 0) {
            fields.resultSpeed
                = twoDecimals(ratio(values.countedChars - 5.0 * score.wrongCount, values.elapsedMinutes));
            fields.resultSpeedDisplay = fields.resultSpeed + QLatin1Char('/') + values.speedText;
            score.speedCellChanged = true;
        }
    }
    if (values.countedChars > 0)
        fields.resultAccuracy
            = twoDecimals(static_cast<double>(values.countedChars - score.wrongCount) / values.countedChars * 100);
    else
        fields.resultAccuracy = twoDecimals(0);
    return score;
}

HandOn Metrics::handOn(bool popUp, bool limit, int limitSpeed, const QString &speedText)
{
    if (!popUp)
        return HandOn::SendAndUpload;
    if (limit && speedText.toDouble() <= limitSpeed)
        return HandOn::UploadOnly;
    return HandOn::AskUser;
}

Metrics::Condition Metrics::testCondition(const QString &name, const AdvanceFigures &f, const AdvanceThresholds &t)
{
    const AdvanceMetric *metric = findAdvanceMetric(name);
    if (!metric)
        return Condition::Unknown;
    const double value = metric->value(f);
    const double threshold = t.value(name);
    const bool met = metric->sign == AdvanceSign::AtLeast ? value >= threshold : value <= threshold;
    return met ? Condition::Met : Condition::NotMet;
}

bool Metrics::meetsSecondCondition(
    const QString &name, const AdvanceFigures &figures, const AdvanceThresholds &thresholds)
{
    return testCondition(name, figures, thresholds) != Condition::NotMet;
}

Advance Metrics::decideAdvance(bool autoAdvance, const QString &resultWrongCount, bool wholeTextSent,
    bool sendingStopped, const QString &firstName, const AdvanceThresholds &first, const QString &secondName,
    const AdvanceThresholds &second, const AdvanceFigures &figures)
{
    if (!autoAdvance || resultWrongCount.toInt() != 0 || wholeTextSent || sendingStopped)
        return Advance::Nothing;
    const bool secondMet = meetsSecondCondition(secondName, figures, second);
    const Condition firstMet = testCondition(firstName, figures, first);
    if (firstMet == Condition::Unknown)
        return Advance::Nothing;
    return (firstMet == Condition::Met && secondMet) ? Advance::NextSegment : Advance::AfterTextAction;
}

bool Metrics::freeModeEndRuns(int &finishCount, int mode, int typedCount)
{
    if (mode != FreeMode || typedCount <= 0 || finishCount != 0)
        return false;
    finishCount = 1;
    return true;
}
