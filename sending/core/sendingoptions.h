#pragma once

#include "mainwindow/core/advancemetrics.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The sending window's options for automatic sending and automatic advance. Every change
// stores its setting at once and saves the settings; a returned text is a warning for the
// user (empty: none), shown while the new value stays stored.
namespace SendingOptions
{

QStringList autoSendChoices(); // "跟打结束自动发文", "周期发文", "不处理"
QStringList metricNames(); // the eight metrics of the advance table, in order
QStringList actionChoices(); // "乱序", "词组乱序", "重打", "不处理"

// What the visibility rules show.
struct Visibility {
    bool periodVisible = false; // the period spin box and "秒后自动发文"
    bool autoSendEnabled = true; // the combo box and the period controls
};
Visibility visibility();

// The threshold and sign shown for a metric; an unknown name shows 0 and no sign.
struct ThresholdShown {
    double value = 0;
    QString sign;
};
ThresholdShown shownThreshold(AdvanceCondition which, const QString &metricName);

void setSolo(bool on); // 独练 (Dl)
QString chooseAutoSend(const QString &choice); // Fw
void setPeriod(int seconds); // Fwtime
QString setAutoAdvance(bool on); // 开启 (Zdhd)
// Zdhd2 or SecondConditionStandard; returns what the spin box and the sign now show.
ThresholdShown chooseMetric(AdvanceCondition which, const QString &metricName);
// Stores the value in the chosen metric's key of that condition (nothing for an unknown name).
void storeThresholdOf(AdvanceCondition which, const QString &metricName, double value);
void chooseAction(const QString &choice); // Zdhd5

// At the send: automatic sending after a text and automatic advance would both serve the
// next segment, so automatic sending gives way for good. The message, or empty when there
// was no conflict.
QString resolveConflictAtSend();

} // namespace SendingOptions
