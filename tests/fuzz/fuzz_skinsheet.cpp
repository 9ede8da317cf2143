// A custom skin sheet as any file may hold it, read as the program reads sheets: the colour
// comment that gives the panel colour, and the pictures it names, found as Qt's own parser finds
// them. What is handed to Qt names no picture that was refused, whatever escapes, quotes or
// sheets inside texts the sheet uses.
#include "tests/fuzz/fuzzinput.h"

#include "app/sheetpictures.h"
#include "features/core/skins.h"

namespace
{
// Turns down about half of the pictures, by their path.
QString refusal(const QString &path)
{
    return qHash(path) % 2 ? QStringLiteral("refused") : QString();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    initFuzzing();
    silenceLog();
    initSkinLists();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in(data, size);
    const bool base = in.byte() & 1;
    QByteArray bytes = in.restBytes();
    // As the program reads a sheet: Latin-1, up to the first NUL.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    const QString sheet = QString::fromLatin1(bytes);

    const QString name = base ? QStringLiteral("white") : QStringLiteral("custom");
    const QString colour = panelColorFromSheet(name, sheet, QStringLiteral("#FFFFFF"));
    if (base)
        FUZZ_ASSERT(colour == QStringLiteral("#FFFFFF"));
    FUZZ_ASSERT(colour == QStringLiteral("#FFFFFF") || colour.size() < sheet.size());

    const CheckedSheet checked = checkSheetPictures(sheet, refusal);
    for (const QString &path : sheetPicturePaths(checked.sheet))
        FUZZ_ASSERT(refusal(path).isEmpty());
    FUZZ_ASSERT(!namesSheetFile(checked.sheet));
    if (checked.refused.isEmpty())
        FUZZ_ASSERT(checked.sheet == sheet);
    // Checked once, nothing is left to refuse.
    FUZZ_ASSERT(checkSheetPictures(checked.sheet, refusal).refused.isEmpty());
    return 0;
}
