// Stand-ins for main-window services whose own source files are still being written.
// Whoever writes one of these in its own file deletes its stand-in here.
#include "mainwindow/frmmain.h"

#include "app/myapp.h"

// Text sources, collections, code hints, modes and chart (frmmain_sources.cpp, frmmain_modes.cpp).
void frmMain::gdSlot()
{
    typingMode = 0;
}
void frmMain::zySlot()
{
    typingMode = 1;
}
void frmMain::mdSlot()
{
    typingMode = 2;
}
void frmMain::masterModeSlot()
{
    typingMode = 4;
}
void frmMain::hellModeSlot()
{
    typingMode = 5;
}
void frmMain::originalModeSlot()
{
    typingMode = 6;
}
void frmMain::showChartSlot() { }
void frmMain::hideEntryText() { }
void frmMain::lxSlot() { }
void frmMain::czlxSlot() { }
void frmMain::doResetSlot() { }
void frmMain::pressResetSlot() { }
void frmMain::showHeatMapSlot() { }
void frmMain::recvQuit(QString) { }
