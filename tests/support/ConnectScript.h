#pragma once
// A fake server's answers to the connect's questions, as the games print
// them, and what the tests read back: the rcon commands it took.
#include "FakeGameServer.h"

#include <QByteArray>
#include <QList>

// A variable's answer: "name" is:"value^7" default:"value^7".
inline QByteArray VariableAnswer(const char* name, const char* value) {
    return QByteArray("\"") + name + "\" is:\"" + value + "^7\" default:\"" + value + "^7\"\n";
}

// The connect's queries answered as the game does; without a game name the
// game question is left to the test.
inline void AnswerConnect(FakeGameServer& s, const char* gamename = "Call of Duty 4",
                          const char* password = "", const char* pb = "1") {
    if (gamename) s.on("gamename", VariableAnswer("gamename", gamename));
    s.on("g_password", VariableAnswer("g_password", password));
    s.on("sv_punkbuster", VariableAnswer("sv_punkbuster", pb));
    s.on("PB_SV_AutoSs", "PunkBuster Server: AutoSs = 1\n");
}

// The rcon commands the server received, dropped ones too, in order.
inline QList<QByteArray> RconCommands(const FakeGameServer& s) {
    QList<QByteArray> out;
    for (const auto& r : s.received())
        if (r.rcon) out << r.command;
    return out;
}
