// The end of a text: figures, results row, result line, typing records and hand-on. The
// rules live in Metrics, ResultLine and TypingRecords; here they are fed and shown.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/dialogs.h"
#include "app/helpers.h"
#include "app/myapp.h"
#include "mainwindow/apptitle.h"
#include "mainwindow/collections.h"
#include "mainwindow/deployconfig.h"
#include "mainwindow/peaks.h"
#include "mainwindow/session.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

namespace
{

AdvanceThresholds firstThresholds()
{
    AdvanceThresholds t;
    t.keystroke = myApp::Zdhd3;
    t.speed = myApp::Zdhd4;
    t.codeLength = myApp::Fwmc;
    t.corrections = myApp::Fwhg;
    t.backspaces = myApp::Fwtg;
    t.selectRepeats = myApp::Fwxc;
    t.keyAccuracy = myApp::Fwjz;
    t.rounds = myApp::Fwnum;
    return t;
}

AdvanceThresholds secondThresholds()
{
    AdvanceThresholds t;
    t.keystroke = myApp::SecondConditionKeystroke;
    t.speed = myApp::SecondConditionSpeed;
    t.codeLength = myApp::SecondConditionCodeLength;
    t.corrections = myApp::SecondConditionHuiGai;
    t.backspaces = myApp::SecondConditionBackspace;
    t.selectRepeats = myApp::SecondConditionSelectRepeat;
    t.keyAccuracy = myApp::SecondConditionJianZhun;
    t.rounds = myApp::SecondConditionNum;
    return t;
}

void run(const std::function<void()> &step)
{
    if (step)
        step();
}

} // namespace

void frmMain::computeMetrics()
{
    MetricsInput in;
    in.typedCount = typedCount;
    in.textLength = textLength;
    in.freeMode = myApp::Pattern == 1;
    in.elapsedMs = elapsedMsText.toLongLong();
    in.counters = keyState.counters;
    in.wordCharCount = wordCharCount;
    metrics = Metrics::compute(in);
    typedCount = metrics.typedCount;
    countedChars = metrics.countedChars;
    Metrics::extendHistories(resultHistories, metrics);
}

void frmMain::setResultCell(int column, const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    resultsModel->setItem(resultRow, column, item);
}

void frmMain::showMetricButtons()
{
    ui->speedBtn->setText(QStringLiteral("速度:") + resultFields.resultSpeedDisplay);
    ui->keystrokesBtn->setText(QStringLiteral("击键:") + resultFields.resultKeystroke);
    ui->codeLengthBtn->setText(QStringLiteral("码长:") + resultFields.resultCodeLength);
}

void frmMain::fillResultRow()
{
    Metrics::writeRowFields(resultFields, metrics, keyState.counters, typedCount, wrongCount, retypeCount,
        Metrics::resultTimeText(minutesText, secondsText, millisecondsText));
    const QStringList cells = Metrics::rowCells(resultFields, myApp::Pattern);
    for (int column = 0; column < cells.size(); ++column)
        setResultCell(column, cells.at(column));
    showResultColumn();
    showMetricButtons();
}

AdvanceFigures frmMain::advanceFigures() const
{
    AdvanceFigures f;
    f.resultKeystroke = resultFields.resultKeystroke;
    f.speedText = metrics.speedText;
    f.codeLengthText = metrics.codeLengthText;
    f.keyAccuracyText = metrics.keyAccuracyText;
    f.correctionCount = keyState.counters.correctionCount;
    f.backspaceCount = keyState.counters.backspaceCount;
    f.selectRepeatCount = keyState.counters.selectRepeatCount;
    f.typingRound = typingRound;
    return f;
}

