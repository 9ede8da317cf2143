/*
 * Supplies texts from three local sources: a character list in the program's resources, the
 * article folder, and a file at a given path. articleEntries() lists the folder, and the file name
 * of an entry goes to loadArticleFile(), which reads it through readContainedTextFile().
 * loadTextFile() uses readTextFile() instead and takes its title from the path. Both loaders
 * report success in LoadedText::ok.
 */
#include "mainwindow/core/textsources.h"

#include "app/core/textfile.h"
#include "resources/resources.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

QString commonCharacters()
{
    // The lambda runs once, on the first call, and its result serves every later one. If the
    // resource cannot be opened, the list is empty for the rest of the run.
    static const QString list = [] {
        // Comes before the open because a ":/" path resolves only after its resource data has been
        // registered.
        XsResources::init();
        QFile file(QStringLiteral(":/image/common1500.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        // Trimming matters to builtinListText(), which cuts by position: white space at the start
        // would shift all its slices.
        return QString::fromUtf8(file.readAll()).trimmed();
    }();
    return list;
}

QString builtinListTitle(BuiltinList list)
{
    switch (list) {
    case BuiltinList::First500:
        return QStringLiteral("常用单字前五百");
    case BuiltinList::Middle500:
        return QStringLiteral("常用单字中五百");
    case BuiltinList::Last500:
        return QStringLiteral("常用单字后五百");
    case BuiltinList::First1500:
        break;
    }
    return QStringLiteral("常用单字前1500");
}

// The slices are positions 0 to 499, 500 to 999 and 1000 to 1499. mid() shortens or empties a
// slice when the list is too short, so a list that failed to load gives empty texts.
QString builtinListText(BuiltinList list)
{
    const QString all = commonCharacters();
    switch (list) {
    case BuiltinList::First500:
        return all.mid(0, 500);
    case BuiltinList::Middle500:
        return all.mid(500, 500);
    case BuiltinList::Last500:
        return all.mid(1000, 500);
    case BuiltinList::First1500:
        break;
    }
    return all;
}

QString articleFolder()
{
    return QStringLiteral("文章");
}

namespace
{

// The name an article file is listed under: the file name less its last ".txt" in any case,
// which the listing's filter matched.
QString articleNameOf(const QString &fileName)
{
    const QLatin1String ending(".txt");
    return fileName.endsWith(ending, Qt::CaseInsensitive) ? fileName.left(fileName.size() - ending.size()) : fileName;
}

} // namespace

QVector<ArticleEntry> articleEntries(const QString &folder)
{
    const QDir dir(folder);
    // QDir matches name filters without regard to case by default, so "A.TXT" is listed too. A
    // folder that does not exist gives an empty list.
    const QStringList files = dir.entryList({ QStringLiteral("*.txt") }, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QVector<ArticleEntry> entries;
    entries.reserve(files.size());
    for (const QString &file : files)
        entries.append({ articleNameOf(file), file });
    return entries;
}

QStringList articleNames(const QString &folder)
{
    QStringList names;
    for (const ArticleEntry &entry : articleEntries(folder))
        names << entry.name;
    return names;
}

QString articlePath(const QString &name)
{
    return articleFolder() + QLatin1Char('/') + name + QStringLiteral(".txt");
}

// Takes the listed name without its ending, whereas loadArticleFile() takes the file name. The
// ending is always added in lower case, so for a file "A.TXT" on a case-sensitive file system use
// the entry's fileName.
LoadedText loadArticle(const QString &name)
{
    LoadedText loaded = loadArticleFile(name + QStringLiteral(".txt"));
    loaded.title = name;
    return loaded;
}

LoadedText loadArticleFile(const QString &fileName)
{
    LoadedText loaded;
    bool ok = false;
    // The name comes from the listing of the folder (a menu entry): it must stay inside it.
    loaded.content = readContainedTextFile(QStringLiteral("Article"), articleFolder(), fileName, &ok);
    // Articles are read as text: Windows line ends become plain line feeds.
    loaded.content.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The title is set even when reading failed, so a filled title is no sign of success; test ok.
    loaded.ok = ok;
    loaded.title = articleNameOf(fileName);
    return loaded;
}

// "a/x.tar.txt" gives "x.tar". In "a/b.c/d" the last dot is at 3 and the last slash at 5, so the
// title is "d". With neither character both positions are -1 and the whole path is returned.
QString titleFromPath(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot in a folder name is no extension of the file.
    if (dot <= slash)
        return path.mid(slash + 1);
    return path.mid(slash + 1, dot - slash - 1);
}

LoadedText loadTextFile(const QString &path)
{
    LoadedText loaded;
    bool ok = false;
    loaded.content = readTextFile(path, &ok);
    loaded.ok = ok;
    // Unlike loadArticleFile(), a failed read leaves both title and content empty.
    if (ok)
        loaded.title = titleFromPath(path);
    else
        loaded.content.clear();
    return loaded;
}

// simplified() reduces every run of white space to one blank and trims the ends, so removing
// blanks finishes the job.
QString withoutWhiteSpace(const QString &text)
{
    QString result = text.simplified();
    result.remove(QLatin1Char(' '));
    return result;
}
