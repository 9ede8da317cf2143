// Preparing and loading the text to type.
#include "mainwindow/frmmain.h"
#include "ui_frmmain.h"

#include "app/myapp.h"
#include "app/startup.h"
#include "features/skins.h"
#include "mainwindow/session.h"
#include "mainwindow/textprep.h"

#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QStandardItemModel>
#include <QtGui/QTextCursor>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableView>

#include <cstdlib>

Pager frmMain::pager() const
{
    Pager p;
    p.pageSize = myApp::Fanye;
    p.lookBack = myApp::Yulanq;
    p.lookAhead = myApp::Yulanh;
    return p;
}

void frmMain::setTypingText(QString text)
{
    textState.isGroupText = 0;
    text = prepareTypingText(text, myApp::Quchu, myApp::Tihuan, myApp::Pattern);
    if (text != textState.currentText) {
        wholeTextSent = false;
        textState.challengeFlag = QStringLiteral("0");
        retypeCount = 0;
        textState.systemText = false;
    }
    if (airdropTitle != textState.textTitle)
        textState.airdropId = QStringLiteral("-1");
    textState.currentText = text;
    markerTries = 0;
    pickMarkerCharacters();
    textLength = text.size();
    const Pager p = pager();
    showReferencePage(p.firstPage(text));
    remainingText = p.remainingAfterFirstPage(text);
    refreshTextInfoLabels();
    QTimer::singleShot(200, this, &frmMain::autotd);
    segmentInfoLabel->setToolTip(QString());
    taggedPhrase();
    showCodeHint();
}

void frmMain::pickMarkerCharacters()
{
    const MarkerCharacters m = ::pickMarkerCharacters(textState.currentText, []() { return std::rand(); });
    ampersandMarker = m.ampersand;
    lessThanMarker = m.lessThan;
    markerTries = m.tries;
}

void frmMain::showReferencePage(const QString &page)
{
    m_referencePage = page;
    m_shownInputValid = false;
    ui->textEdit->setPlainText(page);
    splitReferenceBlocks();
    m_referenceFormats = QVector<CharFormatSpec>(page.size());
    const bool paneStyledElsewhere = skinStylesPaneBackground || (myApp::OpenBackground && myApp::FullScreenBackground);
    const QString colour = myApp::StylePriorityFlag ? myApp::Dbj : skinPanelColor;
    // Without a skin there is no panel colour; an invalid colour would paint the text black.
    if (paneStyledElsewhere || !QColor::isValidColor(colour))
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
    resetSlot();
    challengeUploaded = false;
    textState.isGameMapChallenge = 0;
    remainingText = content;
    textState.segmentNumber = num;
    segmentLabel = QStringLiteral("第") + QString::number(num) + QStringLiteral("段");
    textState.textTitle = title;
    setTypingText(content);
    sendingStopped = true;
    showTitleNotice(QStringLiteral("载文成功！"), 500);
}

void frmMain::resetSlot()
{
    resetTypingView();
    clearSessionClock();
    ui->textEdit2->clear();
}

void frmMain::resetTypingView()
{
    if (typingMode != 1 && pageNumber != 1) {
        remainingText = textState.currentText;
        setTypingText(textState.currentText);
    }
    if (textFinished && typedCount > 0) {
        // In timed mode the text ends early: the row keeps what was typed, not the length.
        if (myApp::Jsms || typedCount == textLength) {
            auto *item = new QStandardItem(QString::number(typedCount));
            item->setTextAlignment(Qt::AlignCenter);
            resultsModel->setItem(resultRow, 3, item);
            ++resultRow;
            ++typingRound;
        }
    }
    clearResult();
    if (typingMode == 5)
        hideEntryText();
    refreshTextInfoLabels();
    if (ui->textEdit2->toPlainText().isEmpty())
        richSlot();
    if (typingMode == 3)
        ui->textEdit->hide();
    resultsTable->scrollTo(resultsModel->index(resultRow, 0));
}

bool frmMain::parseSegmentText(QString text)
{
    const SegmentHeader header = parseSegmentHeader(text);
    if (!header.ok)
        return false;
    loadText(header.number, header.title, header.content);
    if (isCertifiedSegment(header.number))
        segmentInfoLabel->setToolTip(QStringLiteral("比赛认证段"));
    textState.isGroupText = 1;
    return true;
}
