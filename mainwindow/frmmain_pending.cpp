// Stand-ins for main-window services whose own source files are still being written.
// Whoever writes one of these in its own file deletes its stand-in here.
#include "mainwindow/frmmain.h"

#include "app/myapp.h"

// Key counting (frmmain_keys.cpp).
void frmMain::buildKeyTables() { }
int frmMain::installKeyboardHook()
{
    return -1;
}
void frmMain::connectKeyCapturer() { }
void frmMain::countKey(int) { }
bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    return QDialog::eventFilter(watched, event);
}

// Metrics, results and records (frmmain_result.cpp).
void frmMain::slotDelay() { }
void frmMain::slotDelay2() { }
void frmMain::checkSlot() { }
void frmMain::computeMetrics() { }
void frmMain::fillResultRow() { }
void frmMain::addTypedToRecords() { }
void frmMain::buildRecordsText() { }
void frmMain::saveSessionRecords() { }

// Text sources, collections, code hints, modes and chart (frmmain_sources.cpp, frmmain_modes.cpp).
void frmMain::handleWrongWord() { }
void frmMain::taggedPhrase() { }
void frmMain::autotd() { }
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
void frmMain::loadCodeTable() { }
void frmMain::showCodeHint() { }
QString frmMain::colourHintsInText(const QString &html, bool)
{
    return html;
}
void frmMain::runCollectionChecks(const QString &, const QString &) { }
void frmMain::loadWrongCharCollection() { }
void frmMain::loadSlowCharCollection() { }
bool frmMain::saveCollections()
{
    return true;
}
void frmMain::hideEntryText() { }
