/*
 * Keeps two collections of characters, those typed wrong and those typed slowly, and counts the
 * wrong characters of a page and of a whole text. Each collection is a global string, loaded from
 * a file in the working folder and saved back. The check methods receive the growing entry, append
 * or remove characters in the collection passed to them, and reduce it to one copy of each
 * character. The counting functions keep no state.
 */
#include "mainwindow/core/collections.h"

#include "app/core/textfile.h"

#include <QtCore/QFile>
#include <QtCore/QSet>

QString wrongCharCollection;
QString slowCharCollection;

namespace
{

// What the files held when they were read, so an emptied collection is still written.
QString wrongCollectionAtStart;
QString slowCollectionAtStart;

// The character that covers position i: both halves of a surrogate pair, so a collection
// never holds half a character.
QString characterAt(const QString &text, int i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return text.mid(i, 2);
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        return text.mid(i - 1, 2);
    return QString(text.at(i));
}

// Removes every occurrence of each character of chars from collection.
void removeCharacters(QString *collection, const QString &chars)
{
    for (int i = 0; i < chars.size(); ++i) {
        const QString c = characterAt(chars, i);
        if (c.size() == 2)
            ++i;
        collection->remove(c);
    }
}

// The collections sit in the working folder; a link planted in their place must not make the
// program read or overwrite a file elsewhere.
const QString collectionFolder = QStringLiteral(".");

QString loadCollection(const QString &fileName)
{
    return readContainedTextFile(QStringLiteral("Collection"), collectionFolder, fileName);
}

bool saveCollection(const QString &fileName, const QString &text, const QString &atStart)
{
    // Nothing was there and nothing has been collected: no empty file is created, and this counts
    // as success.
    if (text.isEmpty() && atStart.isEmpty())
        return true;
    const QString path = containedPath(collectionFolder, fileName);
    if (path.isEmpty()) {
        logRefusedFile(QStringLiteral("Collection"), fileName, QStringLiteral("outside its folder, not written"));
        return false;
    }
    return writeTextFileUtf8(path, text);
}

} // namespace

QString wrongCollectionFileName()
{
    return QStringLiteral("错字收集.txt");
}

QString slowCollectionFileName()
{
    return QStringLiteral("慢字收集.txt");
}

QString wrongCollectionTitle()
{
    return QStringLiteral("错字收集");
}

QString slowCollectionTitle()
{
    return QStringLiteral("慢字收集");
}

// "abca" becomes "abc": characters keep the order of their first appearance, so one collected
// again stays at its old place.
QString firstOccurrences(const QString &text)
{
    QString result;
    QSet<QString> seen;
    for (int i = 0; i < text.size(); ++i) {
        const QString c = characterAt(text, i);
        if (c.size() == 2)
            ++i;
        if (!seen.contains(c)) {
            seen.insert(c);
            result += c;
        }
    }
    return result;
}

void loadWrongCharCollection()
{
    wrongCharCollection = loadCollection(wrongCollectionFileName());
    wrongCollectionAtStart = wrongCharCollection;
}

void loadSlowCharCollection()
{
    slowCharCollection = loadCollection(slowCollectionFileName());
    slowCollectionAtStart = slowCharCollection;
}

bool saveCharCollections()
{
    bool ok = saveCollection(wrongCollectionFileName(), wrongCharCollection, wrongCollectionAtStart);
    // The save stands left of &&, so the slow collection is written even when saving the wrong one
    // failed.
    ok = saveCollection(slowCollectionFileName(), slowCharCollection, slowCollectionAtStart) && ok;
    return ok;
}

