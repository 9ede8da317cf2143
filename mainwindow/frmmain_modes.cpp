// Typing modes, the two shuffles and retyping. The rules live in TypingModes and the typing
// session; here they are fed and shown.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"

#include <QtCore/QRandomGenerator>
#include <QtGui/QColor>
#include <QtWidgets/QAction>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <cstdlib>
#include <memory>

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

void frmMain::switchTypingMode(TypingMode mode)
{
    const QList<QAction *> &modeActions = m_context.modeActions;
    if (!TypingModes::changeAllowed(m_session.text.segmentNumber)) {
        showErrorBox(QStringLiteral("大师赛不可更换模式！"));
        if (QAction *master = modeActions.value(MasterMode))
            master->setChecked(true);
        return;
    }
    if (m_session.typingMode == VoiceMode)
        emit m_context.voiceModeLeft();
    if (QAction *action = modeActions.value(mode))
        action->setChecked(true);
    if (m_context.modeMenu)
        m_context.modeMenu->setTitle(TypingModes::menuTitle(mode));
    m_session.typingMode = mode;
    // Putting back the saved mode at start changes nothing, so nothing is written then.
    if (myApp::Pattern != mode) {
        myApp::Pattern = mode;
        warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("模式设置"));
    }
    resetSlot();

    const bool reference = TypingModes::showsReference(mode);
    ui->textEdit->setVisible(reference);
    progressLabel->setVisible(reference);
    if (TypingModes::hidesEntryText(mode))
        hideEntryText();
    else
        emit m_context.entryStyleRequested();
    emit m_context.entryFontRequested();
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
    QString colour = m_context.entryPanelColour ? m_context.entryPanelColour() : QString();
    // A custom sheet's colour comment may name no colour, and a style sheet without one would
    // leave the typed text readable: the pane's own background hides it as well.
    if (!QColor::isValidColor(colour))
        colour = ui->textEdit2->palette().color(QPalette::Base).name();
    ui->textEdit2->setStyleSheet(TypingModes::hiddenEntryStyle(colour));
}

void frmMain::lxSlot()
{
    if (!TypingModes::shufflesAllowed(m_session.typingMode))
        return;
    resetSlot();
    const QString shuffled = TypingModes::shuffleCharacters(m_session.text.currentText, characterShuffleSource());
    setTypingText(shuffled);
    if (m_session.typingMode == VoiceMode)
        m_context.speakText(shuffled);
}

void frmMain::czlxSlot()
{
    if (!myApp::Czbj) {
        showTitleNotice(QStringLiteral("词组乱序需要开启词组标记功能"), -1);
        return;
    }
    if (!TypingModes::shufflesAllowed(m_session.typingMode))
        return;
    resetSlot();
    // Tagged afresh: the kept tagging may be of an earlier text when tagging was switched on
    // after this one was loaded.
    const PhraseTagging tagging = m_session.codeTable.tagPhrases(m_session.text.currentText, m_reference->page());
    const QStringList pieces = TypingModes::phraseShufflePieces(
        tagging.phrasePieces, [&tagging](const QString &piece) { return tagging.tagToPhrase.value(piece); });
    const QString shuffled = TypingModes::shufflePieces(pieces, phraseShuffleSource()).join(QString());
    m_session.remainingText = shuffled;
    if (shuffled.isEmpty())
        return;
    setTypingText(shuffled);
    if (m_session.typingMode == VoiceMode)
        m_context.speakText(shuffled);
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
    TypingSession &s = m_session;
    switch (TypingModes::retypeDecision(s.isCompetitionText(), s.progress.textFinished, s.progress.typedCount)) {
    case TypingModes::Retype::ReloadSaved:
        loadText(1, s.savedTitle, s.savedText);
        return;
    case TypingModes::Retype::Refused:
        showTitleNotice(TypingModes::rawRetypeRefusedNotice(), -1);
        return;
    case TypingModes::Retype::RestartCounted:
        ++s.retypeCount;
        s.retypePending = true;
        break;
    case TypingModes::Retype::Restart:
        s.retypePending = true;
        break;
    }
    resetSlot();

    if (!s.origin.challengeUploaded)
        return;
    if (s.text.isGameMapChallenge == 1) {
        s.origin.challengeUploaded = false;
        return;
    }
    if (askQuestionBox(QStringLiteral("是否继续挑战？")) != 1) {
        s.origin.challengeUploaded = false;
        return;
    }
    m_context.continueChallenge(TypingModes::challengeAfterRetype(s.origin.challengeKind, s.text.airdropId));
}

void frmMain::pressResetSlot()
{
    if (m_session.typingMode == VoiceMode)
        emit m_context.voicePlaybackRequested();
}

void frmMain::showHeatMapSlot()
{
    if (m_session.progress.keys.keyLog.isEmpty()) {
        showErrorBox(QStringLiteral("请在跟打结束之后查看跟打详情！"));
        return;
    }
    emit m_context.heatMapRequested();
}

void frmMain::tzSlot()
{
    m_session.stopSending();
}

void frmMain::scrollResultTable()
{
    QScrollBar *bar = resultsTable->verticalScrollBar();
    bar->setValue(bar->maximum());
}
