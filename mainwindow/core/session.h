#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

// State of the text being typed, shared by the typing session, the key counting, the
// metrics, the result line and the uploads. Each group is one struct, so a test can build a
// fresh one; the typing session (typingsession.h) holds them.

// Key counters of the current text; all 0 at every new text or retype.
struct KeyCounters {
    int keyCount = 0; // every counted key
    int enterCount = 0; // Return and keypad Enter
    int backspaceCount = 0; // every Backspace key-down
    int correctionCount = 0; // Backspaces that reached the entry pane (回改)
    int selectRepeatCount = 0; // select-repeat keys less the digits and symbols committed as text
    int leftHandKeyCount = 0;
    int rightHandKeyCount = 0;
    int retypedKeyCount = 0; // keys struck below the point where the last run of Backspaces began
    int skillHitCount = 0; // presses of the challenge text's skill key
    int backspaceMark = 0; // typed length at the first Backspace of a run; 0: no run
};

// What the key counting keeps besides the counters.
struct KeyState {
    KeyCounters counters;
    QString keyLog; // characters of the letter, digit and symbol keys pressed, in order
    int lastKeyNum = 0; // keyCount at the previous key event on the entry pane
    bool lastKeyWasBackspace = false;
    bool lastKeyCountable = true; // verdict of the counting on the last hooked key-down
    // A key that types (a letter, digit, symbol or Space) was counted for this text: the text
    // has begun, whatever the pane shows yet (an input method commits late).
    bool typingKeyCounted = false;
};

// Value histories of the current text: two-decimal values, each followed by one blank.
struct ResultHistories {
    QString speedHistory;
    QString keystrokeHistory;
    QString codeLengthHistory;
};

// Texts of the last result; the result line and the uploads are built from them.
struct ResultFields {
    QString resultSpeedDisplay;
    QString resultSpeed;
    QString resultKeystroke;
    QString resultCodeLength;
    QString resultCharCount;
    QString resultTime;
    QString resultCorrections;
    QString resultBackspaces;
    QString resultEnters;
    QString resultKeys;
    QString resultSelectRepeats;
    QString resultKeyAccuracy;
    QString resultHandBalance;
    QString resultRetypes;
    QString resultWordRate;
    QString resultWrongCount;
    QString resultAccuracy;
    QString resultEndTime;
};

// The text now set for typing and where it came from.
struct CurrentTextState {
    QString currentText;
    int segmentNumber = 1; // 1 for local texts; 999, 9999, 99999 to 100005 are certified segments
    QString textTitle;
    bool systemText = false; // from the built-in lists or the service; cleared for every other text
    int isGroupText = 0; // 1 when the text came through the segment-header parser
    QString challengeFlag = QStringLiteral("0"); // "2" for challenge and level texts
    QString airdropId;
    int isGameMapChallenge = 0;
    // Set by the competition-text reply after it loaded its text: the text's own audio for
    // listen-and-type (empty: none) and the service's tips; another text clears both.
    QString competitionAudioUrl;
    QString competitionTips;
};

// The web service's competitions and challenges: what the last competition reply told (kept
// until the next one), the challenge being prepared, and the opponent of the challenge text
// now loaded. The opponent is set only when a challenge text has loaded, so a challenge that
// failed never names another user than the text being typed.
struct CompetitionState {
    // The last competition reply's fields.
    QString competitionPeriod; // read by the ranking link after an upload
    QString competitionName;
    QString competitionContent;
    QString winnerMusicUrl; // http or https, else empty
    // Its tips and its audio go with the text it loaded (CurrentTextState).
    // The single text a challenge is prepared on (kind -1, a game-map level); sent with every
    // challenge request.
    QString challengeTextName;
    // The challenge text now loaded: its opponent as the list showed it and by user id.
    QString challengeUserId;
    QString challengeOpponentName;
    QString challengeDesc; // the game-map level's description
    QString gameMapId; // the map of the last level request; "-1": the map the user is on
    // The last airdrop fetched ("-1": none); its name is TextOrigin::airdropTitle.
    QString currentAirdropId = QStringLiteral("-1");
};

// The state of a sending (发文) and of the segment being typed, shared by the typing session,
// the sending protocol, the sending window, the sending-state window and the chat group. One
// struct, so a test builds a fresh one and a reset is one assignment.
struct SendingState {
    int sendSegmentSize = 0; // characters per segment; above 0 while a sending runs
    int sendOffset = 0; // character index in sendText of the segment being typed
    QString sendText; // the whole text; a shuffled copy after a wrap-around with Fwjslx
    QString sentText; // the segments served since the start or the last wrap-around
    QString nextSegment; // the segment most recently cut
    // "第" + segment number + "段": the first field of the result line and part of the group
    // message, also for texts that come with a number of their own.
    QString segmentLabel = QStringLiteral("第1段");
    int typingRound = 0; // 次数: how often the current segment has been typed
    bool wholeTextSent = false; // the current text is a whole text, not a segment of a longer one
    bool sendingStopped = true; // no sending runs
    bool sendStoppedByStateWindow = false;
    // A state window exists. Each state window sets it when made; only the latest one
    // (stateWindow) clears it when destroyed, so an older window's end never does.
    bool stateWindowOpen = false;
    QPointer<QObject> stateWindow;
    QString sendingWindowMode = QStringLiteral("分段练习"); // or "挑战"

    // What every stop of a sending sets (the state window is closed by its owner).
    void stop();
};

// What the sending window leaves for the typing session and the uploads.
struct SendingWindowGlobals {
    QString formArticle; // the article: the text that a send uses
    QString formSourceTitle; // the text of the chosen row (options of the web text request)
    QString webTextSkillKey; // decimal virtual-key code of the fetched web text's skill key
    QString challengeWinnerName; // winner_username of the fetched web text
};
