#pragma once

#include <QtCore/QString>

// Whether a finished text's result goes to the service's ranking, as one rule: the
// eligibility of the text, the login and the state of the text, then the quality of the
// result. What each refusal tells the user and for how long is part of the rule.

// The two ways an upload is asked for: after every finished text, or by the user (the menu
// entry 手动上传成绩, or yes to the results question with its upload box ticked).
enum class UploadEntry { Automatic, Manual };

// What the rule reads, gathered at the moment of asking.
struct UploadFacts {
    // Settings and account.
    bool cypm = true; // 参与排名
    bool jsms = false; // timed mode
    int pattern = 0; // the typing mode as stored
    QString kjcd = QStringLiteral("F3"); // the retype shortcut, named in the end notice
    bool loggedIn = false;
    // Where the text came from.
    int segmentNumber = 1;
    bool systemText = false;
    int isGroupText = 0;
    QString cloudGroupNumber;
    bool wholeTextSent = false;
    QString textTitle;
    bool resultUploadAllowed = false;
    // How far it was typed and its result.
    int typedCount = 0;
    int textLength = 0;
    bool textFinished = false;
    QString speedText; // the raw speed; empty before the first figures of the run
    int wrongCount = 0;
    QString resultSpeed; // after the wrong-character penalty
    QString resultAccuracy;
};

struct UploadVerdict {
    enum Action {
        Nothing, // silent
        Notice, // tell the user why not
        Send, // send the result
    };
    Action action = Nothing;
    QString notice;
    int ms = -1; // how long the notice shows; below 0 it stays until replaced
    // The text is one whose result may go to the service: resultUploadAllowed is set, also
    // when a later check refuses this upload.
    bool allowUpload = false;
};

// A certified competition segment that is no service text, or a segment of the chosen cloud
// group's chat.
bool isRankedGroupText(const UploadFacts &facts);

// In listen-and-type and master mode results are corrected for misplaced characters, and
// every end and reply notice says so first: "【成绩已进行错位校正，错字3 准确率97.00% 校正速度85.20】".
// Empty in the other modes.
QString correctionNote(int pattern, int wrongCount, const QString &accuracy, const QString &speed);
QString correctionNote(const UploadFacts &facts);

// The notice at the end of a text that does not go to the ranking: the correction note, then
// "跟打结束，" (timed mode: "计时模式跟打结束，"), the retype shortcut and "重打".
QString endNotice(const UploadFacts &facts);

UploadVerdict decideUpload(const UploadFacts &facts, UploadEntry entry);
