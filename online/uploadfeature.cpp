#include "online/uploadfeature.h"

#include "app/core/accountrecord.h"
#include "app/dialogs.h"
#include "mainwindow/context.h"
#include "mainwindow/core/typingsession.h"

#include <QtGui/QDesktopServices>

UploadFeature::UploadFeature(MainWindowContext &context)
    : Feature(context)
    , m_uploads(new Uploads(context.session(), *this, *this, ledgerPath(), this))
{
    CommandTable &c = context.commands();
    Uploads *u = m_uploads;
    c.setHandler(Command::UploadResult, [u]() { u->uploadcjSlot(); });
    c.setHandler(Command::MyRecords, [u]() { u->myrecordSlot(); });
    c.setHandler(Command::DownloadRecords, [u]() { u->excelSlot(); });
    c.setHandler(Command::UploadRecords, [u]() { u->uploadjlSlot(); });
    c.setHandler(Command::UploadTexts, [u]() { u->uploadtxtSlot(); });
    c.setHandler(Command::UploadCurrentText, [u]() { u->uploadctxtSlot(); });

    // The record goes out before the ranked result is decided: the session announces the end
    // before it asks for the result upload.
    connect(&context.session(), &TypingSession::textEnded, this, [u](const TextResult &result) {
        if (!result.freeMode)
            u->uploadRecord();
    });
    connect(&context.session(), &TypingSession::handOnRequested, this, [u](TextEndStep step) {
        if (step == TextEndStep::UploadResult)
            u->autoUploadResult();
        else if (step == TextEndStep::UploadByHand)
            u->uploadcjSlot();
    });
    connect(&context, &MainWindowContext::heatMapRequested, this, [u]() { u->showHeatMap(); });
    connect(&context, &MainWindowContext::incrUserRecordRequested, this, [u]() { u->incrUserRecord(); });
    connect(&context, &MainWindowContext::logUploadRequested, this, [u]() { u->uploadLog(); });
    connect(&context, &MainWindowContext::webGroupSendRequested, this, [u]() { u->sendToWebGroup(); });
}

UploadFeature::~UploadFeature()
{
    // Before the host parts of this object go: no reply may reach them.
    delete m_uploads;
}

QString UploadFeature::ledgerPath()
{
    return AccountRecord::storeFolder() + QStringLiteral("/unconfirmed-records");
}

void UploadFeature::showTitleNotice(const QString &markup, int ms)
{
    context().showTitleNotice(markup, ms);
}

void UploadFeature::showErrorBox(const QString &text)
{
    ::showErrorBox(text, Qt::PlainText);
}

void UploadFeature::requestGameLevelText(const QString &gameMapId)
{
    context().getGameLevelText(gameMapId);
}

void UploadFeature::resetSendingWindowMode()
{
    emit context().sendingWindowModeResetRequested();
}

void UploadFeature::openUrl(const QUrl &url)
{
    if (m_openerOverride)
        m_openerOverride->openUrl(url);
    else
        QDesktopServices::openUrl(url);
}
