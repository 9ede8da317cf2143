#include "online/webpagefeature.h"

#include "mainwindow/context.h"
#include "online/onlinetextshost.h"

WebPageFeature::WebPageFeature(MainWindowContext &context)
    : Feature(context)
{
    for (const WebPageInfo &page : WebPages::all()) {
        if (page.command != Command::None)
            context.commands().setHandler(page.command, [page = page.page] { openWebPage(page); });
    }
}

void WebPageFeature::xsShopSlot()
{
    openWebPage(WebPage::Shop);
}

void WebPageFeature::xsChatSlot()
{
    openWebPage(WebPage::XsChat);
}

void WebPageFeature::battleSlot()
{
    openWebPage(WebPage::Battle);
}

void WebPageFeature::lwSlot()
{
    openWebPage(WebPage::Tasks);
}

void WebPageFeature::rankSlot()
{
    openWebPage(WebPage::Rank);
}

void WebPageFeature::webSlot()
{
    openWebPage(WebPage::Website);
}

void WebPageFeature::swrankSlot()
{
    openWebPage(WebPage::CupRank);
}

void WebPageFeature::voiceCompetitionRankSlot()
{
    openWebPage(WebPage::VoiceCompetitionRank);
}

void WebPageFeature::jbswrankSlot()
{
    openWebPage(WebPage::TournamentRank);
}

void WebPageFeature::keyGodRankSlot()
{
    openWebPage(WebPage::KeyGodRank);
}

void WebPageFeature::masterCompetitionRankSlot()
{
    openWebPage(WebPage::MasterCompetitionRank);
}

void WebPageFeature::realAbilityRankSlot()
{
    openWebPage(WebPage::RealAbilityRank);
}

void WebPageFeature::openGroupCompetitionRank()
{
    openWebPage(WebPage::GroupCompetitionRank);
}

void WebPageFeature::androidurlSlot()
{
    openWebPage(WebPage::AndroidDownload);
}

void WebPageFeature::iosurlSlot()
{
    openWebPage(WebPage::IosDownload);
}
