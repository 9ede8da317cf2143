// A reply of the web service as it may come: the envelope, what confirms an upload, and the
// readers of the base information, the login and the sending window's list of web texts.
#include "tests/fuzz/fuzzinput.h"

#include "online/core/baseinfo.h"
#include "online/core/envelope.h"
#include "online/core/loginreply.h"
#include "sending/core/sendingform.h"
#include "sending/core/websendingservices.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

// Qt 5.15's JSON parser leaks some of what it built when it gives up on a malformed document (a
// fault of Qt's, as scripts/lsan.supp says): every allocation is unwound whole, so that leak is
// known by the function it comes from, and it alone is let pass.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:QJsonDocument::fromJson\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int status = (in.byte() & 1) ? 200 : 500;
    const QByteArray body = in.restBytes();

    const std::optional<ApiResult> result = Envelope::read(status, body);
    FUZZ_ASSERT(status == 200 || !result);
    // What confirms an upload is a success envelope by the lenient reading too.
    if (Envelope::confirms(status, body))
        FUZZ_ASSERT(result && result->first == 0);
    const QList<ApiResult> results = result ? QList<ApiResult> { *result } : QList<ApiResult>();

    const LoginOutcome login = LoginOutcome::fromReply(bool(result), results);
    if (login.kind == LoginOutcome::Accepted)
        FUZZ_ASSERT(!login.token.isEmpty() && result && result->first == 0);

    // The base information: its message is the reply object; the body itself too, as a
    // service that answers oddly sends it.
    OnlineState state;
    RecordFigures figures;
    if (result)
        BaseInfo::apply(QJsonDocument::fromJson(result->second.toUtf8()).object(), state, figures);
    BaseInfo::apply(QJsonDocument::fromJson(body).object(), state, figures);
    FUZZ_ASSERT(BaseInfo::winRate(state.challengeSuccessNum, state.challengeFailNum).endsWith(QLatin1Char('%')));
    BaseInfo::standingLine(state);
    BaseInfo::activityNotice(state, QStringLiteral("https://site.example"), QStringLiteral("a=1"));

    const WebReply reply = WebSendingServices::replyOf(bool(result), results);
    const std::optional<QStringList> titles = webTitlesOf(reply);
    if (titles)
        FUZZ_ASSERT(reply.ok && reply.error == 0);
    return 0;
}
