#pragma once

#include "mainwindow/core/session.h"
#include "mainwindow/core/typingmodes.h"
#include "sending/core/sendingports.h"
#include "sending/core/sendingstate.h"

#include <QtCore/QString>

#include <functional>

// The figures of the sending-state window.
struct StateFigures {
    QString title; // 文章标题
    QString segmentLabel; // 已发段数
    QString sent; // 已发字数
    QString total; // 总字数
    QString rest; // 剩余字数
    QString progress; // 发文进度, "80.00%"
};

// "自定义内容" shows the name of the progress text instead. Counts are in characters; an
// empty text shows 0.00%.
StateFigures stateFigures(const QString &title, const QString &segmentLabel, const QString &sendText,
    const QString &sentText, const QString &progressName);

// Who stopped a sending.
enum class StopBy { Other, StateWindow };

// The main window's side of a sending: starting it, serving the segments, wrapping around,
// stopping, the periodic timer, the sending after a typed text and the saved progress text.
// Each public function is one slot of the main window, its steps in their order; the glue
// calls it and holds no rule of its own.
class SendingSession
{
public:
    SendingSession(
        SendingState &state, CurrentTextState &text, SendingHost &host, SendingPrompts &prompts, PeriodicTimer &timer);

    // A new random source for each shuffle of a wrap-around; by default the C library
    // generator seeded with the time in seconds.
    void setShuffleSource(std::function<RandomDraw()> source);

    void showFawen(); // 发文
    void challengeSlot(); // 挑战系统 / 自由挑战
    void commonFawen(); // opens the sending window, after asking while a sending runs
    void infoRecv(int size, const QString &title, const QString &text, const QString &segment, const QString &notice);
    void fxSlot(); // 发下一段
    void autoSendAfterTyping();
    void startPeriodicSending();
    void saveSlot(); // 保存跟打进度
    // Every stop: 停止发文, the Return action, the state window's button, yes to the question
    // of commonFawen and the text loaders.
    void stopSending(StopBy by = StopBy::Other);

    // What saveSlot writes: the text from the segment being typed to the end.
    QString restToSave() const;
    // "跟打进度/" + the safe title + ".txt" as an absolute path; empty when the title gives no
    // file name or the folder does not exist.
    QString progressFilePath() const;

private:
    void emitState();

    SendingState &m_state;
    CurrentTextState &m_text;
    SendingHost &m_host;
    SendingPrompts &m_prompts;
    PeriodicTimer &m_timer;
    std::function<RandomDraw()> m_shuffleSource;
    bool m_serving = false;
};
