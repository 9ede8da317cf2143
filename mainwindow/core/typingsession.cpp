/*
 * Carries a text from loading through typing to its result line, delegating paging, key counting,
 * scoring and line building to helper types. applyLoad and setText install a text, pane changes
 * and counted keys move progress, and page turns gather the typed text. Each clock tick goes
 * through readClock first, because checkTick and computeMetrics take the elapsed time from the
 * text it stores. At the end the wrong characters are counted before scoreEnd, and the result line
 * is built as body, wrong characters and tail before result() copies it. What belongs to one text
 * sits in progress, so resetProgress must wait until the old text's figures have been taken.
 */
#include "mainwindow/core/typingsession.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "mainwindow/core/peaks.h"
#include "mainwindow/core/textprep.h"

#include <QtCore/QDebug>

#include <cstdlib>

// Tests run from the strictest threshold down and include the limit itself, since a value good
// enough for red would also pass green and blue. Speed 205, keystroke 8.5 and code length 1.9 give
// green, blue and green. A NaN fails every comparison and leaves its column unchanged.
ResultRowStyle ResultRowStyle::of(double speed, double keystroke, double codeLength)
{
    const auto atLeast = [](double value, double red, double green, double blue) {
        if (value >= red)
            return RowColour::Red;
        if (value >= green)
            return RowColour::Green;
        if (value >= blue)
            return RowColour::Blue;
        return RowColour::Unchanged;
    };
    // A lower code length is better, so the thresholds must rise from red to blue here, the
    // reverse of atLeast.
    const auto atMost = [](double value, double red, double green, double blue) {
        if (value <= red)
            return RowColour::Red;
        if (value <= green)
            return RowColour::Green;
        if (value <= blue)
            return RowColour::Blue;
        return RowColour::Unchanged;
    };
    ResultRowStyle style;
    style.speed = atLeast(speed, 220, 200, 180);
    style.keystroke = atLeast(keystroke, 10, 9, 8);
    style.codeLength = atMost(codeLength, 1.8, 2.0, 2.2);
    return style;
}

// keyTables are built from the SymbolSelectRepeat value at construction. wallClock is called in
// the body, so it must not be an empty function.
TypingSession::TypingSession(Milliseconds monotonicNow, WallClock wallClock, QObject *parent)
    : QObject(parent)
    , keyTables(KeyCounter::buildKeyTables(myApp::SymbolSelectRepeat))
    , clock(std::move(monotonicNow))
    , m_wallClock(std::move(wallClock))
{
    // Queued connections need both signal argument types registered before they can copy them.
    qRegisterMetaType<TextResult>();
    qRegisterMetaType<TextEndStep>();
    text.textTitle = QStringLiteral("快捷键介绍");
    // Starting from today's date keeps the first readClock of the same day out of its new-day
    // branch, which would zero TempJilu. It is set in the body because m_wallClock is declared,
    // and so initialised, after lastTickDate.
    lastTickDate = m_wallClock().date();
}

KeyContext TypingSession::keyContext(bool entryHasFocus) const
{
    KeyContext context;
    context.typedLength = progress.typedLength;
    context.entryHasFocus = entryHasFocus;
    context.externalImeMode = externalImeMode;
    context.skillKey = skillKey;
    context.kongGe = myApp::KongGe;
    return context;
}

// The counter exists for one key only, so what must last between keys lives in progress.keys. The
// context is built afresh each time, so a changed KongGe setting applies from the next key.
void TypingSession::countKey(int virtualKey, bool entryHasFocus)
{
    KeyCounter(progress.keys, hookUnavailable, keyTables).countKey(virtualKey, keyContext(entryHasFocus));
}

// Built from the settings on each call, so a changed page size applies at once, even to a text
// whose page number was reached with the old size.
Pager TypingSession::pager() const
{
    Pager p;
    p.pageSize = myApp::Fanye;
    p.lookBack = myApp::Yulanq;
    p.lookAhead = myApp::Yulanh;
    return p;
}

