// Preparing and loading the text to type.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/myapp.h"
#include "mainwindow/core/textprep.h"

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

// The page has to be shown first, because taggedPhrase() and showCodeHint() both read it back from
// the reference pane. Tagging comes before the hint since it can supply the extra hint text.
void frmMain::setTypingText(QString text)
{
    m_reference->showPage(m_session.setText(text));
    refreshTextInfoLabels();
    // Bound to this window, so the call is dropped if the window is destroyed before the time is
    // up.
    QTimer::singleShot(200, this, &frmMain::autotd);
    segmentInfoLabel->setToolTip(QString());
    taggedPhrase();
    showCodeHint();
}

void frmMain::loadText(int num, QString title, QString content)
{
    // The bare caption removes the last text's figure; a new one comes from autotd() or a click on
    // the button.
    ui->theoreticalCodeLengthBtn->setText(QStringLiteral("理论码长:"));
    TextLoad load;
    load.title = title;
    load.content = content;
    load.segmentNumber = num;
    loadTypingText(load);
    // A text of its own: a challenge or a game-map level typed before it is over.
    m_session.origin.challengeUploaded = false;
    m_session.text.isGameMapChallenge = 0;
    showTitleNotice(QStringLiteral("载文成功！"), 500);
}

void frmMain::loadTypingText(const TextLoad &load)
{
    // The reset comes before applyLoad(), so a row it still has to count is filled from the old
    // text and not from the new one.
    resetSlot();
    m_session.applyLoad(load);
    if (load.content.isEmpty() && load.keepTextWhenEmpty)
        refreshTextInfoLabels(); // the old text stays, under the new title
    else
        setTypingText(load.content);
    m_session.stopSending();
}

// The entry is cleared last. resetTypingView() tests whether it is empty before calling
// richSlot(), and clearing it earlier would make that test pass every time.
void frmMain::resetSlot()
{
    resetTypingView();
    clearSessionClock();
    ui->textEdit2->clear();
}

void frmMain::resetTypingView()
{
    const ResetPlan plan = m_session.resetView(myApp::Jsms);
    if (plan.showFirstPage)
        setTypingText(m_session.text.currentText);
    // The count closes the current row and typing moves to the next: with resultRow 4 and a count
    // of 250, row 4 gets 250 and the table then scrolls to row 5.
    if (plan.countsRow) {
        setResultCell(CharCountColumn, QString::number(plan.rowCharCount));
        ++resultRow;
    }
    clearResult();
    if (plan.hideEntryText)
        hideEntryText();
    refreshTextInfoLabels();
    if (ui->textEdit2->toPlainText().isEmpty())
        richSlot();
    if (plan.hideReferencePane)
        ui->textEdit->hide();
    resultsTable->scrollTo(resultsModel->index(resultRow, 0));
}

// Returns false and leaves the current text alone when no segment header is found.
bool frmMain::parseSegmentText(QString text)
{
    const SegmentHeader header = parseSegmentHeader(text);
    if (!header.ok)
        return false;
    loadSegmentText(header.number, header.title, header.content);
    return true;
}

void frmMain::loadSegmentText(int num, QString title, QString content)
{
    loadText(num, title, content);
    // Has to follow loadText(), because setTypingText() clears the tooltip that is set here.
    if (TypingModes::isCertifiedSegment(num)) {
        // A certified number marks a competition text; the service says whether it is its own.
        segmentInfoLabel->setToolTip(QStringLiteral("比赛认证段"));
        m_context.getTextInfo();
    } else {
        m_session.text.isGroupText = 1;
    }
}
