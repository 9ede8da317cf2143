#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <variant>

// The metrics that the automatic advance of a sending tests, in one table: the sending
// window's option controls show and store the thresholds through it, and the advance test
// after a text compares through it, so the two cannot disagree on a key or a sign.

// The figures that the advance conditions test, taken from the text that just ended.
struct AdvanceFigures {
    QString resultKeystroke;
    QString speedText;
    QString codeLengthText;
    QString keyAccuracyText;
    int correctionCount = 0;
    int backspaceCount = 0;
    int selectRepeatCount = 0;
    int typingRound = 0;
};

enum class AdvanceSign { AtLeast, AtMost }; // "≥", "≤"
enum class AdvanceCondition { First, Second };

// A threshold's setting: an int key (stored truncated toward zero) or a double key.
using ThresholdKey = std::variant<int *, double *>;

struct AdvanceMetric {
    QString name; // "击键" ... as the combo boxes offer it
    ThresholdKey firstKey; // condition 1
    ThresholdKey secondKey; // condition 2
    AdvanceSign sign;
    double (*value)(const AdvanceFigures &figures); // what the threshold is compared with
};

// The eight metrics in the order of the combo boxes.
const QVector<AdvanceMetric> &advanceMetrics();
// The metric of that name; null for a name outside the table.
const AdvanceMetric *findAdvanceMetric(const QString &name);

const ThresholdKey &thresholdKey(const AdvanceMetric &metric, AdvanceCondition which);
double thresholdValue(const ThresholdKey &key);
// Stores the value in the key's setting; an int key takes it truncated toward zero.
void storeThreshold(const ThresholdKey &key, double value);
bool isIntegerThreshold(const ThresholdKey &key);
QString signText(AdvanceSign sign);

// Thresholds of one condition by metric name.
using AdvanceThresholds = QHash<QString, double>;
AdvanceThresholds storedThresholds(AdvanceCondition which);