// retypeCount, retypePending, the clock and the result fields lie outside progress and survive
// this reset.
void TypingSession::resetProgress()
{
    progress = TextProgress();
    pane.wordCharCount = 0;
    pane.repeatBackspaceGap = 0;
}

QString TypingSession::setText(const QString &newText)
{
    text.isGroupText = 0;
    const QString prepared = prepareTypingText(newText, myApp::Quchu, myApp::Tihuan, typingMode);
    // The prepared text is compared, not the raw one, so two inputs that the settings reduce to
    // the same text count as a retype and keep their marks and retypeCount.
    if (prepared != text.currentText) {
        sending.wholeTextSent = false;
        text.challengeFlag = QStringLiteral("0");
        retypeCount = 0;
        text.systemText = false;
        text.competitionAudioUrl.clear();
        text.competitionTips.clear();
    }
    // Tested even when the text is unchanged: the same text under another title loses its airdrop
    // id.
    if (origin.airdropTitle != text.textTitle)
        text.airdropId = QStringLiteral("-1");
    text.currentText = prepared;
    const MarkerCharacters markers = pickMarkerCharacters(prepared, []() { return std::rand(); });
    ampersandMarker = markers.ampersand;
    lessThanMarker = markers.lessThan;
    markerTries = markers.tries;
    // Counted in UTF-16 units, as the entry and page lengths are, so a character outside the basic
    // plane counts as two.
    textLength = prepared.size();
    const Pager p = pager();
    remainingText = p.remainingAfterFirstPage(prepared);
    return p.firstPage(prepared);
}

void TypingSession::applyLoad(const TextLoad &load)
{
    if (load.segmentNumber)
        text.segmentNumber = *load.segmentNumber;
    sending.segmentLabel
        = QStringLiteral("第") + QString::number(load.segmentNumber.value_or(1)) + QStringLiteral("段");
    // The title must be in place before setText, which compares it with the airdrop title.
    text.textTitle = load.title;
}

// wholeTextSent, segmentLabel and typingRound are kept.
void SendingState::stop()
{
    sendingStopped = true;
    sendSegmentSize = 0;
    sendOffset = 0;
}

void TypingSession::stopSending()
{
    // The state is cleared before the signal, so a directly connected slot already sees the
    // sending as stopped. The signal goes out even when nothing was being sent.
    sending.stop();
    emit sendingStopRequested();
}

bool TypingSession::isCompetitionText() const
{
    return TypingModes::isRawTextCompetition(
        text.systemText, text.segmentNumber, origin.currentGroupNumber, origin.rawTextCompetitionGroup);
}

bool TypingSession::phraseColouringActive() const
{
    return !isCompetitionText() && myApp::Czbj && !phraseTagging.phraseTags.isEmpty();
}

void TypingSession::runCollectionChecks(const QString &reference, const QString &entry, qint64 nowMs)
{
    if (myApp::CuoZiSj)
        wrongCharCheck.check(reference, entry, text.textTitle, &wrongCharCollection);
    // The start test relies on running before followEntry and clockStart handle the same change,
    // since those raise the two values it reads.
    if (myApp::ManZiSj) {
        // Nothing typed and no clock: the first change after a new text or a retype (the
        // per-text reset clears both). The pause before it says nothing about its characters.
        if (progress.typedCount == 0 && !progress.clockStarted)
            slowCharCheck.startText();
        slowCharCheck.check(
            reference, entry, pane.lastEventText, text.textTitle, myApp::Limitmz, nowMs, &slowCharCollection);
    }
}

PauseVerdict TypingSession::pauseVerdict(bool byUser) const
{
    PauseVerdict verdict;
    // With nothing typed yet, even a competition text may be paused, and the title then stays as
    // it is.
    if (byUser && isCompetitionText() && !progress.textFinished && progress.typedCount > 0) {
        verdict.refused = true;
        verdict.notice = QStringLiteral("生稿赛暂未结束，暂停模式禁用！载入任意文本可结束比赛");
        return verdict;
    }
    verdict.showInTitle = progress.typedCount > 0;
    return verdict;
}

