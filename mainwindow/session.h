#pragma once

#include <QtCore/QString>

// State of the text being typed, shared by the typing session, the key counting, the
// metrics, the result line and the uploads. Each group is one struct, so the per-text
// reset of a group is one assignment and a test can build a fresh one.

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
};

// Process-wide instances.
extern KeyState keyState;
extern ResultHistories resultHistories;
extern ResultFields resultFields;
extern CurrentTextState textState;

extern int typedLength; // typed count of the current text
extern int hookUnavailable; // 1 once the keyboard hook could not be (re)installed
extern int hookTraceCount;
extern bool externalImeMode; // false while the built-in input method is in use
extern QString skillKey; // decimal virtual-key code of the challenge text's skill key
extern QString detailKey; // key of the typing-details link of the last result
extern QString isFirstSubmit; // "1" until a result of the current text was accepted by the service

// Certified competition segments (uploads and the service's texts treat them apart).
bool isCertifiedSegment(int segmentNumber);
