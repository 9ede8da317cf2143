#pragma once

#include "mainwindow/feature.h"
#include "online/core/uploads.h"

#include <QtCore/QString>
#include <QtCore/QUrl>

// The uploads on the main window: the ranked result after a text and by 手动上传成绩, the
// record (or, logged out, the heat map) after every finished text, 跟打详情, the increments and
// the log at closing, the site-group post and the menu entries of the typing records.
class UploadFeature : public Feature, public UploadsHost, public UrlOpener
{
    Q_OBJECT

public:
    explicit UploadFeature(MainWindowContext &context);
    ~UploadFeature() override;

    Uploads &uploads() { return *m_uploads; }
    // Tests see the pages that would open; null: the system's browser.
    void setUrlOpener(UrlOpener *opener) { m_openerOverride = opener; }
    // The file of the record increments not yet confirmed: beside the account record.
    static QString ledgerPath();

    // UploadsHost
    void showTitleNotice(const QString &markup, int ms) override;
    void showErrorBox(const QString &text) override;
    void requestGameLevelText(const QString &gameMapId) override;
    void resetSendingWindowMode() override;
    // UrlOpener
    void openUrl(const QUrl &url) override;

private:
    UrlOpener *m_openerOverride = nullptr;
    Uploads *m_uploads;
};
