/*
 * Lets the service's text features act on the main window without knowing it: the overrides
 * forward to the context, the typing window, the command table or Qt, and the host keeps no state
 * besides its context reference. The free function openWebPage does more: it collects the
 * configured addresses and the login state, has WebPages build the address from them, and opens
 * the result in the system's browser.
 */
#include "online/onlinetextshost.h"

#include "app/core/deployconfig.h"
#include "app/core/myapp.h"
#include "app/dialogs.h"
#include "mainwindow/context.h"
#include "mainwindow/typingwindow.h"
#include "online/core/webservice.h"

#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTextEdit>

// Only a reference is held, so the context must outlive the host.
ContextTextsHost::ContextTextsHost(MainWindowContext &context)
    : m_context(context)
{
}

void ContextTextsHost::showTitleNotice(const QString &markup, int ms)
{
    m_context.showTitleNotice(markup, ms);
}

// The leading :: is needed because this member hides the free function of the same name. The text
// is shown as plain text, so markup in it is not rendered.
void ContextTextsHost::showErrorBox(const QString &text)
{
    ::showErrorBox(text, Qt::PlainText);
}

// Only the result 1 is a yes.
bool ContextTextsHost::askQuestion(const QString &text)
{
    return askQuestionBox(text, Qt::PlainText) == 1;
}

void ContextTextsHost::loadText(int num, const QString &title, const QString &content)
{
    m_context.typing().loadText(num, title, content);
}

void ContextTextsHost::loadSegmentText(int num, const QString &title, const QString &content)
{
    m_context.typing().loadSegmentText(num, title, content);
}

bool ContextTextsHost::parseSegmentText(const QString &text)
{
    return m_context.typing().parseSegmentText(text);
}

void ContextTextsHost::setSegmentToolTip(const QString &toolTip)
{
    // The label may be missing, in which case the tooltip is dropped; the reference pane below is
    // treated the same way.
    if (QLabel *label = m_context.statusLabels.segmentInfo)
        label->setToolTip(toolTip);
}

void ContextTextsHost::setReferencePaneVisible(bool visible)
{
    if (m_context.referencePane)
        m_context.referencePane->setVisible(visible);
}

void ContextTextsHost::refreshTextInfoLabels()
{
    m_context.refreshTextInfoLabels();
}

void ContextTextsHost::setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

void ContextTextsHost::masterModeSlot()
{
    // Goes through the command table, so it runs whatever handler is set for the command and needs
    // no link to the feature behind it.
    m_context.commands().run(Command::MasterTyping);
}

void ContextTextsHost::playMusic(const QString &url)
{
    m_context.playMusic(url);
}

void ContextTextsHost::changeMusic()
{
    m_context.changeMusic();
}

void ContextTextsHost::startVoiceTyping()
{
    m_context.startVoiceTyping();
}

void ContextTextsHost::releaseChatWindow()
{
    m_context.releaseChatWindow();
}

void ContextTextsHost::loadQQGroupText(int textType)
{
    m_context.loadQQGroupText(textType);
}

void ContextTextsHost::openTextChallenge(const QString &textName)
{
    m_context.openTextChallenge(textName);
}

void ContextTextsHost::openPage(WebPage page)
{
    openWebPage(page);
}

// Can be null, since OnlineFeature withdraws its state from the context when it is destroyed;
// callers must test it.
const OnlineState *ContextTextsHost::onlineState() const
{
    return m_context.onlineState;
}

void openWebPage(WebPage page)
{
    const WebPageInfo &info = WebPages::info(page);
    WebPageInputs inputs;
    inputs.siteRoot = WebService::siteRoot();
    inputs.webBase = WebService::webBase();
    // The typing club's address is looked up just for pages based on that site; for other pages
    // the input stays unset.
    if (info.base == WebPageInfo::ClubSite)
        inputs.typingClubUrl = DeployConfig::typingClubUrl();
    // A non-empty token is what counts as logged in.
    inputs.loggedIn = !myApp::Token.isEmpty();
    // The signed query is built only when someone is logged in and the page asks for it, so other
    // pages are opened without user data from here.
    if (inputs.loggedIn && info.signedWhenLoggedIn)
        inputs.signedQuery = myApp::BuildBaseSignedQuery();
    const QString address = WebPages::address(page, inputs);
    // An empty address is the signal that the page cannot be opened. The log names the page by its
    // slot.
    if (address.isEmpty()) {
        qWarning("%s: the page's address is not configured (or is no http or https address): nothing opens", info.slot);
        return;
    }
    // Tolerant parsing repairs small slips, such as a lone "%" that becomes "%25", where strict
    // parsing would give an invalid URL.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}
