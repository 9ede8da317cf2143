/*
 * Serves both forms of the message box with one class. The constructor builds the form that Form
 * names and keeps pointers to the parts used later; setContent() asks lookOf() for the look of a
 * kind and applies it. The part that one form lacks stays a null pointer, and setContent() tests
 * that pointer instead of the form. The check box writes through to the settings on a click, apart
 * from the dialog's result.
 */
#include "app/frmmessagebox.h"
#include "app/frmmessagebox2.h"

#include "app/core/helpers.h"
#include "app/core/myapp.h"
#include "app/core/programinfo.h"
#include "ui_frmmessagebox.h"
#include "ui_frmmessagebox2.h"

#include <optional>

namespace
{

// How a kind looks: the title, the buttons' texts (no cancel text: the button is hidden), the
// picture of the icon form, the check box and size of the wide form.
struct Look {
    QString title;
    QString ok;
    QString cancel;
    QString picture;
    bool uploadCheck = false;
    // A default QSize is -1 by -1 and so not valid, which tells setContent() to keep the form's
    // own size.
    QSize size;
};

Look look(
    const QString &title, const QString &ok, const QString &cancel = QString(), const QString &picture = QString())
{
    Look l;
    l.title = title;
    l.ok = ok;
    l.cancel = cancel;
    l.picture = picture;
    return l;
}

std::optional<Look> lookOf(frmMessageBox::Form form, int kind)
{
    const QString ok = QStringLiteral("确定(&O)");
    // The name is the file's stem: "info" gives "border-image: url(:/image/info.png);".
    const auto picture = [](const char *name) {
        return QStringLiteral("border-image: url(:/image/%1.png);").arg(QLatin1String(name));
    };
    if (form == frmMessageBox::Form::Icon) {
        switch (kind) {
        case 0:
            return look(QStringLiteral("提示"), ok, QString(), picture("info"));
        case 1:
            return look(
                QStringLiteral("询问"), QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), picture("question"));
        case 2:
            return look(QStringLiteral("错误"), ok, QString(), picture("error"));
        default:
            // No look at all, rather than an empty one, so that setContent() skips title, buttons
            // and size together.
            return std::nullopt;
        }
    }
    switch (kind) {
    case 0: {
        Look question
            = look(QStringLiteral("成绩（是否发送成绩？）"), QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"));
        question.uploadCheck = true;
        question.size = QSize(500, 200);
        return question;
    }
    case 1:
        return look(QStringLiteral("您的鼓励是作者最大的动力"), QStringLiteral("赞助(&O)"), QStringLiteral("取消(&C)"));
    case 2:
        return look(QStringLiteral("下载地址"), ok);
    case 3:
        return look(QStringLiteral("关于") + programTitle(), ok);
    case 4:
        return look(QStringLiteral("提示"), ok);
    default:
        return std::nullopt;
    }
}

} // namespace

frmMessageBox::frmMessageBox(QWidget *parent)
    : frmMessageBox(Form::Icon, parent)
{
}

frmMessageBox::frmMessageBox(Form form, QWidget *parent)
    : FramelessDialog(parent)
    , m_form(form)
{
    QLabel *icon = nullptr;
    QPushButton *close = nullptr;
    // The parts both forms have, by the same names.
    const auto take = [&](auto &ui) {
        // A generic lambda, since the two Ui classes share names but no base. setupUi() must come
        // first: it creates the widgets whose pointers are copied below, and it connects
        // on_btnOk_clicked() by its name. The widgets belong to the dialog; the Ui objects only
        // point to them.
        ui.setupUi(this);
        icon = ui.lab_Ico;
        close = ui.btnMenu_Close;
        m_title = ui.lab_Title;
        m_info = ui.labInfo;
        m_ok = ui.btnOk;
        m_cancel = ui.btnCancel;
    };
    if (form == Form::Icon) {
        m_iconForm = std::make_unique<Ui::frmMessageBox>();
        take(*m_iconForm);
        m_picture = m_iconForm->labIcoMain;
    } else {
        m_wideForm = std::make_unique<Ui::frmMessageBox2>();
        take(*m_wideForm);
        m_upload = m_wideForm->checkBox;
        // The check mark is the setting Uploadcj at once, whichever button then closes.
        connect(m_upload, &QCheckBox::clicked, this, [](bool checked) {
            myApp::Uploadcj = checked;
            warnIfNotWritten(myApp::WriteConfig(), QStringLiteral("设置"));
        });
    }
    // Both pointers are set by now, as each branch above has called take().
    setUpFramelessDialog(this, icon, close);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
}

// Defaulted here and not in the header, where the Ui classes are only declared: unique_ptr needs
// the complete types to delete them.
frmMessageBox::~frmMessageBox() = default;

void frmMessageBox::setContent(const QString &text, int kind, Qt::TextFormat format)
{
    if (m_upload) {
        m_upload->setVisible(false);
        // setChecked() does not emit clicked(), so showing the stored setting does not write the
        // settings file again.
        m_upload->setChecked(myApp::Uploadcj);
    }
    if (const std::optional<Look> look = lookOf(m_form, kind)) {
        m_title->setText(look->title);
        m_ok->setText(look->ok);
        // An empty cancel text means a box with one button, as for kinds 0 and 2 of the icon form.
        if (look->cancel.isEmpty())
            m_cancel->setVisible(false);
        else
            m_cancel->setText(look->cancel);
        if (m_picture)
            m_picture->setStyleSheet(look->picture);
        if (m_upload)
            m_upload->setVisible(look->uploadCheck);
        if (look->size.isValid())
            resize(look->size);
    }
    // The label opens a clicked link itself, through the desktop, so no slot for links is needed.
    m_info->setOpenExternalLinks(true);
    // The format goes in before the text, so that a new text meant as plain is not first read as
    // markup.
    m_info->setTextFormat(format);
    m_info->setText(text);
    // Taken from the label and not from the look, so a kind without a look still gets the form's
    // built title.
    setWindowTitle(m_title->text());
}

void frmMessageBox::on_btnOk_clicked()
{
    // The result must be set first: done() hides the dialog, and close() rejects only a visible
    // one, which would turn the 1 into 0.
    done(1);
    close();
}

frmMessageBox2::frmMessageBox2(QWidget *parent)
    : frmMessageBox(Form::Wide, parent)
{
}
