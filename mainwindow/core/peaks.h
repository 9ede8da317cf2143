#pragma once

#include "mainwindow/core/resultline.h" // Peaks: the result line prints them

#include <QtCore/QString>
#include <QtCore/QVector>

struct ResultHistories;

// Trims the three histories in place and takes their peaks. Each list starts from its
// first value; a later value replaces it only when it is higher (speed, keystroke) or
// lower and above 0 (code length), so a list that begins with 0 keeps 0.
Peaks computePeaks(ResultHistories *histories);

// The information line of the chart window.
QString chartInfoText(const QString &userName, const QString &title, int textLength, const QString &speed,
    const QString &keystroke, const QString &codeLength);

// One history as the chart reads it: split at " " (an empty history is one empty part).
int chartPointCount(const QString &history);
// count values, each read as a number and truncated toward zero (2.96 gives 2); parts
// that are missing or not numeric give 0.
QVector<double> chartValues(const QString &history, int count);
QString chartCountText(int count); // "共 %1 条数据"
