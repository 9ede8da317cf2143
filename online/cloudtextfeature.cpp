/*
 * Connects the random-text command, the window context's text requests and the cloud menu to
 * m_texts, which does the loading; the slots only forward. Commands and requests are bound at
 * construction, the menu later through attach().
 */
#include "online/cloudtextfeature.h"

#include "mainwindow/context.h"

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

CloudTextFeature::CloudTextFeature(MainWindowContext &context)
    : Feature(context)
    , m_host(context)
    , m_texts(context.session(), m_host)
{
    // The handler captures this, so it may be called only while the feature exists.
    context.commands().setHandler(Command::RandomText, [this] { getRandomTextSlot(); });
    connect(&context, &MainWindowContext::webGroupTextRequested, this, &CloudTextFeature::loadTextFromWebGroup);
    connect(&context, &MainWindowContext::cloudGroupTextRequested, this, &CloudTextFeature::loadQQGroupText);
    connect(&context, &MainWindowContext::textInfoRequested, this, &CloudTextFeature::getTextInfo);
}

void CloudTextFeature::attach(FeatureStage stage)
{
    // Acts only at the Tray stage and once the menu exists. A menu already connected is skipped,
    // since a second connection would handle each click twice.
    if (stage != FeatureStage::Tray || !context().cloudMenu || m_menu == context().cloudMenu)
        return;
    m_menu = context().cloudMenu;
    connect(m_menu, &QMenu::triggered, this, &CloudTextFeature::systemGroupMenuActionClick);
}

void CloudTextFeature::loadTextFromWebGroup()
{
    m_texts.loadTextFromWebGroup();
}

void CloudTextFeature::loadQQGroupText(int textType)
{
    m_texts.loadQQGroupText(textType);
}

void CloudTextFeature::systemGroupMenuActionClick(QAction *action)
{
    // The entry's kind is its data: a group the service names like a fixed entry is a group.
    m_texts.systemGroupMenuActionClick({ MenuEntry::Kind(action->data().toInt()), action->text() });
}

void CloudTextFeature::getTextInfo()
{
    m_texts.getTextInfo();
}

void CloudTextFeature::getRandomTextSlot()
{
    m_texts.getRandomTextSlot();
}
