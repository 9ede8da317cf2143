/*
 * Shows the challenge window and passes the user's choices to m_requests, which answers through
 * the SectChallengeView overrides: it fills the opponent list, switches the buttons, reads the two
 * messages and closes the window. An accepted challenge is kept in m_accepted and then announced
 * by sendSectChallengeText, whose receivers can fetch the whole of it from acceptedChallenge().
 */
#include "online/sectchallenge.h"
#include "ui_sectchallenge.h"

#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "online/core/noticelink.h"
#include "resources/resources.h"

// The window is handed to m_requests twice, as the view it calls back and as the QObject parent
// that deletes it.
sectChallenge::sectChallenge(const PreparedChallenge &prepared, const SectChallengeTexts &texts, QWidget *parent)
    : FramelessWidget(parent)
    , ui(new Ui::sectChallenge)
    , m_requests(new SectChallengeRequests(prepared, *this, this))
{
    XsResources::init();
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    // Must follow setupUi, because it writes to the widgets that setupUi creates.
    initForm(texts.rule);
    m_requests->accepted = [this](int error, const QString &msg, const AcceptedChallenge &challenge) {
        // Stored before the signal, because SectChallengeFeature reads acceptedChallenge() while
        // handling it and would otherwise get the previous challenge.
        m_accepted = challenge;
        emit sendSectChallengeText(error, msg, challenge.prepared.kind, challenge.way);
    };
    // Comes after the form is built and the accepted callback is set, since the replies to
    // m_requests end in both.
    getSectChallengeList();
    ui->lab_Title->setText(SectChallengeRules::windowTitle(prepared.kind, prepared.textName, texts.airdropHint));
    const QString linkText = QStringLiteral("查看星梭江湖全新玩法！");
    // Without an address the same words appear as plain text, so the label never offers a link
    // that leads nowhere.
    if (texts.rulesAddress.isEmpty()) {
        ui->label_6->setTextFormat(Qt::PlainText);
        ui->label_6->setText(linkText);
    } else {
        ui->label_6->setTextFormat(Qt::RichText);
        // Makes the label open the link itself; otherwise a click would merely emit linkActivated,
        // which nothing here handles.
        ui->label_6->setOpenExternalLinks(true);
        ui->label_6->setText(noticeLink(texts.rulesAddress, linkText) + QLatin1Char(' '));
    }
}

sectChallenge::~sectChallenge()
{
    delete ui;
}

void sectChallenge::initForm(const QString &rule)
{
    setProperty("sectChallenge", true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
    ui->lineEdit->setText(myApp::ChallengeSuccessContent);
    ui->lineEdit_2->setText(myApp::ChallengeFailContent);
    // The service's texts are shown as they are.
    ui->lab_Title->setTextFormat(Qt::PlainText);
    ui->label_4->setTextFormat(Qt::PlainText);
    ui->label_4->setText(rule);
    ui->label_4->setStyleSheet(QStringLiteral("color:red;"));
}

void sectChallenge::getSectChallengeList()
{
    m_requests->getSectChallengeList();
}

void sectChallenge::on_button_clicked()
{
    // The index counts from 0 in the order in which addOpponents added the entries, and is -1
    // while the list is empty.
    m_requests->startChallenge(ui->comboBox->currentIndex(), 1);
}

void sectChallenge::on_randomChallengeBtn_clicked()
{
    m_requests->startRandomChallenge();
}

// The :: is required, since this override hides the free function it calls.
void sectChallenge::showErrorBox(const QString &text)
{
    ::showErrorBox(text, Qt::PlainText);
}

void sectChallenge::closeWindow()
{
    close();
}

// Entries are appended in list order, so in an empty box the third opponent gets index 2, the
// number that on_button_clicked passes on.
void sectChallenge::addOpponents(const QList<ChallengeOpponent> &entries)
{
    for (const ChallengeOpponent &entry : entries)
        ui->comboBox->addItem(entry.entryText);
}

void sectChallenge::setChallengeButtonsEnabled(bool chosenEnabled, bool randomEnabled)
{
    ui->button->setEnabled(chosenEnabled);
    ui->randomChallengeBtn->setEnabled(randomEnabled);
}

// Read from the field at the moment of the call, so edits made since the window opened are
// included.
QString sectChallenge::successMessage() const
{
    return ui->lineEdit->text();
}

QString sectChallenge::failMessage() const
{
    return ui->lineEdit_2->text();
}
