#pragma once

#include "mainwindow/core/codetable.h"
#include "mainwindow/core/codetableloader.h"
#include "mainwindow/core/collections.h"
#include "mainwindow/core/keycounter.h"
#include "mainwindow/core/metrics.h"
#include "mainwindow/core/pager.h"
#include "mainwindow/core/resultline.h"
#include "mainwindow/core/session.h"
#include "mainwindow/core/textend.h"
#include "mainwindow/core/typingclock.h"
#include "mainwindow/core/typingmodes.h"
#include "mainwindow/core/typingrecords.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// How far the current text has come: everything the per-text reset clears, so that the reset
// (a new text, a retype, a mode change) is one assignment.
struct TextProgress {
    KeyState keys; // KeyCounters, keyLog, lastKeyNum, backspaceMark
    ResultHistories histories;
    int typedCount = 0; // characters typed of the text, all pages
    int typedLength = 0; // typedCount as the key counting last saw it
    int wrongCount = 0;
    int turnedPagesWrongCount = 0;
    int pageWrongCount = 0;
    int countedChars = 0;
    int pageNumber = 1;
    int finishCount = 0; // how often the end of this text has run
    int finalCallsSinceRecord = 0;
    bool clockStarted = false;
    bool revealMarks = false; // blind, master and hell mode reached the end: show the wrong marks
    bool textFinished = false;
    QString typedText; // of the turned pages; the whole typed text at the end
    QString wrongExpectedChars;
    QString wrongTypedChars;
    QString minutesText;
    QString secondsText;
    QString millisecondsText;
    QString elapsedMsText;
    qint64 lastTickTime = 0; // wall clock at the previous tick, seconds since 1970
    QString detailKey; // key of the typing-details link of this text's result
    QString isFirstSubmit = QStringLiteral("1"); // "1" until the service accepted a result of this text
};

// Where texts come from besides the loaders of the main window: the chosen groups and the
// challenges. The chat-window and online features set these; the session's rules read them.
struct TextOrigin {
    QString cloudGroupName; // the chosen cloud group, empty when none
    QString currentGroupNumber;
    QString groupDisplayText; // the chosen chat group as the source label shows it
    QString rawTextCompetitionGroup; // the group whose segment 999 is a raw-text competition
    QString airdropTitle; // the name of the last airdrop fetched; empty when none
    bool challengeUploaded = false;
    int challengeKind = -1; // CompetitionKind of the challenge text loaded last
};

// What a loader hands over: every text the user loads goes through the same steps.
struct TextLoad {
    QString title;
    QString content;
    // The built-in lists, the segment parser and the service give a segment number; the
    // clipboard, articles and files keep the number and are labelled segment 1.
    std::optional<int> segmentNumber;
    // An empty clipboard keeps the text being typed, under the new title.
    bool keepTextWhenEmpty = false;
};

// What a change of the entry pane may cut: the entry may not run past the page shown.
struct EntryCut {
    QString kept;
    int cursor = 0;
};

// The row colours of the results table: the first matching threshold wins, each column by
// itself.
enum class RowColour { Unchanged, Red, Green, Blue };
struct ResultRowStyle {
    RowColour speed = RowColour::Unchanged; // >= 220, 200, 180
    RowColour keystroke = RowColour::Unchanged; // >= 10, 9, 8
    RowColour codeLength = RowColour::Unchanged; // <= 1.8, 2.0, 2.2
    static ResultRowStyle of(double speed, double keystroke, double codeLength);
};

// The clock tick's verdict on the text (checkTypingEnd).
struct TickVerdict {
    enum End { None, TimeUpInFreeMode, TimeUp, FullLength };
    End end = None;
    bool countdown = false; // timed mode: show the seconds left
    qint64 secondsLeft = 0;
};

// What a reset of the text does to the window besides the per-text reset (resetSlot).
struct ResetPlan {
    bool showFirstPage = false; // a later page is shown: the first one again
    // The text before had ended with something typed and is counted: the row's 字数 cell
    // takes rowCharCount, and the next result goes to a new row (the round was counted).
    bool countsRow = false;
    int rowCharCount = 0;
    bool hideEntryText = false; // hell mode hides the entry text again
    bool hideReferencePane = false; // listen mode types without seeing the text
};

