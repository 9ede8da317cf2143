// Typing modes, the two shuffles, retyping and the chart window. The rules live in
// TypingModes and peaks; here they are fed and shown.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/myapp.h"
#include "features/skins.h"
#include "mainwindow/chart.h"
#include "mainwindow/peaks.h"
#include "mainwindow/session.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtGui/QColor>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <cstdlib>
#include <memory>

namespace
{

const QString chartKey = QStringLiteral("child");

} // namespace

// 乱序 draws from the C library generator seeded with the time in seconds, so two shuffles
// within one second give the same order.
std::function<RandomDraw()> frmMain::characterShuffleSource = []() {
    std::srand(static_cast<unsigned>(frmMain::wallClock().toSecsSinceEpoch()));
    return RandomDraw([]() { return std::rand(); });
};

// 词组乱序 seeds once per shuffle with second × 1000 + millisecond. Seeding again before every
// draw would give the same number for every draw made within one millisecond, and the
// "shuffle" would be one of a thousand fixed rotations.
std::function<RandomDraw()> frmMain::phraseShuffleSource = []() {
    const QTime now = frmMain::wallClock().time();
    auto generator = std::make_shared<QRandomGenerator>(static_cast<quint32>(now.second() * 1000 + now.msec()));
    return RandomDraw([generator]() { return static_cast<int>(generator->generate() & 0x7fffffff); });
};

void frmMain::switchTypingMode(int mode)
{
    if (!TypingModes::changeAllowed(textState.segmentNumber)) {
        showErrorBox(QStringLiteral("大师赛不可更换模式！"));
        if (QAction *master = modeActions.value(MasterMode))
            master->setChecked(true);
        return;
    }
    if (typingMode == VoiceMode)
        leaveVoiceTypingMode();
    if (QAction *action = modeActions.value(mode))
        action->setChecked(true);
    if (modeMenu)
        modeMenu->setTitle(TypingModes::menuTitle(mode));
    typingMode = mode;
    // Putting back the saved mode at start changes nothing, so nothing is written then.
    if (myApp::Pattern != mode) {
        myApp::Pattern = mode;
        if (!myApp::WriteConfig())
            qWarning().noquote() << QStringLiteral("模式设置写入失败");
    }
    resetSlot();

    const bool reference = TypingModes::showsReference(mode);
    ui->textEdit->setVisible(reference);
    progressLabel->setVisible(reference);
    if (TypingModes::hidesEntryText(mode))
        hideEntryText();
    else
        applyTextBoxStyle();
    applyTextFont();
    if (mode == OriginalMode)
        showTitleNotice(TypingModes::originalModeNotice(), -1);
}

void frmMain::gdSlot()
{
    switchTypingMode(FollowMode);
}

void frmMain::zySlot()
{
    switchTypingMode(FreeMode);
}

void frmMain::mdSlot()
{
    switchTypingMode(BlindMode);
}

void frmMain::masterModeSlot()
{
    switchTypingMode(MasterMode);
}

void frmMain::hellModeSlot()
{
    switchTypingMode(HellMode);
}

void frmMain::originalModeSlot()
{
    switchTypingMode(OriginalMode);
}

void frmMain::hideEntryText()
{
    QString colour = myApp::StylePriorityFlag ? myApp::Gbj : skinPanelColor;
    // Without a skin there is no panel colour, and a style sheet without one would leave the
    // typed text readable: the pane's own background hides it as well.
    if (!QColor::isValidColor(colour))
        colour = ui->textEdit2->palette().color(QPalette::Base).name();
    ui->textEdit2->setStyleSheet(TypingModes::hiddenEntryStyle(colour));
}

void frmMain::lxSlot()
{
    if (!TypingModes::shufflesAllowed(typingMode))
        return;
    resetSlot();
    const QString shuffled = TypingModes::shuffleCharacters(textState.currentText, characterShuffleSource());
    remainingText = shuffled;
    setTypingText(shuffled);
    if (typingMode == VoiceMode)
        speakText(shuffled);
}