void frmMain::slotDelay()
{
    resultFields.resultEndTime = QString::number(wallClock().toSecsSinceEpoch());
    finishCount += 1;

    collectTypedText();
    countWrongCharacters();

    if (!myApp::ShiShi) {
        fillResultRow();
        waitProcessingEvents(200);
    }

    const EndScore score
        = Metrics::scoreEnd(resultFields, metrics, wrongCount, typingMode, textState.currentText, typedText);
    wrongCount = score.wrongCount;
    if (score.wrongCellChanged)
        setResultCell(WrongColumn, QString::number(wrongCount));
    if (score.speedCellChanged)
        setResultCell(SpeedColumn, resultFields.resultSpeedDisplay);

    typingRecords.addFinishedText(keyState.counters.keyCount, typedCount, metrics.elapsedSeconds);
    computePeaks();
    run(endOfTextSteps.emitChartInfo);
    showMetricButtons();
    buildRecordsSummary();

    shortResultLine.clear();
    buildResultLine();
    if (wrongCount > 0) {
        if (Metrics::needsWideColumns(resultFields.resultSpeedDisplay)) {
            resultsTable->setColumnWidth(0, 130);
            for (int column = 1; column < ResultColumnCount; ++column)
                resultsTable->setColumnWidth(column, 86);
        }
        showResultColumn();
    }
    ResultLine::addWrongCharacters(resultBody, shortResultLine, ResultLineOptions::fromSettings(), resultFields,
        wrongCount, wrongExpectedChars, wrongTypedChars);
    appendResultTail();

    // Decided for every text, so a clipboard text after a whole text is not sent as one.
    recordIsSystemText = isRecordSystemText(wholeTextSent, textState.textTitle);
    if (endOfTextSteps.uploadRecord)
        endOfTextSteps.uploadRecord();
    else
        saveSessionRecords();
    if (textState.systemText) {
        resultUploadAllowed = true;
        wholeTextSent = true;
    }

    // The hand-on may reset the text for typing it again; the advance test must see the
    // figures of the text that just ended.
    const AdvanceFigures figures = advanceFigures();
    const QString endedWrongCount = resultFields.resultWrongCount;

    switch (Metrics::handOn(myApp::TanChuang, myApp::Limit, myApp::Limitsudu, metrics.speedText)) {
    case HandOn::SendAndUpload:
        run(endOfTextSteps.autoSendAfterTyping);
        run(endOfTextSteps.autoUploadResult);
        break;
    case HandOn::UploadOnly:
        run(endOfTextSteps.autoUploadResult);
        break;
    case HandOn::AskUser:
        if (askSendResultsBox(shortResultLine, Qt::PlainText) == 1) {
            run(endOfTextSteps.autoSendAfterTyping);
            if (myApp::Uploadcj)
                run(endOfTextSteps.uploadcjSlot);
        }
        if (myApp::GbtanChuang)
            resetSlot();
        break;
    }

    switch (Metrics::decideAdvance(myApp::Zdhd, endedWrongCount, wholeTextSent, sendingStopped, myApp::Zdhd2,
        firstThresholds(), myApp::SecondConditionStandard, secondThresholds(), figures)) {
    case Advance::NextSegment:
        run(endOfTextSteps.fxSlot);
        break;
    case Advance::AfterTextAction:
        run(endOfTextSteps.afterTextAction);
        break;
    case Advance::Nothing:
        break;
    }
}

void frmMain::slotDelay2()
{
    // A pause before anything was typed, or in another mode, must not use up the text's
    // one free-mode end.
    if (!Metrics::freeModeEndRuns(finishCount, typingMode, typedCount))
        return;
    ui->textEdit2->setReadOnly(true);
    if (!myApp::ShiShi) {
        fillResultRow();
        waitProcessingEvents(200);
    }
    // Free mode has no penalty; the hash must cover this text's speed, not the last one's.
    resultFields.resultSpeed = metrics.speedText;
    computePeaks();
    run(endOfTextSteps.emitChartInfo);
    buildResultLine();
    resultBody = resultBody.trimmed();
    shortResultLine = resultBody;
    appendResultTail();
    if (askSendResultsBox(shortResultLine, Qt::PlainText) == 1)
        run(endOfTextSteps.autoSendAfterTyping);
    if (!resultFields.resultKeystroke.isEmpty())
        resultRow += 1;
    if (myApp::GbtanChuang)
        resetSlot();
}

void frmMain::buildResultLine()
{
    resultBody = ResultLine::body(
        ResultLineOptions::fromSettings(), resultFields, segmentLabel, resultPeaks, hookUnavailable != 0);
}

void frmMain::appendResultTail()
{
    const ResultTail tail = ResultLine::appendTail(resultBody, shortResultLine, ResultLineOptions::fromSettings(),
        resultFields, textState.segmentNumber, DeployConfig::resultSecrets(), detailsBaseUrl, appTitle, versionSuffix);
    checkedBody = tail.checkedBody;
    detailKey = tail.detailKey;
    QGuiApplication::clipboard()->setText(resultBody, QClipboard::Clipboard);
    resultLine = resultBody;
}

void frmMain::checkSlot()
{
    const QString text = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    const ResultLine::Verdict verdict = ResultLine::verify(text, DeployConfig::resultSecrets().checkSecret);
    showInfoBox(ResultLine::verdictText(verdict));
}

void frmMain::addTypedToRecords()
{
    typingRecords.addTyped(lastInputLength, !ui->textEdit2->toPlainText().isEmpty());
    buildRecordsText();
}

void frmMain::buildRecordsText()
{
    const TypingRecords::Label label = TypingRecords::recordsText(recordDays);
    recordsLabel->setText(label.text);
    recordsLabel->setToolTip(label.toolTip);
}

void frmMain::buildRecordsSummary()
{
    const TypingRecords::Summary summary = typingRecords.summary();
    ui->avgKeystrokesBtn->setText(summary.keystrokeButton);
    ui->avgCodeLengthBtn->setText(summary.codeLengthButton);
    ui->avgKeystrokesBtn->setToolTip(summary.toolTip);
    ui->avgCodeLengthBtn->setToolTip(summary.toolTip);
}

void frmMain::saveSessionRecords()
{
    typingRecords.saveSessionRecords();
}

void frmMain::initRecords()
{
    recordDays = TypingRecords::recordDaysSince(myApp::Day, wallClock().date());
    buildRecordsText();
    buildRecordsSummary();
}

void frmMain::computePeaks()
{
    resultPeaks = ::computePeaks(&resultHistories);
}
