/*
 * Turns the requests of the online text features into lines of text in one list, in order of
 * arrival. A parsed segment goes through loadSegmentText() to loadText(), which changes the
 * session; requests meant for other features are noted and passed to a callback if the test has
 * set one. The line is added before the callback runs, so whatever the callback causes stands
 * later in the list.
 */
#include "tests/support/recordingtextshost.h"

#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingsession.h"

RecordingTextsHost::RecordingTextsHost(TypingSession &session)
    : m_session(session)
{
}

QStringList RecordingTextsHost::eventsOf(const QString &prefix) const
{
    QStringList found;
    for (const QString &event : events) {
        // The prefix is cut off the result: with "notice " the event "notice abc|500" comes back
        // as "abc|500".
        if (event.startsWith(prefix))
            found << event.mid(prefix.size());
    }
    return found;
}

void RecordingTextsHost::showTitleNotice(const QString &markup, int ms)
{
    events << QStringLiteral("notice %1|%2").arg(markup).arg(ms);
}

void RecordingTextsHost::showErrorBox(const QString &text)
{
    events << QStringLiteral("box ") + text;
}

bool RecordingTextsHost::askQuestion(const QString &text)
{
    events << QStringLiteral("ask ") + text;
    return answers.isEmpty() ? true : answers.takeFirst();
}

void RecordingTextsHost::loadText(int num, const QString &title, const QString &content)
{
    events << QStringLiteral("load %1 %2").arg(num).arg(title);
    // What the main window's loader does to the session.
    m_session.resetProgress();
    m_session.applyLoad(TextLoad { title, content, num });
    m_session.setText(content);
    m_session.stopSending();
    m_session.origin.challengeUploaded = false;
    m_session.text.isGameMapChallenge = 0;
    // This goes through the recorder too, so a load leaves two events, "load ..." and then a
    // notice ending in "|500".
    showTitleNotice(QStringLiteral("载文成功！"), 500);
}

void RecordingTextsHost::loadSegmentText(int num, const QString &title, const QString &content)
{
    loadText(num, title, content);
    // The number alone decides. A certified segment gets the tooltip and the check, and "check" is
    // noted even with no callback set; other segments are marked as group text, after loadText()
    // has run.
    if (TypingModes::isCertifiedSegment(num)) {
        setSegmentToolTip(QStringLiteral("比赛认证段"));
        events << QStringLiteral("check");
        if (textCheck)
            textCheck();
    } else {
        m_session.text.isGroupText = 1;
    }
}

bool RecordingTextsHost::parseSegmentText(const QString &text)
{
    const SegmentHeader header = parseSegmentHeader(text);
    // A text without a usable header returns before any load, so it leaves no event and the
    // session as it was.
    if (!header.ok)
        return false;
    loadSegmentText(header.number, header.title, header.content);
    return true;
}

void RecordingTextsHost::setSegmentToolTip(const QString &toolTip)
{
    events << QStringLiteral("tooltip ") + toolTip;
}

void RecordingTextsHost::setReferencePaneVisible(bool visible)
{
    events << (visible ? QStringLiteral("pane shown") : QStringLiteral("pane hidden"));
}

void RecordingTextsHost::refreshTextInfoLabels()
{
    events << QStringLiteral("labels");
}

void RecordingTextsHost::setClipboardText(const QString &text)
{
    // Not an event: the field holds just the latest text.
    clipboard = text;
}

void RecordingTextsHost::masterModeSlot()
{
    events << QStringLiteral("master");
    // A refused change leaves "master" followed by a "box" event and keeps the typing mode; an
    // allowed one leaves "master" alone.
    if (!TypingModes::changeAllowed(m_session.text.segmentNumber)) {
        showErrorBox(QStringLiteral("大师赛不可更换模式！"));
        return;
    }
    m_session.typingMode = MasterMode;
}

void RecordingTextsHost::playMusic(const QString &url)
{
    events << QStringLiteral("play ") + url;
    if (music)
        music(url);
}

void RecordingTextsHost::changeMusic()
{
    events << QStringLiteral("change music");
    if (serviceMusic)
        serviceMusic();
}

void RecordingTextsHost::startVoiceTyping()
{
    events << QStringLiteral("voice");
    if (voiceAccepts)
        m_session.typingMode = VoiceMode;
}

void RecordingTextsHost::releaseChatWindow()
{
    events << QStringLiteral("release chat");
}

void RecordingTextsHost::loadQQGroupText(int textType)
{
    events << QStringLiteral("group text %1").arg(textType);
    if (groupText)
        groupText(textType);
}

void RecordingTextsHost::openTextChallenge(const QString &textName)
{
    events << QStringLiteral("text challenge ") + textName;
    if (textChallenge)
        textChallenge(textName);
}

void RecordingTextsHost::openPage(WebPage page)
{
    // The event carries the page's slot name for comparison as text, while pages keeps the enum
    // value itself.
    events << QStringLiteral("page ") + QLatin1String(WebPages::info(page).slot);
    pages << page;
}
