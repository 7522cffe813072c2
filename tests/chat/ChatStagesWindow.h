#pragma once
// A connected chat monitor window for the stages after the chat line: what
// the server was told, with every time replaced by "t", and the profile's
// trigger lists and welcome records.
#include "ChatMonitorWindow.h"
#include "Cod4xStatus.h"
#include "core/Games.h"
#include "server/connection/model/ServerConnection.h"

#include <QRegularExpression>

#include <utility>

// A row of the stock "status" table: the GUID ends in the slot, the name
// stands as the server prints it (bytes as typed, colour codes kept),
// padded to 15 characters.
inline QByteArray StatusRow(int slot, const QByteArray& name) {
    QByteArray padded = name;
    if (padded.size() < 15) padded += QByteArray(15 - padded.size(), ' ');
    const QByteArray n = QByteArray::number(slot);
    return n.rightJustified(3) + "     0   48 aaaabbbbccccddddeeeeffff" + n.rightJustified(8, '0') + ' ' +
           padded + "     0 10.1.1." + n + ":28960 " + n.rightJustified(6) + " 25000\n";
}

// Every "HH:mm:ss" of a text as "t".
inline QString Untimed(QString text) {
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    return text.replace(time, QStringLiteral("t"));
}

struct ChatStagesWindow : ChatMonitorWindow {
    explicit ChatStagesWindow(const QString& gameCode = QStringLiteral("cod4"))
        : ChatMonitorWindow(gameCode) {
        Database::CreateFromTemplate("Chat/IC.mdb", chatDatabase("IC.mdb"));
        connectSockets();
        server.clearReceived();
    }

    // The server answers "status" with these players (slot, name as
    // printed), in its game's stock table.
    void showPlayers(const QList<std::pair<int, QByteArray>>& players) {
        QList<QByteArray> rows;
        for (const auto& [slot, name] : players)
            rows << StatusRow(slot, name);
        server.setStatusRows(
            QByteArray("map: mp_backlot\nnum score ping guid name lastmsg address qport rate\n") +
                Games::ByCode(window->Connection()->Game()).statusSeparator + '\n',
            rows);
    }

    // The same in the layout of CoD4X with sv_legacymode 1, which prints no
    // more of a name than its first 15 bytes.
    void showLegacyPlayers(const QList<std::pair<int, QByteArray>>& players) {
        QList<QByteArray> rows;
        for (const auto& [slot, name] : players) {
            const QByteArray n = QByteArray::number(slot);
            const QByteArray guid = "aaaabbbbccccddddeeeeffff" + n.rightJustified(8, '0');
            const QByteArray address = "10.1.1." + n + ":28960";
            rows << Cod4xStatus::legacyRow({.slot = slot,
                                            .score = 0,
                                            .ping = "48",
                                            .playerId = guid.constData(),
                                            .steamId = "",
                                            .name = name.constData(),
                                            .lastMsg = 0,
                                            .address = address.constData(),
                                            .qport = slot,
                                            .rate = 25000});
        }
        server.setStatusRows(Cod4xStatus::legacyHead(), rows);
    }
    // The server answers "pb_sv_plist" with these players (status slot,
    // whole name as set): PunkBuster numbers them from 1, at the addresses
    // the status shows.
    void showPunkBusterList(const QList<std::pair<int, QByteArray>>& players) {
        QByteArray reply =
            "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] "
            "[Recent SS] [O/S] [Name]\n";
        for (const auto& [slot, name] : players) {
            const QByteArray n = QByteArray::number(slot);
            reply += "PunkBuster Server: " + QByteArray::number(slot + 1).leftJustified(3) +
                     "aaaabbbbccccddddeeeeffff" + n.rightJustified(8, '0') + "(-) 10.1.1." + n +
                     ":28960 OK   1 5.0 0 (W) \"" + name + "\"\n";
        }
        reply +=
            "PunkBuster Server: End of Player List (" + QByteArray::number(players.size()) + " Players)\n";
        server.on("pb_sv_plist", reply);
    }

    QString chatDatabase(const QString& name) const { return window->ProfileFolder() + "/Chat/" + name; }
    void addRow(const QString& database, const QString& sql, const QVariantList& values) const {
        Database::Connection db(chatDatabase(database));
        QVERIFY2(db.exec(sql, values), qPrintable(db.lastError()));
    }

    // The say commands the server got by now, times as "t".
    QStringList says() const {
        QStringList out;
        for (const auto& r : server.received())
            if (r.rcon && r.command.toLower().startsWith("say "))
                out << Untimed(QString::fromLatin1(r.command));
        return out;
    }
    // Waits until the server has n say commands, then a little for any
    // further one that should not come.
    QStringList saysAfter(qsizetype n) const {
        // Fewer than n shows in the comparison that follows.
        const bool arrived = QTest::qWaitFor([&] { return says().size() >= n; }, 5000);
        Q_UNUSED(arrived);
        QTest::qWait(100);
        return says();
    }
    QStringList untimedPage() const {
        QStringList lines = pageLines();
        for (QString& l : lines)
            l = Untimed(l);
        return lines;
    }
    // The IngameChatLog rows but chat rows: type and name.
    QList<QStringList> noticeRows() const {
        QList<QStringList> out;
        for (const QStringList& r : chatRows()) {
            if (r.value(0) == "Chat") continue;
            out.append({r.value(0), r.value(3)});
        }
        return out;
    }
    // IC.mdb's rows: Player, PlayerAsID, ShowDate.
    QList<QStringList> welcomeRows() const {
        QList<QStringList> out;
        const auto rows = Database::Select(chatDatabase("IC.mdb"),
                                           "SELECT Player, PlayerAsID, ShowDate FROM Welcome ORDER BY rowid");
        if (!rows) return out;
        for (const QSqlRecord& r : *rows)
            out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
        return out;
    }
};
