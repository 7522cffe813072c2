#pragma once
// The chat databases of a profile's Chat folder that the chat monitor reads
// as it answers: the info triggers (SIList.mdb), the call-admin words
// (CAList.mdb) and the day each player was last welcomed (IC.mdb). A
// missing or unusable database reads as an empty list or no day.
#include "chat/ChatReplies.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace ChatLists {

// The triggers of SIList.mdb, in table order.
QList<ChatReplies::InfoTrigger> InfoTriggers(const QString& chatFolder);

// The words of CAList.mdb, in table order.
QStringList CallAdminWords(const QString& chatFolder);

// The day ("dd-mm-yyyy") the player of that name was last welcomed; empty
// when he never was.
QString LastWelcome(const QString& chatFolder, const QString& name);

// Keeps the day of a welcome: the player's earlier row gives way to one
// with this day.
void RecordWelcome(const QString& chatFolder, const QString& name, const QString& day);

} // namespace ChatLists
