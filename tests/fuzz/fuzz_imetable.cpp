// An input-method table as a file holds it, and codes typed against it: every entry a lookup
// gives begins with the code, comes in the file's order, and none that does is left out.
#include "tests/fuzz/fuzzinput.h"

#include "practice/core/imetable.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString codes = in.text();
    const QString text = in.rest();

    ImeTable table;
    table.parse(text);
    FUZZ_ASSERT(table.size() <= text.count(QLatin1Char('\t')));
    // A few codes: the check below reads the whole table for each.
    for (const QString &code : codes.split(QLatin1Char(' ')).mid(0, 8)) {
        const QVector<int> found = table.lookup(code);
        int previous = -1;
        for (const int entry : found) {
            FUZZ_ASSERT(entry > previous && entry < table.size());
            FUZZ_ASSERT(table.code(entry).startsWith(code));
            FUZZ_ASSERT(table.hint(entry, code.size()) == table.code(entry).mid(code.size()));
            FUZZ_ASSERT(!table.word(entry).contains(QLatin1Char('\t')));
            previous = entry;
        }
        int matching = 0;
        for (int entry = 0; entry < table.size(); ++entry)
            matching += !code.isEmpty() && table.code(entry).startsWith(code);
        FUZZ_ASSERT(matching == found.size());
    }
    return 0;
}
