#pragma once

#include "online/core/apiresult.h"
#include "online/core/onlinestate.h"

#include <QtCore/QDate>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>

// The typing figures that the base information carries for a logged-in user.
struct RecordFigures {
    int dailyRecord = 0; // myApp::TempJilu
    int totalRecord = 0; // myApp::Jilu
    int totalKeystrokes = 0; // myApp::Totaljs
    double totalTime = 0; // myApp::Totalti
    int totalWordNum = 0; // myApp::Totalco

    static RecordFigures fromStore();
    void toStore() const;
};

namespace BaseInfo
{

// Applies one successful reply object to the state and the figures. A member that is missing
// or of another type keeps the value it had, so a short reply cannot zero today's count; a
// cloud group is kept only when its "group_number" is a text holding a decimal number above
// 1000. tokenRefused is set when the reply carries an "isLogin" other than 1.
void apply(const QJsonObject &reply, OnlineState &state, RecordFigures &figures);

// The win rate of the standing line: "0.00%" without challenges, else the share of successes
// in percent with two decimals.
QString winRate(int successes, int failures);
// The standing line of a refresh (markup: the service's title is escaped).
QString standingLine(const OnlineState &state);
// The activity notice: the service's tips (escaped), then the link to the activity page,
// signed for a logged-in user.
QString activityNotice(const OnlineState &state, const QString &webBase, const QString &signedQuery);
// "您有 N条未读消息" with its link to the site (signed).
QString unreadNotice(const OnlineState &state, const QString &webBase, const QString &signedQuery);

// The day bookkeeping for a user whom the service does not know, by the local calendar:
// record days from the first record day (a day that does not parse counts as today), then the
// day rules of the account record. Returns the record days.
int keepLocalDays(const QDate &today);

} // namespace BaseInfo
