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

void frmMain::setTypingText(QString text)
{
    showReferencePage(m_session.setText(text));
    refreshTextInfoLabels();
    QTimer::singleShot(200, this, &frmMain::autotd);
    segmentInfoLabel->setToolTip(QString());
    taggedPhrase();
    showCodeHint();
}

void frmMain::showReferencePage(const QString &page)
{
    m_referencePage = page;
    m_shownInputValid = false;
    ui->textEdit->setPlainText(page);
    splitReferenceBlocks();
    m_referenceFormats = QVector<CharFormatSpec>(page.size());
    // Empty when the skin or a picture paints the pane. A custom sheet's colour comment may
    // name no colour at all, and an invalid colour would paint the characters black.
    const QString colour = m_context.referencePanelColour ? m_context.referencePanelColour() : QString();
    if (!QColor::isValidColor(colour))
        return;
    QTextCursor cursor(ui->textEdit->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setBackground(QColor(colour));
    cursor.setCharFormat(format);
    for (CharFormatSpec &spec : m_referenceFormats)
        spec.background = colour;
}

void frmMain::loadText(int num, QString title, QString content)
{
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
    resetSlot();
    m_session.applyLoad(load);
    if (load.content.isEmpty() && load.keepTextWhenEmpty)
        refreshTextInfoLabels(); // the old text stays, under the new title
    else
        setTypingText(load.content);
    m_session.stopSending();
}

void frmMain::resetSlot()
{
    resetTypingView();
    clearSessionClock();
    ui->textEdit2->clear();
}

void frmMain::resetTypingView()
{
    const TextProgress &progress = m_session.progress;
    if (m_session.typingMode != FreeMode && progress.pageNumber != 1)
        setTypingText(m_session.text.currentText);
    if (progress.textFinished && progress.typedCount > 0) {
        // In timed mode the text ends early: the row keeps what was typed, not the length.
        if (myApp::Jsms || progress.typedCount == m_session.textLength) {
            auto *item = new QStandardItem(QString::number(progress.typedCount));
            item->setTextAlignment(Qt::AlignCenter);
            resultsModel->setItem(resultRow, CharCountColumn, item);
            ++resultRow;
            ++m_session.sending.typingRound;
        }
    }
    clearResult();
    if (m_session.typingMode == HellMode)
        hideEntryText();
    refreshTextInfoLabels();
    if (ui->textEdit2->toPlainText().isEmpty())
        richSlot();
    if (m_session.typingMode == VoiceMode)
        ui->textEdit->hide();
    resultsTable->scrollTo(resultsModel->index(resultRow, 0));
}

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
    if (TypingModes::isCertifiedSegment(num)) {
        // A certified number marks a competition text; the service says whether it is its own.
        segmentInfoLabel->setToolTip(QStringLiteral("比赛认证段"));
        m_context.getTextInfo();
    } else {
        m_session.text.isGroupText = 1;
    }
}
