/*
 * Builds the ordered list of things to do when a text ends. TextEndInput::fromSettings() fills the
 * half of the input that comes from settings, and the session's figures are set on top of it.
 * planTextEnd() turns the whole input into a TextEndPlan without carrying anything out. Once the
 * answer to the question is known, stepsFor() narrows that plan to the steps that run, while
 * toString() gives it as words.
 */
#include "mainwindow/core/textend.h"

#include "app/core/myapp.h"
#include "mainwindow/core/metrics.h"

namespace
{

QString stepName(TextEndStep step)
{
    switch (step) {
    case TextEndStep::Ask:
        return QStringLiteral("ask");
    case TextEndStep::PostToChat:
        return QStringLiteral("post");
    case TextEndStep::UploadResult:
        return QStringLiteral("upload");
    case TextEndStep::UploadByHand:
        return QStringLiteral("uploadByHand");
    case TextEndStep::NextRow:
        return QStringLiteral("nextRow");
    case TextEndStep::Reset:
        return QStringLiteral("reset");
    case TextEndStep::NextSegment:
        return QStringLiteral("next");
    case TextEndStep::AfterTextAction:
        return QStringLiteral("afterText");
    }
    // An enumerator added without a case above ends here and shows as an empty word in the plan
    // text.
    return QString();
}

} // namespace

// Filters without reordering. For the plan "ask yes:post reset", a no gives Ask, Reset and a yes
// gives Ask, PostToChat, Reset.
QVector<TextEndStep> TextEndPlan::stepsFor(bool answeredYes) const
{
    QVector<TextEndStep> run;
    for (const PlannedStep &planned : steps)
        if (!planned.onlyAfterYes || answeredYes)
            run.append(planned.step);
    return run;
}

QString TextEndPlan::toString() const
{
    QStringList words;
    for (const PlannedStep &planned : steps)
        words << (planned.onlyAfterYes ? QStringLiteral("yes:") : QString()) + stepName(planned.step);
    return words.join(QLatin1Char(' '));
}

// freeMode, speedText, rowFilled, resultWrongCount, wholeTextSent, sendingStopped and figures are
// not set here. They keep their defaults until the caller fills them in, and with those defaults
// the sending counts as stopped.
TextEndInput TextEndInput::fromSettings()
{
    TextEndInput in;
    in.popUp = myApp::TanChuang;
    in.limit = myApp::Limit;
    in.limitSpeed = myApp::Limitsudu;
    in.uploadAfterYes = myApp::Uploadcj;
    in.resetAfterQuestion = myApp::GbtanChuang;
    in.autoAdvance = myApp::Zdhd;
    in.firstCondition = myApp::Zdhd2;
    in.firstThresholds = storedThresholds(AdvanceCondition::First);
    in.secondCondition = myApp::SecondConditionStandard;
    in.secondThresholds = storedThresholds(AdvanceCondition::Second);
    return in;
}

TextEndPlan planTextEnd(const TextEndInput &in)
{
    TextEndPlan plan;
    // Free mode: no totals, no uploads, no advance; the question is always asked.
    if (in.freeMode) {
        plan.add(TextEndStep::Ask);
        plan.add(TextEndStep::PostToChat, true);
        if (in.rowFilled)
            plan.add(TextEndStep::NextRow);
        if (in.resetAfterQuestion)
            plan.add(TextEndStep::Reset);
        // Returning here means that popUp, the speed limit, uploadAfterYes and the advance
        // settings have no effect in free mode.
        return plan;
    }

    switch (Metrics::handOn(in.popUp, in.limit, in.limitSpeed, in.speedText)) {
    case HandOn::SendAndUpload:
        // These steps are added without the yes condition, since no question is asked in this
        // branch and stepsFor(false) must still return them.
        plan.add(TextEndStep::PostToChat);
        plan.add(TextEndStep::UploadResult);
        break;
    case HandOn::UploadOnly:
        plan.add(TextEndStep::UploadResult);
        break;
    case HandOn::AskUser:
        plan.add(TextEndStep::Ask);
        plan.add(TextEndStep::PostToChat, true);
        // Upload by hand needs both the setting, tested now, and a yes, tested later in
        // stepsFor().
        if (in.uploadAfterYes)
            plan.add(TextEndStep::UploadByHand, true);
        // Whatever the answer: closing the question is the signal to type the text again.
        if (in.resetAfterQuestion)
            plan.add(TextEndStep::Reset);
        break;
    }

    // Decided on the figures of the text that just ended, before a reset clears them.
    switch (Metrics::decideAdvance(in.autoAdvance, in.resultWrongCount, in.wholeTextSent, in.sendingStopped,
        in.firstCondition, in.firstThresholds, in.secondCondition, in.secondThresholds, in.figures)) {
    case Advance::NextSegment:
        // Added last, so with a question and a reset the plan reads "ask yes:post reset next".
        plan.add(TextEndStep::NextSegment);
        break;
    case Advance::AfterTextAction:
        plan.add(TextEndStep::AfterTextAction);
        break;
    case Advance::Nothing:
        break;
    }
    return plan;
}
