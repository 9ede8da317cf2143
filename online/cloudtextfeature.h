#pragma once

#include "mainwindow/feature.h"
#include "online/core/cloudtexts.h"
#include "online/onlinetextshost.h"

#include <QtCore/QPointer>

class QAction;
class QMenu;

// The texts of the service's groups: the site group's (载文 while 星梭打字网 is chosen), the cloud
// groups' (the 云跟打 menu, 载文 and 载入赛文 while one is chosen), the random text, and the
// check of a certified group text. The rules are CloudTexts'.
class CloudTextFeature : public Feature
{
    Q_OBJECT

public:
    explicit CloudTextFeature(MainWindowContext &context);
    void attach(FeatureStage stage) override;

    CloudTexts &cloudTexts() { return m_texts; }

public slots:
    void loadTextFromWebGroup();
    void loadQQGroupText(int textType);
    void systemGroupMenuActionClick(QAction *action);
    void getTextInfo();
    void getRandomTextSlot();

private:
    ContextTextsHost m_host;
    CloudTexts m_texts;
    QPointer<QMenu> m_menu;
};
