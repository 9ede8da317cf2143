#pragma once

#include "mainwindow/core/typingmodes.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// Radical practice (字根练习): one radical picture at a time from "字根/" + scheme + "/" + set,
// answered by the first character of its file name. Wrong radicals go to the scheme's wrong
// collection (错字收集), the order and the position can be saved and resumed (上次进度).
//
// The settings it works on are the configuration store's (Zgver, Pra, Wro, Wro2, Sitem,
// Sitem2, Spra, Snum, Bm); each change of them is followed by `save`.
class RadicalPractice
{
public:
    // One source for every shuffle of the practice, seeded once.
    static RandomDraw seededDraw();

    explicit RadicalPractice(RandomDraw draw = seededDraw(), std::function<void()> save = {});

    // The folder of the schemes, relative to the program's folder (its working directory).
    static QString radicalFolder();
    static QString wrongCollectionSet(); // "错字收集"
    static QString savedProgressSet(); // "上次进度"

    // The scheme list (the folders of the radical folder) and the set list (the folders of
    // the scheme's folder, then 错字收集 and 上次进度; nothing when that folder is missing).
    void fillLists();
    const QStringList &schemes() const { return m_schemes; }
    const QStringList &sets() const { return m_sets; }
    // Where each list stands: the entry of Zgver, the entry of Pra, else the first (-1: none).
    int schemeIndex() const;
    int setIndex() const;

    // The set of Pra anew: its pictures (or the wrong collection, or the saved order),
    // shuffled, at its first item (or the saved one).
    void loadSet();
    // 乱序: the items shuffled, at the first; for 上次进度 the saved order at the saved item.
    void shuffle();
    // 下一个: the item at the position is shown, the position moves on (to 0 after the last).
    void next();

    enum class Attempt { None, Right, Wrong };
    // An answer typed into the answer field: a key's text or an input method's commit. A text
    // that is empty (a lone Shift, an update that commits nothing) is no answer.
    Attempt answer(const QString &typed);

    // 保存进度: the order (86 and 98 only), the set and the position of the next item.
    void saveProgress();
    void chooseSet(const QString &set);
    void chooseScheme(const QString &scheme);
    void setHintShown(bool shown);

    // What the window shows.
    const QStringList &items() const { return m_items; }
    int position() const { return m_position; }
    QString currentItem() const { return m_current; }
    QString expectedAnswer() const { return m_answer; }
    bool shuffleEnabled() const { return m_shuffleEnabled; }
    // The path of the picture of the item shown, inside the radical folder; empty when none
    // is shown or the names would leave the folder.
    QString picturePath() const;
    QString countLabel() const;
    QString positionLabel() const;
    QString progressLabel() const;
    // The hint (rich text, the key escaped), or empty while hints are off or no item is shown.
    QString hintText() const;

    // The entries of a wrong collection or saved order ("a.png|b.png|").
    static QStringList entries(const QString &stored);

private:
    QString currentSet() const;
    // The wrong collection or saved order of the current scheme; null for other schemes.
    QString *wrongCollection() const;
    QString *savedOrder() const;
    QString setFolder(const QString &set) const;
    void clearShown();
    int shownNumber() const; // 1 for the first item of the order

    RandomDraw m_draw;
    std::function<void()> m_save;
    QStringList m_schemes;
    QStringList m_sets;
    QStringList m_items;
    QString m_folder; // the pictures' folder, inside the radical folder
    int m_position = 0;
    bool m_shown = false; // an item is shown (the labels carry its figures)
    QString m_current;
    QString m_answer;
    bool m_shuffleEnabled = true;
};
