// The file of unconfirmed record increments, as a hand, another program or a broken disk may
// leave it: whatever it holds reads as sound counts, and what is written back reads the same.
#include "tests/fuzz/fuzzinput.h"

#include "online/core/uploadledger.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QHash<QString, RecordIncrements> accounts = UploadLedger::parse(bytes);
    for (const RecordIncrements &r : accounts) {
        FUZZ_ASSERT(r.dailyChars >= 0 && r.keystrokes >= 0 && r.wordNum >= 0);
        FUZZ_ASSERT(std::isfinite(r.seconds) && r.seconds >= 0);
        const RecordIncrements sum = UploadLedger::plus(r, r);
        FUZZ_ASSERT(sum.dailyChars >= r.dailyChars && sum.keystrokes >= r.keystrokes && sum.wordNum >= r.wordNum);
        FUZZ_ASSERT(UploadLedger::isEmpty(UploadLedger::minus(r, r)));
    }
    // Written and read again, the accounts stay as they are. (Compared after one round: a key
    // that is no clean text, a lone surrogate, is written as another text.)
    const QHash<QString, RecordIncrements> once = UploadLedger::parse(UploadLedger::serialise(accounts));
    const QHash<QString, RecordIncrements> twice = UploadLedger::parse(UploadLedger::serialise(once));
    FUZZ_ASSERT(twice.size() == once.size());
    for (auto it = once.cbegin(); it != once.cend(); ++it) {
        FUZZ_ASSERT(twice.contains(it.key()));
        const RecordIncrements &back = twice.value(it.key());
        FUZZ_ASSERT(back.dailyChars == it->dailyChars && back.keystrokes == it->keystrokes
            && back.wordNum == it->wordNum && back.seconds == it->seconds);
    }
    return 0;
}
