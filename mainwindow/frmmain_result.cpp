// The end of a text: figures, results row, result line, typing records and hand-on. The
// rules live in TypingSession, Metrics, ResultLine and TypingRecords; here they are fed and
// shown.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/core/deployconfig.h"
#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "mainwindow/resultsheader.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

// Writes to the row resultRow points at, so once resultRow is raised the rows above are not
// touched from here.
void frmMain::setResultCell(int column, const QString &text)
{
    putResultCell(resultsModel, resultRow, column, text, Qt::AlignCenter);
}

void frmMain::showMetricButtons()
{
    const ResultFields &f = m_session.resultFields;
    ui->speedBtn->setText(QStringLiteral("速度:") + f.resultSpeedDisplay);
    ui->keystrokesBtn->setText(QStringLiteral("击键:") + f.resultKeystroke);
    ui->codeLengthBtn->setText(QStringLiteral("码长:") + f.resultCodeLength);
}

// The field list goes into the row from column 0 on, so the order of fillRowFields() has to match
// the order of the results columns.
void frmMain::fillResultRow()
{
    const QStringList cells = m_session.fillRowFields();
    for (int column = 0; column < cells.size(); ++column)
        setResultCell(column, cells.at(column));
    showResultColumn();
    showMetricButtons();
}

// With ShiShi set, neither the fill nor the 200 ms wait happens, and the caller goes on with the
// row as it stands.
void frmMain::showFinalRow()
{
    if (!myApp::ShiShi) {
        fillResultRow();
        waitProcessingEvents(200);
    }
}

// The end of a typed text. The steps build on one another: wrong characters are counted before
// scoreEnd(), records are fed before their summary is shown, and the result line is complete
// before appendResultTail() copies it. The hand-on comes last.
void frmMain::slotDelay()
{
    TypingSession &s = m_session;
    s.resultFields.resultEndTime = QString::number(wallClock().toSecsSinceEpoch());
    s.progress.finishCount += 1;

    s.collectTypedText(ui->textEdit2->toPlainText());
    countWrongCharacters();
    showFinalRow();

    // The row may already be filled by showFinalRow(), before the scoring. scoreEnd() reports
    // which of the two cells it changed, and just those are written again.
    const EndScore score = s.scoreEnd();
    if (score.wrongCellChanged)
        setResultCell(WrongColumn, QString::number(s.progress.wrongCount));
    if (score.speedCellChanged)
        setResultCell(SpeedColumn, s.resultFields.resultSpeedDisplay);

    // A failed write is passed to warnIfNotWritten() and does not stop the end: the result line
    // and the hand-on still follow.
    warnIfNotWritten(s.typingRecords.addFinishedText(
                         s.progress.keys.counters.keyCount, s.progress.typedCount, s.metrics.elapsedSeconds),
        QStringLiteral("统计记录"));
    s.computePeaks();
    // Scoring can change the speed after fillResultRow() has set the buttons, and with ShiShi set
    // that call was skipped, so they are set here once more.
    showMetricButtons();
    buildRecordsSummary();

    // Read once for both buildResultLine() and addWrongCharacters(), so the two parts of one line
    // follow the same settings.
    const ResultLineOptions options = ResultLineOptions::fromSettings(s.typingMode);
    // Emptied first so that nothing of the last text's line can remain in the one carryOut() shows
    // when it asks about sending.
    s.shortResultLine.clear();
    s.buildResultLine(options);
    if (s.progress.wrongCount > 0) {
        // A wide speed figure gets 130 pixels, and each column from KeystrokeColumn to the last
        // one gets 86. This runs only when there are wrong characters.
        if (Metrics::needsWideColumns(s.resultFields.resultSpeedDisplay)) {
            resultsTable->setColumnWidth(SpeedColumn, 130);
            for (int column = KeystrokeColumn; column < ResultColumnCount; ++column)
                resultsTable->setColumnWidth(column, 86);
        }
        showResultColumn();
    }
    s.addWrongCharacters(options);
    appendResultTail();

    // Decided for every text, so a clipboard text after a whole text is not sent as one.
    s.recordIsSystemText = isRecordSystemText(s.sending.wholeTextSent, s.text.textTitle);
    // The record upload sends what is saved here.
    saveSessionRecords();
    s.announceEnd();
    // These flags are raised after recordIsSystemText was worked out from wholeTextSent, so a
    // text's own flag does not affect its own record. They are raised before textEndInput() is
    // taken for the plan.
    if (s.text.systemText) {
        s.resultUploadAllowed = true;
        s.sending.wholeTextSent = true;
    }

    carryOut(planTextEnd(s.textEndInput()));
}

