/*
 * Holds the rules that depend on the typing mode, the segment number or the kind of competition,
 * as functions of their arguments with no state of their own. The mode predicates answer what to
 * show and when. The shuffles take their randomness as a RandomDraw, so a fixed sequence gives a
 * repeatable result. The only function here that touches shared state is myApp::ShuffleText() at
 * the end, which seeds the C library generator and hands it to shuffleCharacters().
 */
#include "mainwindow/core/typingmodes.h"

#include "app/core/myapp.h"

#include <QtCore/QVector>

#include <cstdlib>
#include <ctime>

namespace TypingModes
{

QString menuTitle(int mode)
{
    switch (mode) {
    case FollowMode:
        return QStringLiteral("模式");
    case FreeMode:
        return QStringLiteral("自由模式");
    case BlindMode:
        return QStringLiteral("盲打模式");
    case MasterMode:
        return QStringLiteral("大师模式");
    case HellMode:
        return QStringLiteral("地狱模式");
    case OriginalMode:
        return QStringLiteral("原始模式");
    default:
        return QString();
    }
}

bool changeAllowed(int segmentNumber)
{
    return segmentNumber != masterCompetitionSegment;
}

bool marksWaitForTheEnd(int mode)
{
    return mode == BlindMode || mode == MasterMode || mode == HellMode;
}

bool hidesTypedPartUntilTheEnd(int mode)
{
    return mode == MasterMode || mode == HellMode;
}

bool scoresWithoutOrder(int mode)
{
    return mode == VoiceMode || mode == MasterMode;
}

bool showsReference(int mode)
{
    return mode != FreeMode;
}

bool hidesEntryText(int mode)
{
    return mode == HellMode;
}

QString hiddenEntryStyle(const QString &colour)
{
    return QStringLiteral("background-color:%1;color:%1;").arg(colour);
}

QString originalModeNotice()
{
    return QStringLiteral("原始模式不对文本做格式处理，禁用载文去除空格、回车快捷键功能，支持古诗类文本换行自由跟打！"
                          "重载文本后生效");
}

bool shufflesAllowed(int mode)
{
    return mode != FreeMode;
}

// With "abc" and draws 1, 2, 0 the text goes to "bac", "bca" and then "acb". The text is first
// split into whole characters, so n may be smaller than text.size().
QString shuffleCharacters(const QString &text, const RandomDraw &draw)
{
    QVector<QString> chars;
    chars.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        // The bound on i + 1 is tested before the next unit is read. A surrogate without its
        // partner is kept as a character by itself.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            chars.append(text.mid(i, 2));
            ++i;
        } else {
            chars.append(QString(text.at(i)));
        }
    }
    const int n = chars.size();
    for (int i = 0; i < n; ++i) {
        // The unsigned cast keeps j within 0 to n - 1 whatever the sign of the draw. An empty text
        // never gets here, so n is not zero in the modulo.
        const int j = static_cast<int>(static_cast<unsigned>(draw()) % static_cast<unsigned>(n));
        chars[i].swap(chars[j]);
    }
    QString result;
    result.reserve(text.size());
    for (const QString &c : qAsConst(chars))
        result += c;
    return result;
}

QStringList phraseShufflePieces(
    const QStringList &taggedPieces, const std::function<QString(const QString &)> &phraseOfTag)
{
    QStringList pieces;
    for (const QString &piece : taggedPieces) {
        const QString phrase = phraseOfTag(piece);
        // An empty phrase marks the piece as an untagged run, which is cut at its blanks below. A
        // phrase is kept whole, including any blanks in it.
        if (!phrase.isEmpty()) {
            pieces << phrase;
            continue;
        }
        int from = 0;
        int at;
        // "ab  c" gives "ab", " ", " ", "c". The test at > from keeps empty pieces out when blanks
        // stand side by side or lead the run.
        while ((at = piece.indexOf(QLatin1Char(' '), from)) >= 0) {
            if (at > from)
                pieces << piece.mid(from, at - from);
            pieces << QStringLiteral(" ");
            from = at + 1;
        }
        if (from < piece.size())
            pieces << piece.mid(from);
    }
    return pieces;
}

// Position i is swapped only with itself or a later one, so earlier positions are settled. A, B, C
// with draws 5, 3 becomes C, B, A and then C, A, B; the last position can only swap with itself. k
// - i is at least 1, so the modulo is defined.
QStringList shufflePieces(QStringList pieces, const RandomDraw &draw)
{
    const int k = pieces.size();
    for (int i = 0; i < k; ++i) {
        const int j = i + static_cast<int>(static_cast<unsigned>(draw()) % static_cast<unsigned>(k - i));
        pieces.swapItemsAt(i, j);
    }
    return pieces;
}

// The stored setting is compared as an exact string. An empty or unknown value means that nothing
// happens after the text.
AfterText afterTextAction(const QString &setting)
{
    if (setting == QStringLiteral("乱序"))
        return AfterText::Shuffle;
    if (setting == QStringLiteral("词组乱序"))
        return AfterText::PhraseShuffle;
    if (setting == QStringLiteral("重打"))
        return AfterText::Retype;
    return AfterText::Nothing;
}

bool isRawTextCompetition(
    bool systemText, int segmentNumber, const QString &currentGroupNumber, const QString &rawTextCompetitionGroup)
{
    if (systemText && (segmentNumber == 100000 || segmentNumber == 100005))
        return true;
    // The test for an empty competition group is needed because an empty current group number
    // would otherwise equal it and turn any segment 999 into a competition.
    return segmentNumber == 999 && !rawTextCompetitionGroup.isEmpty() && currentGroupNumber == rawTextCompetitionGroup;
}

// Wider than isRawTextCompetition(): 999 counts here whatever the group, and so do 9999 and the
// numbers between 99999 and 100005.
bool isCertifiedSegment(int segmentNumber)
{
    return segmentNumber == 999 || segmentNumber == 9999 || (segmentNumber >= 99999 && segmentNumber <= 100005);
}

Retype retypeDecision(bool rawTextCompetition, bool textFinished, int typedCount)
{
    if (rawTextCompetition) {
        // Tested before typedCount, because a finished text has typed characters as well and would
        // otherwise be refused.
        if (textFinished)
            return Retype::ReloadSaved;
        if (typedCount > 0)
            return Retype::Refused;
        return Retype::Restart;
    }
    // With nothing typed yet, starting again is not counted as a retype.
    return typedCount > 0 ? Retype::RestartCounted : Retype::Restart;
}

QString rawRetypeRefusedNotice()
{
    return QStringLiteral("生稿赛暂未结束，不可重打！载入任意文本可结束比赛");
}

ChallengeNext challengeAfterRetype(int competitionKind, const QString &airdropId)
{
    switch (competitionKind) {
    case 0:
        return ChallengeNext::Cup;
    case 1:
    case 5:
        return ChallengeNext::SectDialog;
    case 2:
        return ChallengeNext::Tournament;
    case 4:
        return ChallengeNext::KeyGod;
    default:
        // Kinds without a case, 3 among them, are told apart by the airdrop id: "-1" means there
        // is no airdrop text.
        return airdropId == QLatin1String("-1") ? ChallengeNext::FreeChallenge : ChallengeNext::TextChallenge;
    }
}

} // namespace TypingModes

// The sending side's shuffle (发文 wrap-around and the sending window's 乱序): the same
// character shuffle, from the C library generator seeded with the time in seconds.
QString myApp::ShuffleText(const QString &text)
{
    // Seeds the generator again on each call. rand() has one state for the whole program, so other
    // users of it continue from this seed too.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    return TypingModes::shuffleCharacters(text, [] { return std::rand(); });
}
