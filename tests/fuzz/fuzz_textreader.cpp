// The text reader's decoding of file bytes, and the file names made from what it reads.
#include "tests/fuzz/fuzzinput.h"

#include "mainwindow/core/textsources.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // All the bytes go to the decoder as they come, NUL bytes included, since a book file may hold
    // anything.
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString text = decodeText(bytes);

    const QString name = safeFileName(text);
    // Only an empty text may give an empty name. A text made up of nothing but slashes and dots
    // must still give one.
    FUZZ_ASSERT(text.isEmpty() || !name.isEmpty());
    FUZZ_ASSERT(name.size() <= 80);
    FUZZ_ASSERT(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    FUZZ_ASSERT(!name.contains(QLatin1String("..")));
    FUZZ_ASSERT(!name.startsWith(QLatin1Char('.')) && !name.endsWith(QLatin1Char('.')));
    for (const QChar c : name)
        FUZZ_ASSERT(c.unicode() >= 0x20 && c.unicode() != 0x7F);
    // Cleaning a clean name must change nothing, or one text could lead to two different files.
    FUZZ_ASSERT(safeFileName(name) == name);

    const QString title = titleFromPath(text);
    FUZZ_ASSERT(!title.contains(QLatin1Char('/')));
    const QString compact = withoutWhiteSpace(text);
    for (const QChar c : compact)
        FUZZ_ASSERT(!c.isSpace());
    return 0;
}
