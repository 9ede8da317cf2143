#include "practice/cftj.h"
#include "ui_cftj.h"

#include "app/core/characters.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "app/iconhelper.h"
#include "mainwindow/core/codetablereader.h"
#include "practice/practicepicture.h"
#include "resources/resources.h"

#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtGui/QValidator>

namespace
{

// The field holds one character: a pasted text keeps its first, a character outside the
// basic plane stays whole (a limit of one 16-bit unit would cut it in half).
class OneCharacter : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override
    {
        const QString first = Characters::left(input, 1);
        if (first.size() != input.size()) {
            input = first;
            pos = qMin(pos, input.size());
        }
        return Acceptable;
    }
};

} // namespace

cftj::cftj(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::cftj)
    , m_lookup(*this)
{
    XsResources::init();
    ui->setupUi(this);
    m_lookup.probe();
    setWindowModality(Qt::ApplicationModal);
    ui->lineEdit->setValidator(new OneCharacter(ui->lineEdit));
    for (const QString &name : codeTableNames())
        ui->comboBox->addItem(QString(name).remove(QStringLiteral(".txt")));
    ui->comboBox->setCurrentIndex(ui->comboBox->findText(myApp::Bb, Qt::MatchExactly | Qt::MatchCaseSensitive));
    initForm();
    const QString first = SplitLookup::prefillFrom(QGuiApplication::clipboard()->text());
    if (!first.isEmpty()) {
        ui->lineEdit->setText(first);
        ui->lineEdit->selectAll();
    }
}

cftj::~cftj()
{
    delete ui;
}

void cftj::initForm()
{
    setProperty("Form", true);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    IconHelper::instance()->setIcon(ui->lab_Ico, QChar(0xF00A), 12);
    IconHelper::instance()->setIcon(ui->btnMenu_Close, QChar(0xF00D), 10);
    connect(ui->btnMenu_Close, &QPushButton::clicked, this, &QWidget::close);
}

void cftj::on_comboBox_activated(const QString &scheme)
{
    m_lookup.chooseScheme(scheme);
}

void cftj::on_lineEdit_textChanged(const QString &text)
{
    m_lookup.setWord(text);
}

void cftj::showCode(const QString &code)
{
    ui->label3->setText(code);
}

void cftj::clearCodeAndPicture()
{
    ui->label3->clear();
    ui->label5->clear();
}

bool cftj::showPicture(const QByteArray &bytes, const QByteArray &format)
{
    const QImage picture = PracticePicture::decode(bytes, format);
    if (picture.isNull())
        return false;
    ui->label5->setPixmap(QPixmap::fromImage(picture));
    return true;
}

void cftj::reportMalformedTable()
{
    showErrorBox(QStringLiteral("编码文件格式异常，请参考默认文件格式！"));
}

bool cftj::askDownload()
{
    return askQuestionBox(QStringLiteral("缺少拆分库，是否下载？")) == 1;
}

void cftj::openDownloadPage(const QUrl &address)
{
    QDesktopServices::openUrl(address);
}

void cftj::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void cftj::mousePressEvent(QMouseEvent *event)
{
    if (m_frame.press(event->button(), event->globalPos(), pos()))
        event->accept();
}

void cftj::mouseReleaseEvent(QMouseEvent *)
{
    m_frame.release();
}

void cftj::mouseMoveEvent(QMouseEvent *event)
{
    if (const std::optional<QPoint> to = m_frame.move(event->buttons(), event->globalPos())) {
        move(*to);
        event->accept();
    }
}
