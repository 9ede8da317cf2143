#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The seven typing modes; the value is what the setting Pattern holds.
enum TypingMode {
    FollowMode = 0, // 跟打
    FreeMode = 1, // 自由: reference pane and progress label hidden
    BlindMode = 2, // 盲打
    VoiceMode = 3, // 听打
    MasterMode = 4, // 大师
    HellMode = 5, // 地狱: entry text drawn in the pane colour
    OriginalMode = 6, // 原始: no space removal on load
};

// The master competition's segment: no mode may change while it is typed.
constexpr int masterCompetitionSegment = 100005;

// A draw of the random source: a non-negative int (rand() or a test's sequence).
using RandomDraw = std::function<int()>;

namespace TypingModes
{

// Title of the mode menu after switching to mode; empty for voice mode, whose own slot
// titles the menu.
QString menuTitle(int mode);
bool changeAllowed(int segmentNumber);
// Blind, master and hell mode hide the wrong marks until the whole text is typed.
bool marksWaitForTheEnd(int mode);
// Master and hell mode hide even how far the text is typed until it is typed whole.
bool hidesTypedPartUntilTheEnd(int mode);
// Listen and master mode score what was typed whatever its order: a character that occurs
// elsewhere in the typed text is not wrong, the results row shows "--" as 错字 while typing,
// and a wrong last character does not hold the end.
bool scoresWithoutOrder(int mode);
// Free mode hides the reference pane and the progress label; every other mode shows them.
bool showsReference(int mode);
// Hell mode hides the entry text instead of re-applying the entry pane's style.
bool hidesEntryText(int mode);
QString hiddenEntryStyle(const QString &colour);
QString originalModeNotice();
// Neither shuffle acts in free mode.
bool shufflesAllowed(int mode);

// 乱序: for every position i, j := draw() mod n and the characters at i and j swap. A
// character outside the basic plane (a surrogate pair) moves as one character.
QString shuffleCharacters(const QString &text, const RandomDraw &draw);

// 词组乱序: the pieces of the phrase tagging (untagged runs and tags); tags turn back into
// their phrases, runs are cut at their blanks and every blank is kept as a piece, so the
// shuffled text holds exactly the text's characters. Forward shuffle:
// j := i + draw() mod (k − i).
QStringList phraseShufflePieces(
    const QStringList &taggedPieces, const std::function<QString(const QString &)> &phraseOfTag);
QStringList shufflePieces(QStringList pieces, const RandomDraw &draw);

// What the end of a text that does not advance a sending does (setting Zdhd5).
enum class AfterText { Nothing, Shuffle, PhraseShuffle, Retype };
AfterText afterTextAction(const QString &setting);

// The competition texts: a service text of segment 100000 or 100005, or segment 999 of the
// group whose texts are raw-text competitions. They may not be paused or retyped before
// their end and show no phrase colours or code hints.
bool isRawTextCompetition(
    bool systemText, int segmentNumber, const QString &currentGroupNumber, const QString &rawTextCompetitionGroup);
// Certified competition segments: 999, 9999 and 99999 to 100005 (the uploads and the
// service's texts treat them apart).
bool isCertifiedSegment(int segmentNumber);
enum class Retype {
    ReloadSaved, // the competition text ended: the saved text comes back as segment 1
    Refused, // typing has begun in a raw-text competition
    Restart, // restart without counting a retype
    RestartCounted, // restart, one more retype
};
Retype retypeDecision(bool rawTextCompetition, bool textFinished, int typedCount);
QString rawRetypeRefusedNotice();

// After a retype of an uploaded challenge: what is offered next.
enum class ChallengeNext {
    None, // a game-map level, or the user declines
    Cup, // kind 0
    SectDialog, // kinds 1 and 5
    Tournament, // kind 2
    KeyGod, // kind 4
    FreeChallenge, // the sending window in challenge mode (no airdrop text)
    TextChallenge, // the text challenge of the current title
};
ChallengeNext challengeAfterRetype(int competitionKind, const QString &airdropId);

} // namespace TypingModes
