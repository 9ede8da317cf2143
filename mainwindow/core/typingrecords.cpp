/*
 * Keeps the typing totals in myApp and, beside them, the amounts added since they were last handed
 * on. addTyped() and addFinishedText() raise both the totals and the pending figures.
 * saveSessionRecords() moves the pending figures into m_increments, and takeIncrements() hands
 * those out and empties them. Saving goes through m_save, which can be replaced at construction.
 * The remaining methods format the totals for display and handle the start of a day.
 */
#include "mainwindow/core/typingrecords.h"

#include "app/core/accountrecord.h"
#include "app/core/myapp.h"

// Texts titled as clipboard, collected wrong characters or collected slow characters do not count,
// even when sent whole.
bool isRecordSystemText(bool wholeTextSent, const QString &textTitle)
{
    return wholeTextSent && textTitle != QStringLiteral("剪切板") && textTitle != QStringLiteral("错字收集")
        && textTitle != QStringLiteral("慢字收集");
}

// An empty function selects myApp::WriteAccountRecord, so m_save can be called without a check.
TypingRecords::TypingRecords(Save save)
    : m_save(save ? std::move(save) : Save(&myApp::WriteAccountRecord))
{
}

void TypingRecords::addTyped(int &lastInputLength, bool entryHasText)
{
    if (entryHasText) {
        myApp::TempJilu += lastInputLength;
        myApp::Jilu += lastInputLength;
        pendingDailyChars += lastInputLength;
    }
    // Reset in the caller's variable whether or not it was counted, so a second call cannot add
    // the same input twice. With an empty entry the length is dropped uncounted.
    lastInputLength = 0;
}

// The totals are raised before m_save() runs. The return value is that of the save; the figures
// stay added even if it is false.
bool TypingRecords::addFinishedText(int keyCount, int typedCount, double seconds)
{
    pendingKeystrokes += keyCount;
    pendingWordNum += typedCount;
    pendingSeconds += seconds;
    myApp::Totaljs += keyCount;
    myApp::Totalco += typedCount;
    myApp::Totalti += seconds;
    return m_save();
}

bool TypingRecords::saveSessionRecords()
{
    // Added rather than assigned, so the increments of several saves build up until
    // takeIncrements() collects them.
    m_increments.dailyChars += pendingDailyChars;
    m_increments.keystrokes += pendingKeystrokes;
    m_increments.seconds += pendingSeconds;
    m_increments.wordNum += pendingWordNum;
    const bool saved = m_save();
    // Cleared whatever the save returned, since the figures are now in m_increments and a second
    // call would count them again.
    pendingDailyChars = 0;
    pendingKeystrokes = 0;
    pendingSeconds = 0;
    pendingWordNum = 0;
    return saved;
}

RecordIncrements TypingRecords::takeIncrements()
{
    const RecordIncrements taken = m_increments;
    // Emptied as it is handed out, so each increment is delivered once. A caller that fails to use
    // the result has to keep it.
    m_increments = RecordIncrements();
    return taken;
}

TypingRecords::Label TypingRecords::recordsText(int recordDays)
{
    const QString today = QString::number(myApp::TempJilu);
    const QString total = QString::number(myApp::Jilu);
    const QString days = QString::number(recordDays);
    // A day count of 0 or less (a service reply, a clock set back) has no average.
    const int average = recordDays > 0 ? myApp::Jilu / recordDays : 0;
    // The average is a whole-number division: 1000 characters over 3 days shows 333.
    Label label;
    label.text = QStringLiteral("打字记录: ") + today + QLatin1Char('/') + total + QLatin1Char('/') + days
        + QStringLiteral("天");
    label.toolTip = QStringLiteral("今日跟打:") + today + QStringLiteral("字\n总跟打数:") + total
        + QStringLiteral("字\n记录天数:") + days + QStringLiteral("天\n平均每天:")
        + QString::number(static_cast<double>(average), 'g', 6) + QStringLiteral("字");
    return label;
}

// 300 keystrokes in 60 seconds for 100 characters give 5.00 keystrokes a second and a code length
// of 3.00. While a total is 0, its division is skipped and the average keeps its former text.
TypingRecords::Summary TypingRecords::summary()
{
    if (myApp::Totalti > 0)
        m_avgKeystroke = QString::number(myApp::Totaljs / myApp::Totalti, 'f', 2);
    if (myApp::Totalco > 0)
        m_avgCodeLength = QString::number(static_cast<double>(myApp::Totaljs) / myApp::Totalco, 'f', 2);
    Summary s;
    s.keystrokeButton = QStringLiteral("平均击键:") + m_avgKeystroke;
    s.codeLengthButton = QStringLiteral("平均码长:") + m_avgCodeLength;
    // Totalti is in seconds, so dividing by 60 gives the minutes the label names.
    s.toolTip = QStringLiteral("总击键数:") + QString::number(myApp::Totaljs) + QStringLiteral("\n总跟打用时(min):")
        + QString::number(myApp::Totalti / 60, 'f', 2) + QStringLiteral("\n平均击键:") + m_avgKeystroke
        + QStringLiteral("\n平均码长:") + m_avgCodeLength;
    return s;
}

int TypingRecords::recordDaysSince(const QString &firstDay, const QDate &today)
{
    return AccountRecord::recordDays(firstDay, today);
}

// Saves only when applyDayRules() returns true. myApp::Day is read after that call, so the day
// count uses the value the rules leave behind.
int TypingRecords::startDay(const QDate &today)
{
    if (AccountRecord::applyDayRules(today))
        m_save();
    return recordDaysSince(myApp::Day, today);
}
