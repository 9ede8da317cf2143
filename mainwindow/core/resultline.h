#pragma once

#include "app/core/deployconfig.h"
#include "mainwindow/core/session.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

// The one-line result of a text and its check codes, and the verifier that tells the
// program's own lines from edited ones.

// From the service's base information, for the whole run: the text after the program title,
// and the base address of the typing-details page (empty until the service names it).
extern QString versionSuffix;
extern QString detailsBaseUrl;

// Which fields the user has switched on and what the tail carries (the settings).
struct ResultLineOptions {
    bool speed = true; // Sudu
    bool keystroke = true; // Jijian
    bool codeLength = true; // Machang
    bool charCount = true; // Zishu
    bool time = true; // Shijian
    bool corrections = true; // Huigai
    bool backspaces = true; // Tuige
    bool enters = true; // Huiche
    bool keys = true; // Jianshu
    bool selectRepeats = true; // Xuanchong
    bool keyAccuracy = true; // Jianzhun
    bool handBalance = true; // Jianfa
    bool retypes = true; // Chongda
    bool wordRate = true; // Daci
    bool peaks = true; // Peakvalue
    bool wrongChars = true; // Cuozi
    bool showInputMethod = false; // ShuRuFa2
    QString inputMethod; // ShuRuFa
    bool showKeyboard = false; // Openjp
    QString keyboard; // Jpname
    bool showSignature = false; // QianMing2
    QString signature; // QianMing
    bool typingDetail = false; // TypingDetail
    int mode = 0; // Pattern

    // The switches of the settings; the mode is the session's.
    static ResultLineOptions fromSettings(int mode);
};

struct Peaks {
    double speed = 0;
    double keystroke = 0;
    double codeLength = 0;
};

// The tail's figures, kept for the uploads and for tests.
struct ResultTail {
    QString checkedBody; // what the check code covers
    QString checkCode; // 6 hex digits
    QString hash; // 8 hex digits
    QString detailKey; // 16 hex digits
};

class ResultLine
{
public:
    // Segment label and fields 2 to 16 (speed to peak).
    static QString body(const ResultLineOptions &options, const ResultFields &fields, const QString &segmentLabel,
        const Peaks &peaks, bool hookUnavailable);
    // The wrong-character fields after the body; sets the short copy.
    static void addWrongCharacters(QString &body, QString &shortLine, const ResultLineOptions &options,
        const ResultFields &fields, int wrongCount, const QString &wrongExpectedChars, const QString &wrongTypedChars);
    // Input method, keyboard, signature, check code, hash, details link, title and mode
    // suffix, on both lines; the short copy is cut to 230 characters before the suffix.
    static ResultTail appendTail(QString &body, QString &shortLine, const ResultLineOptions &options,
        const ResultFields &fields, int segmentNumber, const ResultSecrets &secrets, const QString &detailsBaseUrl,
        const QString &title, const QString &versionSuffix);

    static QString modeSuffix(int mode);
    static QString checkCode(const QString &checkedBody, const QString &checkSecret);
    static QByteArray hashMessage(int segmentNumber, const ResultFields &fields);

    enum class Verdict { NotOurs, Genuine, Forged };
    static Verdict verify(const QString &clipboardText, const QString &checkSecret);
    static QString verdictText(Verdict verdict);

    // The first n characters, counted by code point, so no surrogate pair is split.
    static QString leftChars(const QString &text, int n);
    static int charCount(const QString &text);
};
