// The typing clock: start, pause, resume, the end trigger and the per-text reset. The rules
// are TypingSession's; here the window's timer runs them and shows what they decide.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/myapp.h"
#include "app/core/programinfo.h"

#include <QtCore/QTimerEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>

// Runs when startSlot finds a start due. A typingTimerId of 0 means no timer is running, so a
// repeated call cannot create a second timer whose id would replace the first.
void frmMain::startSessionClock()
{
    if (typingTimerId != 0)
        return;
    m_session.clock.start();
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
    if (m_session.readClock()) {
        buildRecordsText();
        buildRecordsSummary();
    }
    // Runs even when readClock reports false and the record texts stay as they are.
    checkTypingEnd();
}

void frmMain::checkTypingEnd()
{
    m_session.computeMetrics();
    updateResultRow();
    const TickVerdict verdict = m_session.checkTick(myApp::Jsms, myApp::Jsmstime);
    if (verdict.countdown)
        showTitleNotice(
            QStringLiteral("计时模式：剩余 ") + QString::number(verdict.secondsLeft) + QStringLiteral("s"), -1);
    switch (verdict.end) {
    case TickVerdict::None:
        break;
    case TickVerdict::TimeUpInFreeMode:
        // The same two steps as pauseSlot: free mode pauses here and does not go through
        // finalSlot.
        doStopSlot();
        slotDelay2();
        break;
    case TickVerdict::TimeUp:
        finalSlot(1);
        break;
    case TickVerdict::FullLength:
        finalSlot(0);
        break;
    }
}

void frmMain::stopTypingTimer()
{
    m_session.clock.stop();
    killTimer(typingTimerId);
    // Zeroed before the last reading: updateTimeInfo can reach stopSlot again through
    // checkTypingEnd, and a nonzero id would stop the timer a second time.
    typingTimerId = 0;
    updateTimeInfo();
}

void frmMain::stopSlot()
{
    if (typingTimerId != 0)
        stopTypingTimer();
    if (m_session.pauseVerdict(false).showInTitle) {
        ui->lab_Title->setText(programTitle() + QStringLiteral("[暂停]"));
        // The next startSlot sees this flag and puts the plain title back.
        pauseShownInTitle = true;
    }
}

// The pause that can be refused with a notice; stopSlot itself stops the clock without asking.
void frmMain::doStopSlot()
{
    const PauseVerdict verdict = m_session.pauseVerdict(true);
    if (verdict.refused)
        showTitleNotice(verdict.notice, -1);
    else
        stopSlot();
}

void frmMain::pauseSlot()
{
    doStopSlot();
    slotDelay2();
}

// Type 1 ends the text wherever the typing stands; type 0 ends it only if endsAtFullLength accepts
// the entry.
void frmMain::finalSlot(int type)
{
    TextProgress &progress = m_session.progress;
    // Counts the typed characters once per arrival at the end. If the last character is rejected,
    // a second call makes this 2 and adds nothing; startSlot sets it back to 0 once the entry is
    // shorter than the text.
    if (++progress.finalCallsSinceRecord == 1)
        addTypedToRecords();
    totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(m_session.textLength));
    progressLabel->setText(QStringLiteral("进度: 100.00%"));
    showProgress(100);
    const auto end = [this, &progress]() {
        // Set before the clock stops, so its last reading does not end the text again.
        progress.textFinished = true;
        stopSlot();
        ui->textEdit2->setReadOnly(true);
        ui->textEdit->setFocus();
        // With the timer already off, stopSlot takes no last reading, so the metrics are computed
        // here as well.
        m_session.computeMetrics();
        slotDelay();
    };
    if (type == 1) {
        end();
    } else {
        progress.typedCount = m_session.textLength;
        if (m_session.endsAtFullLength(m_reference->page(), ui->textEdit2->toPlainText())) {
            end();
            if (m_session.typingMode == VoiceMode)
                ui->textEdit->show();
        }
    }
    // Hidden entry text becomes readable again at the end, or at once when the last
    // character is wrong.
    if (TypingModes::marksWaitForTheEnd(m_session.typingMode))
        ui->textEdit2->setStyleSheet(QString());
}

void frmMain::clearSessionClock()
{
    if (mainWindowReady) {
        if (typingTimerId != 0)
            killTimer(typingTimerId);
        typingTimerId = 0;
        m_session.clock.clear();
    }
    m_session.resetProgress();
    resetEntryPane();
}
