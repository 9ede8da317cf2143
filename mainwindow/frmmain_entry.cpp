// Following the entry: typed count, paging and colouring of the reference pane.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/core/myapp.h"
#include "app/core/programinfo.h"

#include <QtCore/QEvent>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

namespace
{

// The leading number of a results cell such as "85.00/100.00".
double leadingNumber(const QStandardItem *item)
{
    if (!item)
        return 0;
    return item->text().section(QLatin1Char('/'), 0, 0).toDouble();
}

} // namespace

void frmMain::startSlot()
{
    if (!mainWindowReady)
        return;
    if (pauseShownInTitle) {
        ui->lab_Title->setText(programTitle());
        pauseShownInTitle = false;
    }
    TextProgress &progress = m_session.progress;
    int n = ui->textEdit2->toPlainText().size();
    if (m_session.typingMode == FreeMode) {
        progress.typedCount = n;
    } else {
        setMaxLength();
        richSlot();
        handleWrongWord();
        n = ui->textEdit2->toPlainText().size();
        if (m_session.pageTurnDue(n)) {
            const Pager::Turn turn = m_session.turnPage(ui->textEdit2->toPlainText());
            m_reference->showPage(turn.page);
            {
                const QSignalBlocker blocker(ui->textEdit2);
                ui->textEdit2->setPlainText(turn.carry);
                ui->textEdit2->moveCursor(QTextCursor::End);
            }
            // The carried entry is followed like any other change of the pane.
            startSlot();
            if (turn.wholeTextTyped)
                progress.typedCount = m_session.textLength;
            return;
        }
        m_session.followEntry(n);
        if (m_session.revealMarksDue())
            richSlot();
    }
    const TypingSession::ClockStart start = m_session.clockStart();
    if (start.scrollResults)
        resultsTable->scrollToBottom();
    if (start.start) {
        startSessionClock();
        ui->textEdit->verticalScrollBar()->setValue(ui->textEdit2->verticalScrollBar()->value());
    }
    if (progress.typedCount < m_session.textLength || m_session.typingMode == FreeMode) {
        addTypedToRecords();
        progress.finalCallsSinceRecord = 0;
    }
    progress.typedLength = progress.typedCount;
    bottomDynamicChange();
    showCodeHint();
}

void frmMain::setMaxLength()
{
    const std::optional<EntryCut> cut = TypingSession::limitEntry(
        ui->textEdit2->toPlainText(), ui->textEdit2->textCursor().position(), m_reference->page().size());
    if (!cut)
        return;
    const QSignalBlocker blocker(ui->textEdit2);
    ui->textEdit2->setPlainText(cut->kept);
    QTextCursor cursor = ui->textEdit2->textCursor();
    cursor.setPosition(cut->cursor);
    ui->textEdit2->setTextCursor(cursor);
}

void frmMain::richSlot()
{
    const QString entry = ui->textEdit2->toPlainText();
    if (myApp::CuoZiSj || myApp::ManZiSj)
        m_session.runCollectionChecks(m_reference->page(), entry, monotonicMs());
    ReferenceInput in;
    in.page = m_reference->page();
    in.entry = entry;
    in.typingMode = m_session.typingMode;
    in.revealMarks = m_session.progress.revealMarks;
    in.wrongColour = myApp::Wc;
    in.typedColour = myApp::Rc;
    const MarkTextColours text
        = markTextColours(myApp::Rc, myApp::Wc, ui->textEdit->palette().color(QPalette::Text).name());
    in.wrongTextColour = text.wrong;
    in.typedTextColour = text.typed;
    in.ampersandMarker = m_session.ampersandMarker;
    in.lessThanMarker = m_session.lessThanMarker;
    const bool colouring = m_session.phraseColouringActive();
    if (!colouring && m_reference->applyEntryFormats(in))
        return;
    if (colouring)
        in.colourUntyped = [this](const QString &html) { return colourHintsInText(html, false); };
    const QString html = buildReferenceHtml(in);
    if (!html.isEmpty())
        m_reference->applyMarkup(html);
    // Formats applied piece by piece can follow the next change of the entry alone.
    m_reference->markupShown(in, !colouring);
}

void frmMain::refreshReferencePage()
{
    // The characters keep the background of the colours they were shown in; the entry's marks
    // and the place the pane was scrolled to stay.
    const int scrolled = ui->textEdit->verticalScrollBar()->value();
    m_reference->showPage(m_reference->page());
    // As a page shown afresh, or as the entry marks it.
    if (m_session.typingMode == FreeMode || ui->textEdit2->toPlainText().isEmpty())
        taggedPhrase();
    else
        richSlot();
    ui->textEdit->verticalScrollBar()->setValue(scrolled);
}

void frmMain::bottomDynamicChange()
{
    if (m_session.typingMode == FreeMode) {
        titleInfoLabel->setText(QStringLiteral("标题: "));
        totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(ui->textEdit2->toPlainText().size()));
        return;
    }
    const int textLength = m_session.textLength;
    totalCharsLabel->setText(QStringLiteral("总字数: ") + QString::number(textLength));
    // Without a text there is no progress to speak of.
    const double p = textLength > 0 ? double(m_session.progress.typedCount) / textLength * 100 : 0.0;
    progressLabel->setText(QStringLiteral("进度: ") + QString::number(p, 'f', 2) + QLatin1Char('%'));
    showProgress(int(p));
}

void frmMain::showProgress(int percent)
{
    // QProgressBar paints a new value at once, and a paint at once draws whatever else waits
    // to be drawn, so every key would paint the window twice: the panes and the bar here, the
    // labels that change after it again. With updates off for the moment, the bar only asks
    // to be drawn, with the rest.
    if (typingProgressBar->value() == percent)
        return;
    typingProgressBar->setUpdatesEnabled(false);
    typingProgressBar->setValue(percent);
    typingProgressBar->setUpdatesEnabled(true);
}

void frmMain::updateResultRow()
{
    if (m_session.progress.textFinished || myApp::ShiShi)
        fillResultRow();
    else
        clearResult();
    // A cell keeps its item while its text stays: the colour is set, or cleared as a fresh
    // cell has none, here.
    const auto paint = [this](int column, RowColour colour) {
        QStandardItem *item = resultsModel->item(resultRow, column);
        if (!item)
            return;
        if (colour == RowColour::Unchanged) {
            if (item->data(Qt::ForegroundRole).isValid())
                item->setData(QVariant(), Qt::ForegroundRole);
            return;
        }
        const QBrush brush(colour == RowColour::Red ? Qt::red : colour == RowColour::Green ? Qt::green : Qt::blue);
        if (item->foreground() != brush)
            item->setForeground(brush);
    };
    if (!myApp::BianSe) {
        for (int column : { SpeedColumn, KeystrokeColumn, CodeLengthColumn })
            paint(column, RowColour::Unchanged);
        return;
    }
    const ResultRowStyle style = ResultRowStyle::of(leadingNumber(resultsModel->item(resultRow, SpeedColumn)),
        leadingNumber(resultsModel->item(resultRow, KeystrokeColumn)),
        leadingNumber(resultsModel->item(resultRow, CodeLengthColumn)));
    paint(SpeedColumn, style.speed);
    paint(KeystrokeColumn, style.keystroke);
    paint(CodeLengthColumn, style.codeLength);
}
