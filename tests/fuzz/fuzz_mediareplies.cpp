// What the web service sends for the media: a music reply (its code and JSON text), a version
// text that names the update, and a text to speak, which goes into the speech address.
#include "tests/fuzz/fuzzinput.h"

#include "features/core/music.h"
#include "features/core/programupdate.h"
#include "features/core/speech.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const int code = int(in.byte()) - 2;
    const QString version = in.text();
    const QString spoken = in.text();
    const QString reply = in.rest();

    // The service's texts never become markup, and only a web address is played.
    const MusicRules::Reply music = MusicRules::reply(true, { ApiResult(code, reply) });
    FUZZ_ASSERT(!music.notice.contains(QLatin1Char('<')));
    if (music.kind == MusicRules::Reply::Play)
        FUZZ_ASSERT(music.url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
            || music.url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));

    // Only a version of digits names a file, and that file stays in the program's folder.
    if (ProgramUpdate::isNewer(QStringLiteral("v1.82"), version)) {
        FUZZ_ASSERT(ProgramUpdate::parseVersion(version).has_value());
        const ProgramUpdate::Target target = ProgramUpdate::target(QStringLiteral("https://x.example"), version, 1);
        FUZZ_ASSERT(!target.fileName.contains(QLatin1Char('/')) && !target.fileName.contains(QLatin1String("..")));
        FUZZ_ASSERT(
            !ProgramUpdate::updateNotice(QStringLiteral("v1.82"), version, QStringLiteral("https://x.example"), reply)
                 .contains(QLatin1String("<script")));
    }
    const std::optional<ProgramUpdate::Version> a = ProgramUpdate::parseVersion(version);
    const std::optional<ProgramUpdate::Version> b = ProgramUpdate::parseVersion(spoken);
    if (a && b) {
        const auto sign = [](int value) { return (value > 0) - (value < 0); };
        FUZZ_ASSERT(sign(ProgramUpdate::compareVersions(*a, *b)) == -sign(ProgramUpdate::compareVersions(*b, *a)));
    }

    // Nothing in the text adds a key or ends the address.
    Speech::Request request;
    request.voiceUrl = QStringLiteral("https://tts.example/text2audio");
    request.token = QStringLiteral("t");
    request.text = spoken;
    const QByteArray address = Speech::requestAddress(request);
    FUZZ_ASSERT(address.count('&') == 8 && !address.contains('#') && !address.contains(' '));
    return 0;
}
