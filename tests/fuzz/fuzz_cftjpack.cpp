// A split-picture pack as a file holds it, damaged any way: the look-up of a character's
// picture reads nothing outside the pack's bytes, and what it gives stays within the cap.
#include "tests/fuzz/fuzzinput.h"

#include "practice/core/cftjpack.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the path; the rest is the pack.
    static const char *const paths[] = { "86cf/工.gif", "98cf/王.jpg", "86cf/a.gif", "a", "86cf/../86cf/工.gif" };
    const QString path = QString::fromUtf8(paths[data[0] % 5]);
    const QByteArray pack(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const qint64 cap = 64 * 1024;
    const QByteArray picture = SplitPicturePack::readFile(pack, path, cap);
    FUZZ_ASSERT(picture.size() <= cap);
    FUZZ_ASSERT(picture.isEmpty() || SplitPicturePack::fileIsSound(pack, path, cap));
    return 0;
}