ResetPlan TypingSession::resetView(bool timed)
{
    ResetPlan plan;
    plan.showFirstPage = typingMode != FreeMode && progress.pageNumber != 1;
    // With 60 of 100 characters typed, a finished text counts in timed mode but not otherwise.
    // Only the per-text reset clears textFinished, so a second call before it would raise
    // typingRound again.
    if (progress.textFinished && progress.typedCount > 0 && (timed || progress.typedCount == textLength)) {
        plan.countsRow = true;
        plan.rowCharCount = progress.typedCount;
        ++sending.typingRound;
    }
    plan.hideEntryText = typingMode == HellMode;
    plan.hideReferencePane = typingMode == VoiceMode;
    return plan;
}

std::optional<EntryCut> TypingSession::limitEntry(const QString &entry, int cursor, int pageLength)
{
    const int n = entry.size();
    if (n <= pageLength)
        return std::nullopt;
    // The overrun is taken out just before the cursor. With a page of 5, an entry of 7 and the
    // cursor at 4, from is 2, the two characters at 2 and 3 go, and the cursor lands at 2.
    const int from = qMax(0, cursor - (n - pageLength));
    EntryCut cut;
    cut.kept = entry;
    cut.kept.remove(from, cursor - from);
    // Too few characters may stand before the cursor: with the cursor at 1 in the same entry only
    // one can go, leaving 6, so the last one is cut off too.
    if (cut.kept.size() > pageLength)
        cut.kept.truncate(pageLength);
    cut.cursor = qMin(from, cut.kept.size());
    return cut;
}

bool TypingSession::pageTurnDue(int entryLength) const
{
    // On the last page remainingText is empty, so a full entry stays there and the text ends
    // through checkTick instead.
    return pager().pages(textLength) && entryLength >= myApp::Fanye && !remainingText.isEmpty();
}

Pager::Turn TypingSession::turnPage(const QString &entry)
{
    ++progress.pageNumber;
    // pageWrongCount is added but not cleared here, so the new page's count has to replace it
    // before the next turn. typedCount likewise waits for followEntry with the new entry.
    progress.turnedPagesWrongCount += progress.pageWrongCount;
    collectTypedText(entry);
    const Pager::Turn turn = pager().turn(remainingText, entry);
    remainingText = turn.remaining;
    return turn;
}

void TypingSession::followEntry(int entryLength)
{
    progress.typedCount = pager().typedCount(entryLength, progress.pageNumber);
}

bool TypingSession::revealMarksDue()
{
    // revealMarks acts as a latch, so the answer is true once per text, until resetProgress clears
    // it.
    if (!TypingModes::marksWaitForTheEnd(typingMode) || progress.revealMarks || progress.typedCount < textLength)
        return false;
    progress.revealMarks = true;
    return true;
}

TypingSession::ClockStart TypingSession::clockStart()
{
    ClockStart start;
    if (progress.typedCount > 0) {
        progress.clockStarted = true;
    } else {
        // A counted key on an empty pane (the first key of an input-method code) starts the
        // clock, except the key that a retype left behind.
        progress.clockStarted = progress.keys.counters.keyCount > 0 && !retypePending;
        // Used up by the first call with an empty pane, whether or not a key was counted, and only
        // after the line above has read it. After a retype, one leftover key thus leaves the clock
        // stopped and the next call with a counted key starts it.
        retypePending = false;
        start.scrollResults = true;
    }
    start.start = progress.clockStarted;
    return start;
}

void TypingSession::collectTypedText(const QString &entry)
{
    // textFinished must be set before the final call, or the last entry is cut to one step. The
    // cut to the text's size drops anything typed beyond its end.
    const QString part = progress.textFinished ? entry : entry.left(pager().step());
    progress.typedText = QString(progress.typedText + part).left(text.currentText.size());
}

