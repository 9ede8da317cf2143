// The typing clock: start, pause, resume, the end trigger and the per-text reset.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/myapp.h"
#include "mainwindow/session.h"

#include <QtCore/QDebug>
#include <QtCore/QTimerEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

void frmMain::startSessionClock()
{
    if (typingTimerId != 0)
        return;
    clock.start();
    typingTimerId = startTimer(163, Qt::CoarseTimer);
}

void frmMain::timerEvent(QTimerEvent *event)
{
    if (typingTimerId != 0 && event->timerId() == typingTimerId)
        updateTimeInfo();
    else
        QDialog::timerEvent(event);
}

void frmMain::updateTimeInfo()
{
    const QDateTime now = wallClock();
    const QDate today = now.date();
    if (today != lastTickDate) {
        // A new day: today's characters start again from what is pending.
        lastTickDate = today;
        myApp::TempJilu = 0;
        myApp::Day2 = today.toString(Qt::TextDate);
        myApp::WriteAccountRecord();
        buildRecordsText();
    }
    const qint64 seconds = qMax<qint64>(0, now.toSecsSinceEpoch());
    if (lastTickTime > seconds)
        qDebug().noquote() << QStringLiteral("跟打过程中不可更改系统时间！本次成绩无效！");
    lastTickTime = seconds;
    const TypingClock::Texts t = TypingClock::texts(clock.elapsedMs());
    minutesText = t.minutes;
    secondsText = t.seconds;
    millisecondsText = t.milliseconds;
    elapsedMsText = t.elapsedMs;
    checkTypingEnd();
}

void frmMain::checkTypingEnd()
{
    computeMetrics();
    updateResultRow();
    if (textFinished)
        return;
    if (myApp::Jsms) {
        const qint64 elapsed = elapsedMsText.toLongLong() / 1000;
        showTitleNotice(
            QStringLiteral("计时模式：剩余 ") + QString::number(myApp::Jsmstime - elapsed) + QStringLiteral("s"), -1);
        if (elapsed >= myApp::Jsmstime) {
            if (typingMode == 1) {
                doStopSlot();
                slotDelay2();
            } else {
                finalSlot(1);
            }
            return;
        }
    }
    if (typedCount >= textLength && typingMode != 1)
        finalSlot(0);
}

void frmMain::stopTypingTimer()
{
    clock.stop();
    killTimer(typingTimerId);
    typingTimerId = 0;
    updateTimeInfo();
}

void frmMain::stopSlot()
{
    if (typingTimerId != 0)
        stopTypingTimer();
    if (typedCount > 0) {
        ui->lab_Title->setText(QStringLiteral("星梭跟打器[暂停]"));
        pauseShownInTitle = true;
    }
}

bool frmMain::isCompetitionText() const
{
    const int n = textState.segmentNumber;
    return (textState.systemText && (n == 100000 || n == 100005))
        || (!rawTextCompetitionGroup.isEmpty() && currentGroupNumber == rawTextCompetitionGroup && n == 999);
}

void frmMain::doStopSlot()
{
    if (isCompetitionText() && !textFinished && typedCount > 0) {
        showTitleNotice(QStringLiteral("生稿赛暂未结束，暂停模式禁用！载入任意文本可结束比赛"), -1);
        return;
    }
    stopSlot();
}

void frmMain::pauseSlot()
{
    doStopSlot();
    slotDelay2();
}

void frmMain::finalSlot(int type)
{
    if (++finalCallsSinceRecord == 1)
        addTypedToRecords();
    totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(textLength));
    progressLabel->setText(QStringLiteral("进度: 100.00%"));
    typingProgressBar->setValue(100);
    const auto end = [this]() {
        // Set before the clock stops, so its last reading does not end the text again.
        textFinished = true;
        stopSlot();
        ui->textEdit2->setReadOnly(true);
        ui->textEdit->setFocus();
        computeMetrics();
        slotDelay();
    };
    if (type == 1) {
        end();
    } else {
        typedCount = textLength;
        const QString entry = ui->textEdit2->toPlainText();
        const QString page = m_referencePage;
        const bool lastRight
            = !page.isEmpty() && entry.size() >= page.size() && entry.at(page.size() - 1) == page.back();
        if (lastRight || page.isEmpty() || typingMode == 3 || typingMode == 4) {
            end();
            if (typingMode == 3)
                ui->textEdit->show();
        }
    }
    // Hidden entry text becomes readable again at the end, or at once when the last
    // character is wrong.
    if (typingMode == 2 || typingMode == 4 || typingMode == 5)
        ui->textEdit2->setStyleSheet(QString());
}

void frmMain::clearSessionClock()
{
    if (mainWindowReady) {
        if (typingTimerId != 0)
            killTimer(typingTimerId);
        typingTimerId = 0;
        clock.clear();
    }
    resetSessionState();
    resetEntryPane();
}

void frmMain::resetSessionState()
{
    clockStarted = false;
    minutesText.clear();
    secondsText.clear();
    millisecondsText.clear();
    elapsedMsText.clear();
    lastTickTime = 0;
    repeatBackspaceGap = 0;
    isFirstSubmit = QStringLiteral("1");
    wrongCount = turnedPagesWrongCount = wordCharCount = pageWrongCount = typedCount = countedChars = 0;
    keyState = KeyState();
    typedLength = 0;
    resultHistories = ResultHistories();
    pageNumber = 1;
    wrongExpectedChars.clear();
    wrongTypedChars.clear();
    finishCount = 0;
    finalCallsSinceRecord = 0;
    typedText.clear();
    revealMarks = false;
    textFinished = false;
    detailKey.clear();
}
