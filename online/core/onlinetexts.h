#pragma once

#include "online/core/apiresult.h"
#include "online/core/webpages.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

struct OnlineState;

// What the texts of the web service (competitions, challenges, the game map, the cloud and
// site groups) need of the main window and of the features beside them. Texts given to
// showTitleNotice are markup in which every text of the service is escaped; the boxes show
// their texts as plain text.
class OnlineTextsHost
{
public:
    virtual ~OnlineTextsHost();

    virtual void showTitleNotice(const QString &markup, int ms) = 0;
    virtual void showErrorBox(const QString &text) = 0;
    // A question box: true for 是.
    virtual bool askQuestion(const QString &text) = 0;

    // ---- the typing window ----
    // Loads a text as segment num under a title (the loaders' sequence, then "载文成功！").
    virtual void loadText(int num, const QString &title, const QString &content) = 0;
    // Loads it as the segment-text parser loads what it found: for a certified number the
    // segment label's tool tip and the check with the service, otherwise the group-text mark.
    virtual void loadSegmentText(int num, const QString &title, const QString &content) = 0;
    // A segment text with its header; false when it has none (nothing loaded).
    virtual bool parseSegmentText(const QString &text) = 0;
    virtual void setSegmentToolTip(const QString &toolTip) = 0;
    virtual void setReferencePaneVisible(bool visible) = 0;
    virtual void refreshTextInfoLabels() = 0;
    virtual void setClipboardText(const QString &text) = 0;
    // 大师模式, refused while the master competition's text is current.
    virtual void masterModeSlot() = 0;

    // ---- other features ----
    // The music: a track by its address, or one of the service's.
    virtual void playMusic(const QString &url) = 0;
    virtual void changeMusic() = 0;
    // Listen-and-type for the current text (it may refuse; the typing mode then stays).
    virtual void startVoiceTyping() = 0;
    // The chat groups: the chosen chat window is let go when a cloud group is chosen.
    virtual void releaseChatWindow() = 0;
    virtual void loadQQGroupText(int textType) = 0;
    virtual void openTextChallenge(const QString &textName) = 0;
    virtual void openPage(WebPage page) = 0;
    // The base information (null before the online account is there).
    virtual const OnlineState *onlineState() const = 0;
};

// What the online text features share of a reply and its fields.
namespace ServiceReply
{

// The pair that counts of a request's outcome: the last one, when the request succeeded.
std::optional<ApiResult> last(bool ok, const QList<ApiResult> &results);

// A member as text: a text as it is, an integral number in decimal (an id sent as a number),
// any other number as Qt writes it; anything else, or a missing member, the empty text.
QString text(const QJsonObject &object, const char *key);
// A member as a whole number of at least 0: such a number in the range of an int, or a text of
// decimal digits only; none otherwise.
std::optional<int> integer(const QJsonObject &object, const char *key);
// The message of a successful reply as the JSON object it holds (empty when it holds none).
QJsonObject object(const QString &message);
// An address of the service's that may become a live link or a played source: http or https
// only; anything else gives the empty text.
QString webAddress(const QString &address);

QString networkErrorNotice(); // 网络错误！
QString loginRequiredNotice(); // 请先登录！（软件最大化后点击顶部菜单右侧登录按钮）
QString followModeRequiredNotice(); // 请先切换至跟打模式！

} // namespace ServiceReply
