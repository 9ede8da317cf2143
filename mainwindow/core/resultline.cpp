/*
 * Builds the result line in three steps that must run in order: body, addWrongCharacters, then
 * appendTail, which extend a full line and a short copy. The check code covers the full line as it
 * stands when appendTail begins. verify goes the other way: it finds that same stretch in a pasted
 * line by its tail labels and computes the code again. The labels, their leading blanks and the
 * order of the tail fields are therefore a format shared by both functions and must change
 * together.
 */
#include "mainwindow/core/resultline.h"

#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "mainwindow/core/typingmodes.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMessageAuthenticationCode>

// appendTail has parameters with the same names, which hide these two inside it: it uses what its
// caller passes.
QString versionSuffix;
QString detailsBaseUrl;

namespace
{

QString md5Hex(const QString &text)
{
    // Hashes the UTF-8 bytes and gives 32 lower-case hex digits; verify compares them
    // case-sensitively.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString peakText(double value)
{
    // Six significant digits without trailing zeros: 123.40 prints as 123.4.
    return QString::number(value, 'g', 6);
}

// A settings text for the short copy: cut to n characters followed by "...".
QString shortValue(const QString &value, int n)
{
    // The dots come on top of n: 12 characters cut to 10 give 13, while a value of exactly n stays
    // whole.
    return ResultLine::charCount(value) > n ? ResultLine::leftChars(value, n) + QStringLiteral("...") : value;
}

} // namespace

ResultLineOptions ResultLineOptions::fromSettings(int mode)
{
    ResultLineOptions o;
    o.speed = myApp::Sudu;
    o.keystroke = myApp::Jijian;
    o.codeLength = myApp::Machang;
    o.charCount = myApp::Zishu;
    o.time = myApp::Shijian;
    o.corrections = myApp::Huigai;
    o.backspaces = myApp::Tuige;
    o.enters = myApp::Huiche;
    o.keys = myApp::Jianshu;
    o.selectRepeats = myApp::Xuanchong;
    o.keyAccuracy = myApp::Jianzhun;
    o.handBalance = myApp::Jianfa;
    o.retypes = myApp::Chongda;
    o.wordRate = myApp::Daci;
    o.peaks = myApp::Peakvalue;
    o.wrongChars = myApp::Cuozi;
    o.showInputMethod = myApp::ShuRuFa2;
    o.inputMethod = myApp::ShuRuFa;
    o.showKeyboard = myApp::Openjp;
    o.keyboard = myApp::Jpname;
    o.showSignature = myApp::QianMing2;
    o.signature = myApp::QianMing;
    o.typingDetail = myApp::TypingDetail;
    o.mode = mode;
    return o;
}

int ResultLine::charCount(const QString &text)
{
    return Characters::count(text);
}

QString ResultLine::leftChars(const QString &text, int n)
{
    return Characters::left(text, n);
}

QString ResultLine::body(const ResultLineOptions &o, const ResultFields &f, const QString &segmentLabel,
    const Peaks &peaks, bool hookUnavailable)
{
    QString line = segmentLabel;
    // Each label brings its own leading blank, which is what separates the fields; a field that is
    // switched off leaves no gap.
    auto add = [&line](bool on, const QString &label, const QString &value) {
        if (on)
            line += label + value;
    };
    add(o.speed, QStringLiteral(" 速度"), f.resultSpeedDisplay);
    add(o.keystroke, QStringLiteral(" 击键"), f.resultKeystroke);
    add(o.codeLength, QStringLiteral(" 码长"), f.resultCodeLength);
    add(o.charCount, QStringLiteral(" 字数"), f.resultCharCount);
    add(o.time, QStringLiteral(" 时间"), f.resultTime);
    add(o.corrections, QStringLiteral(" 回改"), f.resultCorrections);
    add(o.backspaces, QStringLiteral(" 退格"), f.resultBackspaces);
    add(o.enters, QStringLiteral(" 回车"), f.resultEnters);
    add(o.keys, QStringLiteral(" 键数"), f.resultKeys);
    // Without the hook the select-repeats and the hands are not known.
    add(o.selectRepeats && !hookUnavailable, QStringLiteral(" 选重"), f.resultSelectRepeats);
    add(o.keyAccuracy, QStringLiteral(" 键准"), f.resultKeyAccuracy);
    add(o.handBalance && !hookUnavailable, QStringLiteral(" 键法"), f.resultHandBalance);
    add(o.retypes, QStringLiteral(" 重打"), f.resultRetypes);
    add(o.wordRate, QStringLiteral(" 打词"), f.resultWordRate);
    // The peaks need all three of their base fields switched on, since they are printed as bare
    // numbers in that order, such as 120.5/8.25/2.5.
    add(o.peaks && o.speed && o.keystroke && o.codeLength, QStringLiteral(" 峰值"),
        peakText(peaks.speed) + QLatin1Char('/') + peakText(peaks.keystroke) + QLatin1Char('/')
            + peakText(peaks.codeLength));
    return line;
}

void ResultLine::addWrongCharacters(QString &body, QString &shortLine, const ResultLineOptions &o,
    const ResultFields &f, int wrongCount, const QString &expected, const QString &typed)
{
    // With nothing to report the short copy is simply the body. In each branch it is assigned, not
    // extended, so its earlier content is lost.
    if (wrongCount <= 0 || !o.wrongChars) {
        shortLine = body;
        return;
    }
    body += QStringLiteral(" 错字") + f.resultWrongCount;
    // Scoring without order gives an accuracy in place of the lists of expected and typed
    // characters.
    if (TypingModes::scoresWithoutOrder(o.mode)) {
        body += QStringLiteral(" 准确率") + f.resultAccuracy + QLatin1Char('%');
        shortLine = body;
        return;
    }
    // Copied before the lists are added, so that each line can get its own version of them.
    shortLine = body;
    const QString open = QStringLiteral(" 错情[");
    const QString close = QStringLiteral("×][错一罚五]");
    body += open + expected + QStringLiteral("√ ") + typed + close;
    // The length of the expected characters decides for both lists: with 12 of them, each list is
    // cut to 10 and followed by dots.
    if (charCount(expected) > 10)
        shortLine += open + leftChars(expected, 10) + QStringLiteral("...√ ") + leftChars(typed, 10)
            + QStringLiteral("...") + close;
    else
        shortLine += open + expected + QStringLiteral("√ ") + typed + close;
}

QString ResultLine::modeSuffix(int mode)
{
    switch (mode) {
    case FreeMode:
        return QStringLiteral(" 自由模式");
    case BlindMode:
        return QStringLiteral(" 盲打模式");
    case VoiceMode:
        return QStringLiteral(" 听打模式");
    case MasterMode:
        return QStringLiteral(" 大师模式");
    case HellMode:
        return QStringLiteral(" 地狱模式");
    default:
        return QString();
    }
}

QString ResultLine::checkCode(const QString &checkedBody, const QString &checkSecret)
{
    // appendTail takes the same six digits from its own digest, so the order of body and secret
    // and the length must match there.
    return md5Hex(checkedBody + checkSecret).left(6);
}

QByteArray ResultLine::hashMessage(int segmentNumber, const ResultFields &f)
{
    // Segment 3 with 120.50, 8.00 and 2.50 gives "3-120.50-8.00-2.50". It uses resultSpeed, not
    // the display text that the line prints.
    const QString dash = QStringLiteral("-");
    return (
        QString::number(segmentNumber) + dash + f.resultSpeed + dash + f.resultKeystroke + dash + f.resultCodeLength)
        .toUtf8();
}

ResultTail ResultLine::appendTail(QString &body, QString &shortLine, const ResultLineOptions &o, const ResultFields &f,
    int segmentNumber, const ResultSecrets &secrets, const QString &detailsBaseUrl, const QString &title,
    const QString &versionSuffix)
{
    ResultTail tail;
    // Taken before any tail field is added; the wrong-character fields must already be in the
    // body, or the code would not cover them.
    tail.checkedBody = body;
    auto both = [&body, &shortLine](const QString &full, const QString &shortened) {
        body += full;
        shortLine += shortened;
    };
    if (o.showInputMethod)
        both(QStringLiteral(" 输入法:") + o.inputMethod, QStringLiteral(" 输入法:") + shortValue(o.inputMethod, 10));
    if (o.showKeyboard)
        both(QStringLiteral(" 键盘:") + o.keyboard, QStringLiteral(" 键盘:") + shortValue(o.keyboard, 10));
    if (o.showSignature)
        both(QStringLiteral(" 个签:") + o.signature, QStringLiteral(" 个签:") + shortValue(o.signature, 15));

    // This one digest supplies the check code and the first 10 digits of the detail key, so the
    // key begins with the check code.
    const QString digest = md5Hex(tail.checkedBody + secrets.checkSecret);
    tail.checkCode = digest.left(6);
    const QString check = QStringLiteral(" 校检:") + tail.checkCode;
    both(check, check);

    const QByteArray message = hashMessage(segmentNumber, f);
    tail.hash = myApp::HmacSha1(secrets.resultHashKey, message).right(8);
    const QString hash = QStringLiteral(" 哈希") + tail.hash;
    both(hash, hash);

    // The same message under a second key supplies the last 6 of the 16 digits. The key is made
    // even when the link is switched off, because the caller receives it in the tail.
    tail.detailKey = digest.left(10) + myApp::HmacSha1(secrets.detailHashKey, message).right(6);
    if (o.typingDetail) {
        const QString link = QStringLiteral(" 跟打详情") + detailsBaseUrl + QLatin1Char('/') + tail.detailKey;
        both(link, link);
    }
    const QString titled = QLatin1Char(' ') + title + versionSuffix;
    both(titled, titled);
    // Cut before the mode suffix, so the mode survives: 250 characters become 230, and " 盲打模式"
    // brings them to 235.
    shortLine = leftChars(shortLine, 230);
    const QString suffix = modeSuffix(o.mode);
    both(suffix, suffix);
    return tail;
}

ResultLine::Verdict ResultLine::verify(const QString &clipboardText, const QString &checkSecret)
{
    const QString text = clipboardText.trimmed();
    if (!text.contains(programTitle()))
        return Verdict::NotOurs;
    // The real check field is the last one: a signature or input-method name before it may
    // itself hold the label.
    const QString checkLabel = QStringLiteral(" 校检:");
    const int p = text.lastIndexOf(checkLabel);
    if (p < 0)
        return Verdict::Forged;
    // A line that ends early yields fewer than 6 characters here, which cannot match and so counts
    // as Forged.
    const QString claimed = text.mid(p + checkLabel.size(), 6);
    // The body ends where the first tail field begins; values of later tail fields may hold
    // labels of their own, so only the first one counts.
    const QString head = text.left(p);
    // Starts at the check label, which is where the body ends when none of the optional fields is
    // present.
    int cut = p;
    for (const QString &label : { QStringLiteral(" 输入法:"), QStringLiteral(" 键盘:"), QStringLiteral(" 个签:") }) {
        // Searching the head alone ignores labels after the check field. With the keyboard at 60,
        // the signature at 75 and the check at 90, the cut is at 60.
        const int at = head.indexOf(label);
        if (at >= 0 && at < cut)
            cut = at;
    }
    return checkCode(text.left(cut), checkSecret) == claimed ? Verdict::Genuine : Verdict::Forged;
}

QString ResultLine::verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::NotOurs:
        return QStringLiteral("只能识别") + programTitle() + QStringLiteral("成绩！");
    case Verdict::Genuine:
        return QStringLiteral("成绩为真！");
    case Verdict::Forged:
        break;
    }
    return QStringLiteral("成绩为假！");
}

// Takes the key first, whereas Qt's function takes the message first. The result is 40 lower-case
// hex digits, of which appendTail uses the last 8 or 6.
QString myApp::HmacSha1(const QByteArray &key, const QByteArray &message)
{
    // RFC 2104 with SHA-1: Qt's implementation hashes keys longer than the 64-byte block
    // first and pads with 0x36 and 0x5c, as the result line's hash requires.
    return QString::fromLatin1(QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha1).toHex());
}