// The end of a free-mode text. Unlike slotDelay() it counts no wrong characters, does no scoring
// and adds nothing to the typing records.
void frmMain::slotDelay2()
{
    TypingSession &s = m_session;
    // A pause before anything was typed, or in another mode, must not use up the text's
    // one free-mode end.
    if (!Metrics::freeModeEndRuns(s.progress.finishCount, s.typingMode, s.progress.typedCount))
        return;
    // Locked before showFinalRow(), because its wait can let events through and further typing
    // would change the text while its figures are being shown.
    ui->textEdit2->setReadOnly(true);
    showFinalRow();
    // Free mode has no penalty; the hash must cover this text's speed, not the last one's.
    s.resultFields.resultSpeed = s.metrics.speedText;
    s.computePeaks();
    s.buildResultLine(ResultLineOptions::fromSettings(s.typingMode));
    s.resultBody = s.resultBody.trimmed();
    // The short line is copied before the tail is added, so the question in carryOut() shows the
    // body without it.
    s.shortResultLine = s.resultBody;
    appendResultTail();
    s.announceEnd();
    carryOut(planTextEnd(s.textEndInput()));
}

// Runs the plan's steps in order. With the steps Ask, a step marked onlyAfterYes, then NextRow, a
// "no" skips the middle one and still moves to the next row. The answer starts as "no", so a
// marked step ahead of any Ask is skipped, and a second Ask replaces the first answer.
void frmMain::carryOut(const TextEndPlan &plan)
{
    bool yes = false;
    for (const PlannedStep &planned : plan.steps) {
        if (planned.onlyAfterYes && !yes)
            continue;
        switch (planned.step) {
        case TextEndStep::Ask:
            yes = askSendResultsBox(m_session.shortResultLine, Qt::PlainText) == 1;
            break;
        case TextEndStep::NextRow:
            // resetTypingView() can write a count at resultRow, so the order of NextRow and Reset
            // in the plan decides which row that count lands in.
            ++resultRow;
            break;
        case TextEndStep::Reset:
            resetSlot();
            break;
        case TextEndStep::AfterTextAction:
            afterTextAction();
            break;
        default: // the features' steps
            m_session.handOn(planned.step);
            break;
        }
    }
}

// The clipboard takes resultBody as it is at this moment; a change made to the body afterwards
// would not reach it.
void frmMain::appendResultTail()
{
    m_session.appendResultTail(ResultLineOptions::fromSettings(m_session.typingMode), DeployConfig::resultSecrets());
    QGuiApplication::clipboard()->setText(m_session.resultBody, QClipboard::Clipboard);
}

// Checks the line on the clipboard, where appendResultTail() puts a finished one, with the check
// secret from the same set that was used for the tail.
void frmMain::checkSlot()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    const ResultLine::Verdict verdict = ResultLine::verify(text, DeployConfig::resultSecrets().checkSecret);
    showInfoBox(ResultLine::verdictText(verdict));
}

// Passes on the length of the last input and whether the entry pane holds any text, then renews
// the label, since the day figures may have changed.
void frmMain::addTypedToRecords()
{
    m_session.typingRecords.addTyped(m_session.pane.lastInputLength, !ui->textEdit2->toPlainText().isEmpty());
    buildRecordsText();
}

void frmMain::buildRecordsText()
{
    const TypingRecords::Label label = TypingRecords::recordsText(m_session.recordDays);
    recordsLabel->setText(label.text);
    recordsLabel->setToolTip(label.toolTip);
}

void frmMain::buildRecordsSummary()
{
    const TypingRecords::Summary summary = m_session.typingRecords.summary();
    ui->avgKeystrokesBtn->setText(summary.keystrokeButton);
    ui->avgCodeLengthBtn->setText(summary.codeLengthButton);
    ui->avgKeystrokesBtn->setToolTip(summary.toolTip);
    ui->avgCodeLengthBtn->setToolTip(summary.toolTip);
}

void frmMain::saveSessionRecords()
{
    warnIfNotWritten(m_session.typingRecords.saveSessionRecords(), QStringLiteral("统计记录"));
}
