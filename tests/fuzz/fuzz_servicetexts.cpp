// A reply of the web service's texts: a competition text, a sect challenge's opponent list,
// and the members the features read of any reply (texts, ids and segment numbers).
#include "tests/fuzz/fuzzinput.h"

#include "mainwindow/core/textprep.h"
#include "mainwindow/core/typingsession.h"
#include "online/core/competitions.h"
#include "online/core/onlinestate.h"
#include "online/core/onlinetexts.h"
#include "online/core/sectchallenges.h"

namespace
{

// The main window as the competitions see it: a load is applied to the session, the rest is
// dropped.
class LoadingHost : public OnlineTextsHost
{
public:
    // Keeps a reference only, so the session has to outlive the host.
    explicit LoadingHost(TypingSession &session)
        : m_session(session)
    {
    }
    void showTitleNotice(const QString &, int) override { }
    void showErrorBox(const QString &) override { }
    // Agrees to every question, so a path that asks first is followed instead of being dropped.
    bool askQuestion(const QString &) override { return true; }
    // Both steps are needed for the checks below: they read the segment number and the text from
    // the session after a load.
    void loadText(int num, const QString &title, const QString &content) override
    {
        m_session.applyLoad(TextLoad { title, content, num });
        m_session.setText(content);
    }
    void loadSegmentText(int num, const QString &title, const QString &content) override
    {
        loadText(num, title, content);
    }
    bool parseSegmentText(const QString &) override { return false; }
    void setSegmentToolTip(const QString &) override { }
    void setReferencePaneVisible(bool) override { }
    void refreshTextInfoLabels() override { }
    void setClipboardText(const QString &) override { }
    void masterModeSlot() override { }
    // Kept instead of dropped, so the address can be checked after the reply has been handled.
    void playMusic(const QString &url) override { played = url; }
    void changeMusic() override { }
    void startVoiceTyping() override { }
    void releaseChatWindow() override { }
    void loadQQGroupText(int) override { }
    void openTextChallenge(const QString &) override { }
    void openPage(WebPage) override { }
    const OnlineState *onlineState() const override { return &state; }

    OnlineState state;
    QString played;

private:
    TypingSession &m_session;
};

// The kinds of competition tried. The fuzz function picks one with a modulo of 5, which has to
// match the number of entries.
const int kinds[] = { 0, 1, 2, 4, 5 };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The order of these reads fixes the layout of an input: one byte for the kind, then the
    // number, then the reply. Changing it gives saved inputs another meaning.
    FuzzInput in(data, size);
    const int kind = kinds[in.byte() % 5];
    const int32_t r = in.int32();
    const QString message = in.rest();

    const QJsonObject object = ServiceReply::object(message);
    // Each member is read both as text and as a number, whatever type the reply gave it; a number
    // that is accepted is never negative.
    for (const char *key : { "name", "content", "dh", "airdrop_id", "userId" }) {
        ServiceReply::text(object, key);
        const std::optional<int> number = ServiceReply::integer(object, key);
        FUZZ_ASSERT(!number || *number >= 0);
    }

    const QList<ChallengeOpponent> opponents = SectChallengeRules::opponents(object);
    // The number may be any 32-bit value, negative ones included, yet the pick has to be a valid
    // index, or -1 when there is nobody to pick. The player's own id, 42 here, is never picked.
    const int random = SectChallengeRules::randomOpponent(opponents, r, QStringLiteral("42"));
    FUZZ_ASSERT(random >= -1 && random < opponents.size());
    if (random >= 0)
        FUZZ_ASSERT(opponents.at(random).userId != QStringLiteral("42"));

    // Fixed clocks, so an input gives the same result whenever it is run.
    TypingSession session([] { return qint64(0); }, [] { return QDateTime(QDate(2026, 5, 1), QTime(10, 0)); });
    // Known values set before the reply, so the branch for a refused reply can tell that neither
    // was touched.
    session.text.currentText = QStringLiteral("原文");
    session.skillKey = QStringLiteral("70");
    LoadingHost host(session);
    Competitions competitions(session, host);
    const bool loaded = competitions.onCompetitionTextReply(0, message, kind);
    if (loaded) {
        FUZZ_ASSERT(session.text.systemText);
        FUZZ_ASSERT(session.text.segmentNumber == Competitions::kind(kind)->segmentNumber);
        FUZZ_ASSERT(!session.competition.competitionName.isEmpty());
        // The key is a number in text form, from 65 to 90, the codes of A to Z. Text that is no
        // number reads as 0 and fails the check.
        FUZZ_ASSERT(session.skillKey.isEmpty() || (session.skillKey.toInt() >= 65 && session.skillKey.toInt() <= 90));
    } else {
        // Nothing to type: the text and its skill key stay.
        FUZZ_ASSERT(session.text.currentText == QStringLiteral("原文"));
        FUZZ_ASSERT(session.skillKey == QStringLiteral("70"));
    }
    // Only a web address is ever offered as the winner's music.
    FUZZ_ASSERT(host.played.isEmpty() || WebPages::browsable(host.played));
    return 0;
}