// The answer to a pause (doStopSlot, and the pause inside the end of a text).
struct PauseVerdict {
    bool refused = false; // an unfinished competition text: the clock runs on
    QString notice; // the lasting title notice of a refusal
    bool showInTitle = false; // something was typed: the title says 暂停 until the next change
};

// A text's end as the session hands it on: what the chart, the uploads and the chat window
// take from it.
struct TextResult {
    TypingMode mode = FollowMode;
    bool freeMode = false; // free mode ends without scoring, totals or uploads
    QString title;
    int textLength = 0;
    int segmentNumber = 1;
    int wrongCount = 0;
    ResultFields fields;
    ResultHistories histories;
    Peaks peaks;
    QString resultLine; // also on the clipboard
    QString shortResultLine;
    QString keyLog;
    QString detailKey;
};

Q_DECLARE_METATYPE(TextResult)

// The typing session of the main window: the current text, its counters, pages, clock and
// result, and the rules that move them. The window feeds it what the panes show and shows
// what it decides; features read it through the window's context. Clocks are injected, so
// tests run pauses and day changes without waiting.
class TypingSession : public QObject
{
    Q_OBJECT

public:
    using Milliseconds = std::function<qint64()>;
    using WallClock = std::function<QDateTime()>;
    TypingSession(Milliseconds monotonicNow, WallClock wallClock, QObject *parent = nullptr);

    // ---- state (the names other parts of the program use) ----
    TypingMode typingMode = FollowMode; // the one mode of the program; myApp::Pattern stores it
    CurrentTextState text;
    int textLength = 0;
    QString remainingText; // the text from the start of the next page
    QString pageWrongChars;
    int retypeCount = 0;
    bool retypePending = false; // a retype: the first counted key does not start the clock
    QString savedTitle; // the text a finished raw-text competition comes back to
    QString savedText;
    QString ampersandMarker; // stand-ins for "&" and "<" while the reference markup is built
    QString lessThanMarker;
    int markerTries = 0;
    TextProgress progress;
    EntryPaneState pane;
    TextOrigin origin;
    SendingState sending;
    SendingWindowGlobals sendingWindow; // what the sending window chose last, for the uploads
    CompetitionState competition;

    // Key counting: the tables, and the hook's state for the whole run.
    KeyTables keyTables;
    int hookUnavailable = 0; // 1 once the keyboard hook could not be (re)installed
    int hookTraceCount = 0;
    bool externalImeMode = true; // false while the built-in input method is in use
    QString skillKey; // decimal virtual-key code of the challenge text's skill key

    // The figures and the result of the text.
    TypingClock clock;
    QDate lastTickDate;
    MetricsValues metrics;
    ResultFields resultFields;
    Peaks resultPeaks;
    QString resultBody;
    QString shortResultLine;
    QString checkedBody;
    QString resultLine; // the full line of the last finished text
    bool recordIsSystemText = false; // sent as "isSystemText" with the record upload
    bool resultUploadAllowed = false;
    TypingRecords typingRecords;
    int recordDays = 0;

    // Code hints, phrases and the collections' checks.
    CodeTable codeTable;
    // Reads codeTable after the window is shown, and again when its setting changes.
    CodeTableLoader codeTableLoader { codeTable };
    PhraseTagging phraseTagging;
    QString extraHintText;
    WrongCharCheck wrongCharCheck;
    SlowCharCheck slowCharCheck;

    // ---- rules ----
    // What the counting of a key needs to know of the moment.
    KeyContext keyContext(bool entryHasFocus) const;
    // The hook's key-down, counted as the key-counting rules say.
    void countKey(int virtualKey, bool entryHasFocus);
    // Paging as the settings set it (Fanye, Yulanq, Yulanh).
    Pager pager() const;
    // The per-text reset.
    void resetProgress();
    // The state part of making a text the current text (prepared as the settings ask): a
    // different text clears its origin, challenge mark and retype count. Returns the first
    // page to show.
    QString setText(const QString &text);
    // The number, label and title a loader gives its text.
    void applyLoad(const TextLoad &load);
    // Ends a running sending, as every loader of another text does (the sending feature
    // closes its state window on sendingStopRequested).
    void stopSending();

