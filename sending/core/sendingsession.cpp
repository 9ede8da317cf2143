#include "sending/core/sendingsession.h"

#include "app/core/appfolder.h"
#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "app/core/textfile.h"

#include <QtCore/QDir>

StateFigures stateFigures(const QString &title, const QString &segmentLabel, const QString &sendText,
    const QString &sentText, const QString &progressName)
{
    StateFigures f;
    f.title = title == QStringLiteral("自定义内容") ? progressName : title;
    f.segmentLabel = segmentLabel;
    const int sent = Characters::count(sentText);
    const int total = Characters::count(sendText);
    f.sent = QString::number(sent);
    f.total = QString::number(total);
    f.rest = QString::number(total - sent);
    const double share = total > 0 ? static_cast<double>(sent) / total * 100 : 0;
    f.progress = QString::number(share, 'f', 2) + QLatin1Char('%');
    return f;
}

SendingSession::SendingSession(
    SendingState &state, CurrentTextState &text, SendingHost &host, SendingPrompts &prompts, PeriodicTimer &timer)
    : m_state(state)
    , m_text(text)
    , m_host(host)
    , m_prompts(prompts)
    , m_timer(timer)
    , m_shuffleSource(timeSeededDraw)
{
}

void SendingSession::setShuffleSource(std::function<RandomDraw()> source)
{
    m_shuffleSource = std::move(source);
}

void SendingSession::showFawen()
{
    m_state.sendingWindowMode = segmentPracticeMode();
    commonFawen();
}

void SendingSession::challengeSlot()
{
    m_state.sendingWindowMode = challengeMode();
    commonFawen();
}

void SendingSession::commonFawen()
{
    m_state.sendStoppedByStateWindow = false;
    // The window is made only when it is shown: one that the user declined would be a
    // hidden window with a pending web request.
    if (m_state.sendingStopped || m_prompts.askQuestion(QStringLiteral("正在发文，是否结束发文？")) == 1) {
        stopSending();
        m_host.openSendingWindow();
        return;
    }
    if (!m_host.maximised()) {
        m_host.showStateWindow();
        m_host.focusEntryPane();
    }
}

void SendingSession::infoRecv(
    int size, const QString &title, const QString &text, const QString &segment, const QString &notice)
{
    // Without a segment size or a text there is nothing to cut; the window refuses both.
    if (size <= 0 || text.isEmpty())
        return;
    m_state.sendingStopped = false;
    m_host.resetSlot();
    m_text.segmentNumber = 1;
    m_state.segmentLabel = QStringLiteral("第1段");
    m_text.textTitle = title;
    m_host.setTypingText(segment);
    m_state.sendSegmentSize = size;
    m_state.sendOffset = 0;
    m_state.sendText = text;
    m_state.typingRound = 1;
    m_state.wholeTextSent = Characters::count(segment) == Characters::count(text);
    m_host.openStateWindow();
    if (!m_host.maximised()) {
        m_host.showStateWindow();
        m_host.focusEntryPane();
    }
    m_state.sentText = segment;
    emitState();
    m_host.shareSegmentUnlessSolo();
    startPeriodicSending();
    if (!notice.isEmpty())
        m_host.showTitleNotice(notice, -1);
    if (m_host.typingMode() == VoiceMode)
        m_host.speakText(segment);
}

void SendingSession::fxSlot()
{
    // One serving at a time: a timer tick or the advance arriving while a serving waits
    // would otherwise cut a second segment and the first would never be typed.
    if (m_serving)
        return;
    m_serving = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done { m_serving };

    m_host.waitProcessingEvents(10);
    if (m_state.sendingStopped || m_host.typingMode() == FreeMode || m_state.wholeTextSent)
        return;
    m_host.resetSlot();
    if (m_state.sendSegmentSize > 0) {
        const qint64 size = m_state.sendSegmentSize;
        const qint64 offset = qint64(m_state.sendOffset) + size;
        // The cut comes before the wrap-around test: the last segment is the remainder.
        m_state.nextSegment = Characters::mid(m_state.sendText, offset, size);
        m_text.segmentNumber += 1;
        if (offset >= Characters::count(m_state.sendText)) {
            m_state.sendOffset = 0;
            m_text.segmentNumber = 1;
            m_state.sentText.clear();
            if (myApp::Fwjslx)
                m_state.sendText = TypingModes::shuffleCharacters(m_state.sendText, m_shuffleSource());
            m_state.nextSegment = Characters::left(m_state.sendText, size);
        } else {
            m_state.sendOffset = static_cast<int>(offset);
        }
        m_state.segmentLabel = QStringLiteral("第%1段").arg(m_text.segmentNumber);
        m_state.sentText += m_state.nextSegment;
        emitState();
    }
    if (m_state.nextSegment.isEmpty())
        return;
    m_host.setTypingText(m_state.nextSegment);
    if (!m_state.sendingStopped)
        m_host.shareSegmentUnlessSolo();
    m_state.typingRound = 1;
    if (m_host.typingMode() == VoiceMode)
        m_host.speakText(m_state.nextSegment);
}

void SendingSession::autoSendAfterTyping()
{
    if (!myApp::Gdqs) {
        const bool belowLimit = myApp::Gdsd && m_host.speedText().toDouble() <= myApp::Gdsdlim;
        if (!belowLimit)
            m_host.sendResultToGroupChecked();
        m_host.waitProcessingEvents(400);
    }
    // Tested after the wait: a stop or another text may have come in the meantime.
    if (!m_state.sendingStopped && !myApp::Dl && myApp::Fw == QStringLiteral("跟打结束自动发文")
        && m_host.textFinished())
        fxSlot();
}

void SendingSession::startPeriodicSending()
{
    if (m_timer.isActive())
        m_timer.stop();
    if (myApp::Dl || myApp::Fw != QStringLiteral("周期发文"))
        return;
    // A period of 0 would serve segment after segment without a pause.
    if (myApp::Fwtime <= 0)
        return;
    m_timer.start(myApp::Fwtime * 1000, [this] { fxSlot(); });
}

QString SendingSession::restToSave() const
{
    return Characters::mid(m_state.sendText, m_state.sendOffset);
}

QString SendingSession::progressFilePath() const
{
    const QString name = safeFileName(m_text.textTitle);
    if (name.isEmpty())
        return QString();
    return containedPath(progressFolder(), name + QStringLiteral(".txt"));
}

void SendingSession::saveSlot()
{
    if (m_state.sendingStopped) {
        m_prompts.showInfo(QStringLiteral("只能在发文状态下使用！"));
        return;
    }
    QDir().mkpath(progressFolder());
    const QString path = progressFilePath();
    const bool written = !path.isEmpty() && myApp::WriteTextFile(path, restToSave());
    if (!written) {
        m_prompts.showError(QStringLiteral("保存失败！"));
        return;
    }
    myApp::Zdname = safeFileName(m_text.textTitle);
    myApp::WriteConfig();
    m_prompts.showInfo(QStringLiteral("保存成功！在发文--跟打进度中可载入进度！"));
}

void SendingSession::stopSending(StopBy by)
{
    if (by == StopBy::StateWindow)
        m_state.sendStoppedByStateWindow = true;
    if (m_state.stateWindowOpen)
        m_host.closeStateWindow();
    m_state.stop();
}

void SendingSession::emitState()
{
    m_host.emitState(m_text.textTitle, m_state.segmentLabel, m_state.sendText, m_state.sentText);
}