void WrongCharCheck::check(const QString &page, const QString &entry, const QString &title, QString *collection)
{
    const int length = entry.size();
    if (length <= 0)
        return;
    // Only an entry that has grown is scanned, and then from its start, so a wrong character still
    // standing is collected anew each time. After a deletion m_scanLength shrinks too, and
    // retyping to the old length scans again.
    if (length > m_scanLength) {
        const bool practising = title == wrongCollectionTitle();
        const int common = qMin(length, page.size());
        for (int i = 0; i < common; ++i) {
            // With a surrogate pair each differing half appends the whole character; the reduction
            // after the loop removes the repeat.
            if (entry.at(i) != page.at(i))
                collection->append(characterAt(page, i));
            else if (practising)
                removeCharacters(collection, characterAt(page, i));
        }
        *collection = firstOccurrences(*collection);
    }
    m_scanLength = length;
}

void SlowCharCheck::startText()
{
    m_scanLength = 0;
    m_hasTime = false;
    m_lastMs = 0;
}

void SlowCharCheck::check(const QString &page, const QString &entry, const QString &lastInput, const QString &title,
    int limitPerMinute, qint64 nowMs, QString *collection)
{
    const int length = entry.size();
    if (length <= 0)
        return;
    if (length > m_scanLength) {
        // The first input after startText has no earlier time, so ms is 0 and it is never
        // collected. Later the interval runs from the last growth, as deletions leave m_lastMs
        // alone.
        const qint64 ms = m_hasTime ? nowMs - m_lastMs : 0;
        const double minutes = ms / 1000.0 / 60.0;
        // Two more characters after 3000 ms are 2 in 0.05 minutes, a speed of 40 per minute; with
        // a limit of 40 this still counts as slow.
        const double speed = minutes > 0 ? (length - m_scanLength) / minutes : 0.0;
        m_lastMs = nowMs;
        m_hasTime = true;

        // The reference characters of the new input: the last k of the typed range.
        const int k = lastInput.size();
        QString reference;
        if (k == 1) {
            if (length - 1 < page.size())
                reference = characterAt(page, length - 1);
        } else {
            reference = page.left(length).right(k);
        }
        if (ms != 0 && speed <= limitPerMinute)
            collection->append(reference);
        else if (title == slowCollectionTitle())
            removeCharacters(collection, reference);
        *collection = firstOccurrences(*collection);
    }
    m_scanLength = length;
}

PageWrong countPageWrong(
    const QString &page, const QString &entry, int textLength, int pageSize, int lookBack, int turnedPagesWrongCount)
{
    const int back = textLength > pageSize ? lookBack : 0;
    // With a page size of 100, a look-back of 10 and a text of 300, the first 90 characters are
    // compared. The 64-bit subtraction cannot overflow, and a look-back larger than the page gives
    // 0.
    const QString p = page.left(int(qBound<qint64>(0, qint64(pageSize) - back, INT_MAX)));
    PageWrong result;
    const int common = qMin(entry.size(), p.size());
    for (int i = 0; i < common; ++i) {
        if (p.at(i) != entry.at(i))
            result.pageWrongChars += p.at(i);
    }
    result.pageWrongCount = result.pageWrongChars.size();
    result.wrongCount = result.pageWrongCount + turnedPagesWrongCount;
    return result;
}

WrongCharacters countWrongCharacters(
    const QString &currentText, const QString &typedText, bool timed, qint64 elapsedMs, int limitSeconds)
{
    QString reference = currentText;
    // Whole seconds of the typing time; at the time limit only the typed part is compared.
    const qint64 seconds = static_cast<qint64>(elapsedMs / 1000.0);
    // Text "abcd" with "abx" typed gives expected "cd", typed "x" and a count of 2. Once the limit
    // is reached the reference is cut to "abc", so the count is 1. Fractions of a second are
    // dropped: 59999 ms is still 59.
    if (timed && seconds >= limitSeconds)
        reference = reference.left(typedText.size());
    WrongCharacters result;
    for (int i = 0; i < reference.size(); ++i) {
        if (i >= typedText.size()) {
            // A character of the text that was never typed is not typed right.
            result.expected += reference.at(i);
            continue;
        }
        if (reference.at(i) != typedText.at(i)) {
            result.expected += reference.at(i);
            result.typed += typedText.at(i);
        }
    }
    result.count = result.expected.size();
    return result;
}
