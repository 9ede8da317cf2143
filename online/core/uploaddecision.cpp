#include "online/core/uploaddecision.h"

#include "mainwindow/core/typingmodes.h"
#include "mainwindow/core/typingrecords.h"

namespace
{

const QString conditionsNotice = QStringLiteral("上传成绩条件：跟打发文中系统文本并全文发文");
const QString unfinishedNotice = QStringLiteral("跟打结束后才能上传成绩！");

UploadVerdict notice(const QString &text, int ms)
{
    UploadVerdict v;
    v.action = UploadVerdict::Notice;
    v.notice = text;
    v.ms = ms;
    return v;
}

// The last checks before sending: the result itself.
UploadVerdict typingOver(const UploadFacts &f, bool allowed)
{
    // Widened: a wrong count near the integer limit must not wrap into a pass.
    if (qint64(f.wrongCount) * 10 > qint64(f.typedCount))
        return notice(QStringLiteral("成绩错误率超过10%，上传失败！请继续加油哦！"), -1);
    bool read = false;
    const double speed = f.resultSpeed.toDouble(&read);
    // Not "<= 0": a text that reads as no number, or as nan, is no speed above 0 either.
    if (!read || !(speed > 0))
        return notice(QStringLiteral("成绩必须大于0，上传失败！请继续加油哦！"), -1);
    if (!allowed)
        return notice(QStringLiteral("跟打本地文本不能上传成绩！"), 1000);
    UploadVerdict v;
    v.action = UploadVerdict::Send;
    return v;
}

// The login and how far the text was typed.
UploadVerdict checkUploadConditions(const UploadFacts &f, UploadEntry entry, bool allowed)
{
    if (!f.loggedIn)
        return notice(QStringLiteral("上传成绩需要登录帐号！"), -1);
    if (f.typedCount < f.textLength) {
        if (!f.jsms)
            return notice(unfinishedNotice, -1);
        return notice(f.textFinished ? QStringLiteral("计时模式跟打结束，必须全文打完才能上传成绩！")
                                     : QStringLiteral("必须全文打完才能上传成绩！"),
            -1);
    }
    // The clipboard and the two collections are the user's own texts, never ranked.
    if (!f.speedText.isEmpty() && isRecordSystemText(true, f.textTitle)) {
        if (f.textFinished)
            return typingOver(f, allowed);
        return notice(unfinishedNotice, -1);
    }
    if (entry == UploadEntry::Manual)
        return notice(conditionsNotice, 1000);
    return notice(endNotice(f), -1);
}

} // namespace

bool isRankedGroupText(const UploadFacts &f)
{
    if (f.systemText)
        return false;
    if (TypingModes::isCertifiedSegment(f.segmentNumber))
        return true;
    return f.isGroupText == 1 && !f.cloudGroupNumber.isEmpty();
}

QString correctionNote(int pattern, int wrongCount, const QString &accuracy, const QString &speed)
{
    if (pattern != VoiceMode && pattern != MasterMode)
        return QString();
    return QStringLiteral("【成绩已进行错位校正，错字") + QString::number(wrongCount) + QStringLiteral(" 准确率")
        + accuracy + QStringLiteral("% 校正速度") + speed + QStringLiteral("】");
}

QString correctionNote(const UploadFacts &f)
{
    return correctionNote(f.pattern, f.wrongCount, f.resultAccuracy, f.resultSpeed);
}

QString endNotice(const UploadFacts &f)
{
    return correctionNote(f) + (f.jsms ? QStringLiteral("计时模式跟打结束，") : QStringLiteral("跟打结束，")) + f.kjcd
        + QStringLiteral("重打");
}

UploadVerdict decideUpload(const UploadFacts &f, UploadEntry entry)
{
    const bool ranked = isRankedGroupText(f);
    if (entry == UploadEntry::Automatic) {
        if (ranked) {
            // A competition or group result without 参与排名 ends without a word.
            if (!f.cypm)
                return UploadVerdict();
            UploadVerdict v = checkUploadConditions(f, entry, true);
            v.allowUpload = true;
            return v;
        }
        if (f.wholeTextSent && f.cypm)
            return checkUploadConditions(f, entry, f.resultUploadAllowed);
        return notice(endNotice(f), -1);
    }
    if (!f.cypm)
        return notice(
            QStringLiteral("上传成绩需要开启参与排名功能，请在高级设置中开启！在功能选项中重新手动上传！"), 1000);
    if (ranked) {
        UploadVerdict v = checkUploadConditions(f, entry, true);
        v.allowUpload = true;
        return v;
    }
    if (f.wholeTextSent)
        return checkUploadConditions(f, entry, f.resultUploadAllowed);
    return notice(conditionsNotice, 1000);
}