bool TypingSession::readClock()
{
    const QDateTime now = m_wallClock();
    const QDate today = now.date();
    bool dayChanged = false;
    // Any difference counts, so a date set back also starts a new day.
    if (today != lastTickDate) {
        // A new day: today's characters start again, and the records count one day more.
        lastTickDate = today;
        // Zeroed before the write so that the saved record already holds the new day's count.
        myApp::TempJilu = 0;
        myApp::Day2 = today.toString(Qt::TextDate);
        warnIfNotWritten(myApp::WriteAccountRecord(), QStringLiteral("统计记录"));
        recordDays = typingRecords.startDay(today);
        dayChanged = true;
    }
    const qint64 seconds = qMax<qint64>(0, now.toSecsSinceEpoch());
    // lastTickTime is 0 after a reset, so the first tick of a text logs nothing. The wall clock
    // serves the date and this message, while the elapsed texts come from the separate clock
    // below.
    if (progress.lastTickTime > seconds)
        qDebug().noquote() << QStringLiteral("跟打过程中不可更改系统时间！本次成绩无效！");
    progress.lastTickTime = seconds;
    const TypingClock::Texts t = TypingClock::texts(clock.elapsedMs());
    progress.minutesText = t.minutes;
    progress.secondsText = t.seconds;
    progress.millisecondsText = t.milliseconds;
    progress.elapsedMsText = t.elapsedMs;
    return dayChanged;
}

TickVerdict TypingSession::checkTick(bool timed, int limitSeconds) const
{
    TickVerdict verdict;
    if (progress.textFinished)
        return verdict;
    if (timed) {
        // Whole seconds, rounded down: with a limit of 60, 59999 ms leaves 1 second and 60000 ms
        // ends the text. A late tick can make secondsLeft negative. The time limit is tested
        // before the length and wins when both are reached in one tick.
        const qint64 elapsed = progress.elapsedMsText.toLongLong() / 1000;
        verdict.countdown = true;
        verdict.secondsLeft = limitSeconds - elapsed;
        if (elapsed >= limitSeconds) {
            verdict.end = typingMode == FreeMode ? TickVerdict::TimeUpInFreeMode : TickVerdict::TimeUp;
            return verdict;
        }
    }
    // Free mode never ends by length: it ends by its end key or the time limit.
    if (progress.typedCount >= textLength && typingMode != FreeMode)
        verdict.end = TickVerdict::FullLength;
    return verdict;
}

bool TypingSession::endsAtFullLength(const QString &page, const QString &entry) const
{
    // This return also keeps page.back() below from running on an empty page.
    if (page.isEmpty() || TypingModes::scoresWithoutOrder(typingMode))
        return true;
    // Only the last character is compared: for the page "abcd", the entry "abxd" ends the text and
    // "abcx" holds it open. The size test must come first to keep the index in range.
    return entry.size() >= page.size() && entry.at(page.size() - 1) == page.back();
}

void TypingSession::computeMetrics()
{
    MetricsInput in;
    in.typedCount = progress.typedCount;
    in.textLength = textLength;
    in.freeMode = typingMode == FreeMode;
    in.elapsedMs = progress.elapsedMsText.toLongLong();
    in.counters = progress.keys.counters;
    in.wordCharCount = pane.wordCharCount;
    metrics = Metrics::compute(in);
    // The count is written back, so later steps use the figure that the metrics settled on.
    progress.typedCount = metrics.typedCount;
    progress.countedChars = metrics.countedChars;
    // Each call extends the histories, so an extra call within a tick would add to them again.
    Metrics::extendHistories(progress.histories, metrics);
}

QStringList TypingSession::fillRowFields()
{
    Metrics::writeRowFields(resultFields, metrics, progress.keys.counters, progress.typedCount, progress.wrongCount,
        retypeCount, Metrics::resultTimeText(progress.minutesText, progress.secondsText, progress.millisecondsText));
    return Metrics::rowCells(resultFields, typingMode);
}