void frmMain::czlxSlot()
{
    if (!myApp::Czbj) {
        showTitleNotice(QStringLiteral("词组乱序需要开启词组标记功能"), -1);
        return;
    }
    if (!TypingModes::shufflesAllowed(typingMode))
        return;
    resetSlot();
    // Tagged afresh: the kept tagging may be of an earlier text when tagging was switched on
    // after this one was loaded.
    const PhraseTagging tagging = codeTable.tagPhrases(textState.currentText, m_referencePage);
    const QStringList pieces = TypingModes::phraseShufflePieces(
        tagging.phrasePieces, [&tagging](const QString &piece) { return tagging.tagToPhrase.value(piece); });
    const QString shuffled = TypingModes::shufflePieces(pieces, phraseShuffleSource()).join(QString());
    remainingText = shuffled;
    if (shuffled.isEmpty())
        return;
    setTypingText(shuffled);
    if (typingMode == VoiceMode)
        speakText(shuffled);
}

void frmMain::afterTextAction()
{
    switch (TypingModes::afterTextAction(myApp::Zdhd5)) {
    case TypingModes::AfterText::Shuffle:
        lxSlot();
        break;
    case TypingModes::AfterText::PhraseShuffle:
        czlxSlot();
        break;
    case TypingModes::AfterText::Retype:
        resetSlot();
        break;
    case TypingModes::AfterText::Nothing:
        break;
    }
}

void frmMain::doResetSlot()
{
    const bool raw = TypingModes::isRawTextCompetition(
        textState.systemText, textState.segmentNumber, currentGroupNumber, rawTextCompetitionGroup);
    switch (TypingModes::retypeDecision(raw, textFinished, typedCount)) {
    case TypingModes::Retype::ReloadSaved:
        loadText(1, savedTitle, savedText);
        return;
    case TypingModes::Retype::Refused:
        showTitleNotice(TypingModes::rawRetypeRefusedNotice(), -1);
        return;
    case TypingModes::Retype::RestartCounted:
        ++retypeCount;
        retypePending = true;
        break;
    case TypingModes::Retype::Restart:
        retypePending = true;
        break;
    }
    resetSlot();

    if (!challengeUploaded)
        return;
    if (textState.isGameMapChallenge == 1) {
        challengeUploaded = false;
        return;
    }
    if (askQuestionBox(QStringLiteral("是否继续挑战？")) != 1) {
        challengeUploaded = false;
        return;
    }
    continueChallenge(TypingModes::challengeAfterRetype(challengeKind, textState.airdropId));
}

void frmMain::pressResetSlot()
{
    if (typingMode == VoiceMode)
        startVoicePlayback();
}

void frmMain::showHeatMapSlot()
{
    if (keyState.keyLog.isEmpty()) {
        showErrorBox(QStringLiteral("请在跟打结束之后查看跟打详情！"));
        return;
    }
    addHeatMapInfo();
}

void frmMain::showChartSlot()
{
    if (ChildWindowRegistry.contains(chartKey)) {
        if (chartWindow) {
            chartWindow->close();
            return;
        }
        ChildWindowRegistry.remove(chartKey);
    }
    auto *window = new chart;
    // Each opening makes a new window; the closed one goes rather than piling up.
    window->setAttribute(Qt::WA_DeleteOnClose);
    chartWindow = window;
    ChildWindowRegistry.insert(chartKey, window);
    connect(this, SIGNAL(updateChartInfoSignal(QString, QString, QString, QString)), window,
        SLOT(recvChartInfoSlot(QString, QString, QString, QString)));
    connect(window, &chart::sendQuit, this, &frmMain::recvQuit);
    window->show();
    emitChartInfo();
}

void frmMain::recvQuit(QString name)
{
    ChildWindowRegistry.remove(name);
}

void frmMain::emitChartInfo()
{
    // A free-mode text never "finishes"; its end has run once it has been counted.
    const bool ended = textFinished || (typingMode == FreeMode && finishCount > 0);
    if (!ended)
        return;
    const QString info = chartInfoText(myApp::CurrentUserName, textState.textTitle, textLength,
        resultFields.resultSpeedDisplay, resultFields.resultKeystroke, resultFields.resultCodeLength);
    emit updateChartInfoSignal(
        info, resultHistories.speedHistory, resultHistories.keystrokeHistory, resultHistories.codeLengthHistory);
}

void frmMain::scrollResultTable()
{
    QScrollBar *bar = resultsTable->verticalScrollBar();
    bar->setValue(bar->maximum());
}