    // A certified service competition text or the raw-text competition of the chosen group:
    // no pause, no retype, no phrase colours, no code hints until it ends.
    bool isCompetitionText() const;
    // Phrase colours and code hints are shown (Czbj, phrases found), except in a competition.
    bool phraseColouringActive() const;
    // The wrong and slow character checks (CuoZiSj, ManZiSj) on the page shown and the entry.
    void runCollectionChecks(const QString &reference, const QString &entry, qint64 nowMs);
    // A pause that the user asks for is refused while a competition text runs; one that the
    // program makes (at the end of a text) never is.
    PauseVerdict pauseVerdict(bool byUser) const;
    // The reset of the view before the per-text reset. A finished text with something typed
    // is counted once: its round here, its row by the window. In timed mode the text may end
    // short of its length and counts what was typed; otherwise only a text typed whole counts.
    ResetPlan resetView(bool timed);

    // The entry cut to the page: the characters just before the cursor go, so typing past
    // the page's end changes nothing until the page turns. Nothing when the entry fits.
    static std::optional<EntryCut> limitEntry(const QString &entry, int cursor, int pageLength);
    // A page turns when the entry has reached the page size of a paged text while something
    // of the text lies beyond the page, so the typed count never runs past the text.
    bool pageTurnDue(int entryLength) const;
    // Moves to the next page: the page number, the wrong count of the turned page and the
    // typed text; returns what the panes show next.
    Pager::Turn turnPage(const QString &entry);
    // The typed count of an entry on the page shown.
    void followEntry(int entryLength);
    // Blind, master and hell mode show the wrong marks once the whole text is typed: true
    // (and marked) when that moment has come with this change.
    bool revealMarksDue();
    // The clock starts with the first typed character, or with a counted key on an empty
    // pane unless the text was just retyped. scrollResults: the entry is empty.
    struct ClockStart {
        bool start = false;
        bool scrollResults = false;
    };
    ClockStart clockStart();
    // Appends the consumed part of the entry to the typed text (the whole entry at the end).
    void collectTypedText(const QString &entry);

    // One clock reading: the time texts, a day change (today's record starts again) and a
    // wall clock set back (logged). True when the day changed.
    bool readClock();
    // The tick's end test: in timed mode the time limit, otherwise the full length outside
    // free mode.
    TickVerdict checkTick(bool timed, int limitSeconds) const;
    // A text at its full length ends when the last character of the page is right, or always
    // in listen and master mode, where a wrong last character does not hold the end.
    bool endsAtFullLength(const QString &page, const QString &entry) const;

    // The figures, recomputed on every tick.
    void computeMetrics();
    // The result fields of the row (resultSpeedDisplay := speedText) and its fifteen cells.
    QStringList fillRowFields();
    // The end-of-text comparison of the whole text with what was typed.
    void countWrongCharacters(bool timed, int limitSeconds);
    EndScore scoreEnd();
    void computePeaks();
    // The result line: the body, the wrong characters, then the tail; resultLine at the end.
    void buildResultLine(const ResultLineOptions &options);
    void addWrongCharacters(const ResultLineOptions &options);
    void appendResultTail(const ResultLineOptions &options, const ResultSecrets &secrets);
    // The figures the advance conditions test, as the text that just ended left them.
    AdvanceFigures advanceFigures() const;

    // What decides the steps after the text that just ended: its figures and the settings.
    // Taken before the first step, which may reset the text.
    TextEndInput textEndInput() const;
    // A step of the end's plan that a feature carries out.
    void handOn(TextEndStep step) { emit handOnRequested(step); }

    // A text has ended (a free-mode text once it has been counted).
    bool hasEnded() const;
    // The wall clock the session reads, for the day rules of the features.
    QDateTime now() const;
    TextResult result() const;
    // The end of a text, once its result line is on the clipboard.
    void announceEnd();

signals:
    // One per finished text, and per counted end of a free-mode text.
    void textEnded(const TextResult &result);
    // After textEnded, the steps of the end's plan that the features take (the post to the
    // chat group, the uploads, the next segment), one at a time in the plan's order.
    void handOnRequested(TextEndStep step);
    void sendingStopRequested();

private:
    WallClock m_wallClock;
};
