#pragma once

#include "mainwindow/core/advancemetrics.h"
#include "mainwindow/core/session.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The figures of a text and the rules of its end: what the clock and the key counters
// give, turned into the result fields, the results row and the advance decisions.

// What the figures are computed from.
struct MetricsInput {
    int typedCount = 0;
    int textLength = 0;
    bool freeMode = false; // the typed count may then exceed the text length
    qint64 elapsedMs = 0;
    KeyCounters counters;
    int wordCharCount = 0; // characters committed in commits of two or more
};

struct MetricsValues {
    int typedCount = 0; // set back to the text length outside free mode
    int countedChars = 0;
    double elapsedMinutes = 0;
    double elapsedSeconds = 0;
    double speedValue = 0;
    double keystrokeValue = 0;
    double codeLengthValue = 0;
    QString speedText;
    QString keystrokeText;
    QString codeLengthText;
    QString keyAccuracyText; // without "%"
    QString wordRateText;
    QString handBalanceText;
    bool extendsHistories = false;
};

// The fifteen results-table columns, in order.
enum ResultColumn {
    SpeedColumn = 0,
    KeystrokeColumn,
    CodeLengthColumn,
    CharCountColumn,
    TimeColumn,
    CorrectionsColumn,
    BackspacesColumn,
    EntersColumn,
    KeysColumn,
    SelectRepeatsColumn,
    KeyAccuracyColumn,
    HandBalanceColumn,
    RetypesColumn,
    WordRateColumn,
    WrongColumn,
    ResultColumnCount
};

// Scoring at the end of a text (wrong characters, penalty, accuracy).
struct EndScore {
    int wrongCount = 0; // after the recount of listen and master mode
    bool wrongCellChanged = false; // the 错字 cell shows wrongCount now
    bool speedCellChanged = false; // the 速度 cell and button show the penalised display
};

// Which way the result is handed on after a text.
enum class HandOn {
    SendAndUpload, // no pop-up: chat window, then the automatic upload
    UploadOnly, // pop-up on but the speed is within the limit
    AskUser, // the send-results question
};

// The step after a result when automatic advance is on.
enum class Advance {
    Nothing, // advance off, a wrong character, a whole text, no sending, or an unknown condition
    NextSegment, // both conditions met
    AfterTextAction, // shuffle or retype the text
};

class Metrics
{
public:
    static QString twoDecimals(double value);
    static MetricsValues compute(const MetricsInput &in);
    // Adds the three figures to the histories when the values say so.
    static void extendHistories(ResultHistories &histories, const MetricsValues &values);

    // Minutes ":" seconds "." milliseconds, from the clock texts.
    static QString resultTimeText(const QString &minutes, const QString &seconds, const QString &milliseconds);
    // The result fields that the row shows (resultSpeedDisplay := speedText).
    static void writeRowFields(ResultFields &fields, const MetricsValues &values, const KeyCounters &counters,
        int typedCount, int wrongCount, int retypeCount, const QString &resultTime);
    // The fifteen cell texts; the 错字 cell is "--" in listen and master mode.
    static QStringList rowCells(const ResultFields &fields, int mode);

    // Listen and master mode: characters of the text (by position) that occur nowhere in
    // what was typed, whatever the order.
    static int unorderedWrongCount(const QString &text, const QString &typed);
    // Wrong-character recount, penalty of five characters each and accuracy.
    static EndScore scoreEnd(ResultFields &fields, const MetricsValues &values, int wrongCount, int mode,
        const QString &currentText, const QString &typedText);

    // The results table needs wider columns for a long speed display.
    static bool needsWideColumns(const QString &speedDisplay) { return speedDisplay.size() > 8; }

    static HandOn handOn(bool popUp, bool limit, int limitSpeed, const QString &speedText);

    // Met, not met, or not one of the eight names of advanceMetrics(), whose sign decides.
    enum class Condition { Met, NotMet, Unknown };
    static Condition testCondition(
        const QString &name, const AdvanceFigures &figures, const AdvanceThresholds &thresholds);
    // An unknown name counts as met for the second condition.
    static bool meetsSecondCondition(
        const QString &name, const AdvanceFigures &figures, const AdvanceThresholds &thresholds);
    static Advance decideAdvance(bool autoAdvance, const QString &resultWrongCount, bool wholeTextSent,
        bool sendingStopped, const QString &firstName, const AdvanceThresholds &first, const QString &secondName,
        const AdvanceThresholds &second, const AdvanceFigures &figures);

    // Free mode ends once per text, and only when something was typed. The count moves only
    // when the end really runs, so an early press does not use up the text's one end.
    static bool freeModeEndRuns(int &finishCount, int mode, int typedCount);
};
