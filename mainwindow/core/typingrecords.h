#pragma once

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>

// Increments of the records not yet handed to the service's record uploads.
struct RecordIncrements {
    int dailyChars = 0; // "incrDailyRecord"
    int keystrokes = 0; // "incrTotalKeystrokes"
    double seconds = 0; // "incrTotalTime"
    int wordNum = 0; // "incrTotalWordNum"
};

// A whole text counts as a system text unless it came from the clipboard or a collection.
bool isRecordSystemText(bool wholeTextSent, const QString &textTitle);

// The running typing records of the statistics record (myApp::Jilu, TempJilu, Totaljs,
// Totalti, Totalco) and the increments of this session.
class TypingRecords
{
public:
    using Save = std::function<bool()>;
    // save writes the statistics record; by default myApp::WriteAccountRecord.
    explicit TypingRecords(Save save = Save());

    int pendingDailyChars = 0;
    int pendingKeystrokes = 0;
    double pendingSeconds = 0;
    int pendingWordNum = 0;

    // An entry change: the last key press or commit counts once. lastInputLength is used up,
    // so the further changes of a page turn (clearing and refilling the pane) add nothing.
    void addTyped(int &lastInputLength, bool entryHasText);
    // The end of a text: its keys, characters and seconds go to the totals; then saved.
    bool addFinishedText(int keyCount, int typedCount, double seconds);
    // Moves the pending increments into the increments to upload, saves, and zeroes them.
    bool saveSessionRecords();
    // What an upload sends: the increments gathered so far. They are cleared only here, so
    // increments that no upload took (no login) are kept for the next one.
    RecordIncrements takeIncrements();

    struct Label {
        QString text;
        QString toolTip;
    };
    static Label recordsText(int recordDays);

    struct Summary {
        QString keystrokeButton;
        QString codeLengthButton;
        QString toolTip;
    };
    // The averages keep their previous texts while there is nothing to divide by.
    Summary summary();

    // Days from the first record day to today, plus one; a day that does not parse is today.
    static int recordDaysSince(const QString &firstDay, const QDate &today);
    // The start of a day of the records (the window's construction, a new day while it runs):
    // the day rules of the statistics record, saved when they changed it. Returns the record
    // days they give.
    int startDay(const QDate &today);

private:
    Save m_save;
    RecordIncrements m_increments;
    QString m_avgKeystroke;
    QString m_avgCodeLength;
};
