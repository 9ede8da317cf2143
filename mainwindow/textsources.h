#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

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
// Base names of the ".txt" files of the article folder, in name order.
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
// Any file; the title is the part of the path between the last "/" and the last ".".
LoadedText loadTextFile(const QString &path);
QString titleFromPath(const QString &path);

// 去除空格: every kind of white space, line breaks included, disappears.
QString withoutWhiteSpace(const QString &text);
