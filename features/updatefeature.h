#pragma once

#include "features/core/programupdate.h"
#include "mainwindow/feature.h"

#include <QtCore/QDate>
#include <QtCore/QString>

#include <functional>

// The program update and the small help entries: 更新软件, the notice of a newer version,
// the desktop shortcut at the first start of a new version and by 发送快捷方式, 下载地址,
// 关于 and 使用教程. The rules are ProgramUpdate's; the pages and folders open through
// QDesktopServices.
class UpdateFeature : public Feature, private ProgramUpdateHost
{
    Q_OBJECT

public:
    explicit UpdateFeature(MainWindowContext &context);
    ~UpdateFeature() override;
    void attach(FeatureStage stage) override;

    ProgramUpdater &updater() { return m_updater; }
    // The day 下载地址 counts to; tests fix it.
    std::function<QDate()> today;

public slots:
    void showUpdateNotice();
    void updateSlot();
    // The desktop shortcut to the program; false (and the user told) when it cannot be made.
    bool sendLnkSlot();
    void xzSlot();
    void aboutSlot();
    void tutorialSlot();

private:
    // ProgramUpdateHost
    void showTitleNotice(const QString &markup, int ms) override;
    void showErrorBox(const QString &text) override;
    bool askQuestion(const QString &text) override;
    void closeAndShowFolder() override;

    const OnlineState &onlineState() const;

    ProgramUpdater m_updater;
};
