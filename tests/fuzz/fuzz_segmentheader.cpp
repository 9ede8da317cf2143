// A text pasted from a chat window: its segment header, the preparation for typing and the
// pick of the two marker characters that stand in for "&" and "<".
#include "tests/fuzz/fuzzinput.h"

#include "mainwindow/core/textprep.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t options = in.byte();
    const QString drawn = in.text(); // the random source's values, four bytes each
    const QString text = in.rest();

    const SegmentHeader header = parseSegmentHeader(text);
    if (header.ok) {
        FUZZ_ASSERT(!header.content.isEmpty());
        FUZZ_ASSERT(!header.content.contains(QLatin1Char('\n')) && !header.title.contains(QLatin1Char('\n')));
        FUZZ_ASSERT(header.number >= 0);
    }
    const QString prepared
        = prepareTypingText(header.ok ? header.content : text, options & 1, options & 2, (options >> 2) & 7);
    FUZZ_ASSERT(!prepared.contains(QLatin1Char('\r')));

    // Any value the source gives, negative ones included.
    const QByteArray draws = drawn.toUtf8();
    int at = 0;
    const auto draw = [&draws, &at]() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | uint8_t(draws.isEmpty() ? 0 : draws.at(at++ % draws.size()));
        return int32_t(value);
    };
    const MarkerCharacters markers = pickMarkerCharacters(prepared, draw);
    FUZZ_ASSERT(markers.ampersand.size() == 1 && markers.lessThan.size() == 1);
    FUZZ_ASSERT(markers.tries >= 1 && markers.tries <= 1000);
    if (markers.tries < 1000)
        FUZZ_ASSERT(!prepared.contains(markers.ampersand) && !prepared.contains(markers.lessThan));
    return 0;
}
