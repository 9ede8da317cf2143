// The verifier of result lines found on the clipboard.
#include "tests/fuzz/fuzzinput.h"

#include "mainwindow/core/resultline.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const QString secret = in.text();
    const QString clipboard = in.rest();
    const ResultLine::Verdict verdict = ResultLine::verify(clipboard, secret);
    FUZZ_ASSERT(!ResultLine::verdictText(verdict).isEmpty());
    // A line that is not even one of ours under one secret is not one under another.
    if (verdict == ResultLine::Verdict::NotOurs)
        FUZZ_ASSERT(ResultLine::verify(clipboard, secret + QLatin1Char('x')) == ResultLine::Verdict::NotOurs);
    return 0;
}
