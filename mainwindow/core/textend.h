#pragma once

#include "mainwindow/core/advancemetrics.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// What follows once a text's result line is on the clipboard, as one ordered plan: the
// window carries the steps out in this order and decides nothing of its own, so the order
// and the conditions are read (and tested) here.

enum class TextEndStep {
    Ask, // the send-results question with the short result line
    PostToChat, // the result line to the chat group, which may serve the next segment
    UploadResult, // the result to the service, where its conditions allow
    UploadByHand, // the result to the service as 手动上传成绩 sends it
    NextRow, // free mode: the next result goes to a new row of the table
    Reset, // the text again, for typing it once more
    NextSegment, // the running sending's next segment
    AfterTextAction, // shuffle or retype the text, as the settings say
};

Q_DECLARE_METATYPE(TextEndStep)

struct PlannedStep {
    TextEndStep step = TextEndStep::Ask;
    bool onlyAfterYes = false; // runs only when the question was answered yes
};

class TextEndPlan
{
public:
    QVector<PlannedStep> steps;

    void add(TextEndStep step, bool onlyAfterYes = false) { steps.append({ step, onlyAfterYes }); }
    // The steps that run with this answer to the question (a plan without a question runs whole).
    QVector<TextEndStep> stepsFor(bool answeredYes) const;
    // "ask yes:post reset next": the plan as tests and the log read it.
    QString toString() const;
};

// The session's figures and the settings that decide the end of a text.
struct TextEndInput {
    bool freeMode = false;
    // The hand-on (TanChuang, Limit, Limitsudu, Uploadcj, GbtanChuang).
    bool popUp = true;
    bool limit = false;
    int limitSpeed = 0;
    QString speedText;
    bool uploadAfterYes = false;
    bool resetAfterQuestion = true;
    // Free mode: the row holds a result (resultKeystroke is not empty).
    bool rowFilled = false;
    // The automatic advance of a running sending (Zdhd, Zdhd2 with its thresholds,
    // SecondConditionStandard with its thresholds), with the figures the text left.
    bool autoAdvance = false;
    QString resultWrongCount;
    bool wholeTextSent = false;
    bool sendingStopped = true;
    QString firstCondition;
    AdvanceThresholds firstThresholds;
    QString secondCondition;
    AdvanceThresholds secondThresholds;
    AdvanceFigures figures;

    // The settings part from the stored settings.
    static TextEndInput fromSettings();
};

TextEndPlan planTextEnd(const TextEndInput &in);