void TypingSession::countWrongCharacters(bool timed, int limitSeconds)
{
    // The leading :: selects the free function; the bare name would find this method. typedText
    // must already include the last page, or its characters are missing from the comparison.
    const WrongCharacters wrong = ::countWrongCharacters(
        text.currentText, progress.typedText, timed, progress.elapsedMsText.toLongLong(), limitSeconds);
    progress.wrongExpectedChars = wrong.expected;
    progress.wrongTypedChars = wrong.typed;
    progress.wrongCount = wrong.count;
}

EndScore TypingSession::scoreEnd()
{
    const EndScore score = Metrics::scoreEnd(
        resultFields, metrics, progress.wrongCount, typingMode, text.currentText, progress.typedText);
    // The scored count replaces the compared one, so countWrongCharacters must run before each
    // scoring; addWrongCharacters then reports the scored figure.
    progress.wrongCount = score.wrongCount;
    return score;
}

void TypingSession::computePeaks()
{
    resultPeaks = ::computePeaks(&progress.histories);
}

void TypingSession::buildResultLine(const ResultLineOptions &options)
{
    // Replaces resultBody, so a call after the other two steps would discard what they added.
    resultBody = ResultLine::body(options, resultFields, sending.segmentLabel, resultPeaks, hookUnavailable != 0);
}

void TypingSession::addWrongCharacters(const ResultLineOptions &options)
{
    ResultLine::addWrongCharacters(resultBody, shortResultLine, options, resultFields, progress.wrongCount,
        progress.wrongExpectedChars, progress.wrongTypedChars);
}

void TypingSession::appendResultTail(const ResultLineOptions &options, const ResultSecrets &secrets)
{
    const ResultTail tail = ResultLine::appendTail(resultBody, shortResultLine, options, resultFields,
        text.segmentNumber, secrets, detailsBaseUrl, appTitle(), versionSuffix);
    checkedBody = tail.checkedBody;
    progress.detailKey = tail.detailKey;
    // Set only here, so until the tail is on, resultLine still holds the previous text's line.
    resultLine = resultBody;
}

AdvanceFigures TypingSession::advanceFigures() const
{
    AdvanceFigures f;
    f.resultKeystroke = resultFields.resultKeystroke;
    f.speedText = metrics.speedText;
    f.codeLengthText = metrics.codeLengthText;
    f.keyAccuracyText = metrics.keyAccuracyText;
    f.correctionCount = progress.keys.counters.correctionCount;
    f.backspaceCount = progress.keys.counters.backspaceCount;
    f.selectRepeatCount = progress.keys.counters.selectRepeatCount;
    f.typingRound = sending.typingRound;
    return f;
}

TextEndInput TypingSession::textEndInput() const
{
    TextEndInput in = TextEndInput::fromSettings();
    in.freeMode = typingMode == FreeMode;
    in.speedText = metrics.speedText;
    in.rowFilled = !resultFields.resultKeystroke.isEmpty();
    in.resultWrongCount = resultFields.resultWrongCount;
    in.wholeTextSent = sending.wholeTextSent;
    in.sendingStopped = sending.sendingStopped;
    in.figures = advanceFigures();
    return in;
}

QDateTime TypingSession::now() const
{
    return m_wallClock();
}

bool TypingSession::hasEnded() const
{
    // In free mode a counted end is enough, even while textFinished is false.
    return progress.textFinished || (typingMode == FreeMode && progress.finishCount > 0);
}

TextResult TypingSession::result() const
{
    // Copied by value, so receivers keep their figures when the next reset clears progress.
    TextResult r;
    r.mode = typingMode;
    r.freeMode = typingMode == FreeMode;
    r.title = text.textTitle;
    r.textLength = textLength;
    r.segmentNumber = text.segmentNumber;
    r.wrongCount = progress.wrongCount;
    r.fields = resultFields;
    r.histories = progress.histories;
    r.peaks = resultPeaks;
    r.resultLine = resultLine;
    r.shortResultLine = shortResultLine;
    r.keyLog = progress.keys.keyLog;
    r.detailKey = progress.detailKey;
    return r;
}

void TypingSession::announceEnd()
{
    emit textEnded(result());
}
