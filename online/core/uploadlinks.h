#pragma once

#include <QtCore/QString>

// The ranking page that a result upload's reply links to, and the markup of that link in the
// title notice. Every text that comes from outside the program (titles, group numbers,
// periods, the service's message) is encoded or escaped, so that it neither breaks the link
// nor adds markup of its own.
struct RankingInputs {
    int segmentNumber = 1;
    QString textTitle;
    QString cloudGroupNumber;
    QString competitionPeriod;
    QString webBase; // the service's base address
    QString signedQuery; // the signed common fields, already a form body
};

// By segment: the group competitions (999, 100004), the cup (99999), the tournament
// (100000), listen-and-type (100001) and the key-god cup (100003) have their own pages;
// every other text (also 9999, 100002 and the master competition 100005) the text's ranking.
QString rankingAddress(const RankingInputs &in);

// "<a href='address'>查看排行</a> ", the link opening the address (noticeLink).
QString rankingLink(const QString &address);

// A text of the service or of the user inside a title notice: shown as it is, never as markup.
QString plainInNotice(const QString &text);
