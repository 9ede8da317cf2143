// Stand-ins for main-window services whose own source files are still being written.
// Whoever writes one of these in its own file deletes its stand-in here.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/myapp.h"

// Pane styles and fonts (skins and appearance). Until the skins style the entry pane, its
// style is the plain one: leaving hell mode must make the typed text readable again.
void frmMain::applyTextBoxStyle()
{
    ui->textEdit2->setStyleSheet(QString());
}
void frmMain::applyTextFont() { }

// Voice mode and its speech (listen-and-type).
void frmMain::leaveVoiceTypingMode() { }
void frmMain::speakText(const QString &) { }
void frmMain::startVoicePlayback() { }

// The heat-map request and the challenges (online services).
void frmMain::addHeatMapInfo() { }
void frmMain::continueChallenge(TypingModes::ChallengeNext) { }
