// A code table as a file holds it, and a text typed with it: the code hint, the phrase tags
// and their colours, the theoretical code length, and the readings of the code-table lookup
// and the character-split lookup.
#include "tests/fuzz/fuzzinput.h"

#include "app/core/characters.h"
#include "mainwindow/core/codetable.h"
#include "practice/core/bmcxsearch.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const uint8_t typed = in.byte();
    const bool first = in.byte() & 1;
    const QString table = in.text();
    const QString text = in.rest();

    CodeTable codes;
    codes.parse(table);
    const QString page = text;
    const QString entry = page.left(typed);
    codes.hintFor(page, entry, QStringLiteral("#FF3030"));

    PhraseTagging tagging = codes.tagPhrases(text, page);
    FUZZ_ASSERT(tagging.phraseTags.size() == tagging.tagToPhrase.size());
    PhraseColourOptions options;
    options.colourOne = QStringLiteral("#111111");
    options.colourTwo = QStringLiteral("#222222");
    options.codeHint = true;
    options.hintColour = QStringLiteral("#333333");
    QString extraHint;
    colourPhrases(
        QStringLiteral("<span style='white-space:pre-wrap;'>") + page.mid(entry.size()) + QStringLiteral("</span>"),
        first, &tagging, options, &extraHint);

    const QString length = codes.theoreticalCodeLength(text);
    if (!length.isEmpty()) {
        bool ok = false;
        FUZZ_ASSERT(length.toDouble(&ok) >= 0 && ok);
    }

    // The lookup keeps what no entry matched: without entries the text comes back as it is.
    const QVector<CodeTableEntry> entries = readTabEntries(table);
    const CodeSearchResult search = searchCodes(text, entries);
    FUZZ_ASSERT(search.codes.isEmpty() == text.isEmpty());
    FUZZ_ASSERT(search.textAndCodes.size() >= text.size());
    if (entries.isEmpty())
        FUZZ_ASSERT(search.codes == text && search.textAndCodes == text);
    const SplitCode split = findSplitCode(table, Characters::left(text, 1));
    FUZZ_ASSERT(split.verdict == SplitCode::Found || split.code.isEmpty());
    return 0;
}
