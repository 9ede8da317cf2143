#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVector>

// Local sources of texts: the built-in lists of common characters, the article folder and
// any text file the user picks. Every file goes through the one text reader, so articles
// saved on Windows (GB18030/GBK) read as well as UTF-8 ones.

enum class BuiltinList {
    First500, // 常用单字前五百
    Middle500, // 常用单字中五百
    Last500, // 常用单字后五百
    First1500, // 常用单字前1500
};

// The 1500 most common characters, in descending order of use.
QString commonCharacters();
QString builtinListTitle(BuiltinList list);
QString builtinListText(BuiltinList list);

// Folder of the articles, relative to the working directory.
QString articleFolder();
// One article of the folder: the name it is listed and typed under, and its file's name.
struct ArticleEntry {
    QString name;
    QString fileName;
};
// The ".txt" files of the article folder (the ending in any case), sorted by name ignoring
// case as the folder lists them; each name is the file's name without its last ".txt" only,
// so "A.TXT" is "A" and "x.txt.txt" is "x.txt".
QVector<ArticleEntry> articleEntries(const QString &folder = articleFolder());
// Their names, in the same order.
QStringList articleNames(const QString &folder = articleFolder());
QString articlePath(const QString &name);

// A text read from a file, with the title it is typed under.
struct LoadedText {
    bool ok = false;
    QString title;
    QString content;
};

// "文章/" + name + ".txt", titled by the name.
LoadedText loadArticle(const QString &name);
// The article file of that name in the article folder, titled by its listed name.
LoadedText loadArticleFile(const QString &fileName);
// Any file; the title is the part of the path between the last "/" and the last ".".
LoadedText loadTextFile(const QString &path);
QString titleFromPath(const QString &path);

// 去除空格: every kind of white space, line breaks included, disappears.
QString withoutWhiteSpace(const QString &text);
