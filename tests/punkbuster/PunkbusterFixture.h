#pragma once
// What the PunkBuster dialog tests share: the datagrams the fake server
// received, the datagram a command makes, PunkBuster's lines, and running a
// dialog that the program opens modal.
#include "FakeGameServer.h"
#include "ServerWindowFixture.h"
#include "platform/Database.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/frmMainSub.h"
#include "server/players/PlayerlistPage.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>

#include <functional>

namespace PunkbusterTest {

// The Punkbuster history rows of a Logging.mdb, in the order written: ID,
// GUID, Player, Address, Minutes, Type, PvtReason and Reason.
inline QList<QStringList> PunkBusterRows(const QString& file) {
    QList<QStringList> out;
    const auto rows = Database::Select(
        file,
        "SELECT ID, GUID, Player, Address, Minutes, Type, PvtReason, Reason FROM Punkbuster ORDER BY DBID");
    if (!rows) return out;
    for (const QSqlRecord& r : *rows) {
        QStringList cells;
        for (int i = 0; i < r.count(); ++i)
            cells << r.value(i).toString();
        out << cells;
    }
    return out;
}

// The rcon datagram of a command with the fixture's password.
inline QByteArray Datagram(const QByteArray& command) {
    return QByteArray("\xFF\xFF\xFF\xFFrcon secret ") + command;
}

inline QList<QByteArray> Datagrams(const FakeGameServer& server) {
    QList<QByteArray> out;
    for (const auto& r : server.received())
        out << r.bytes;
    return out;
}

inline QList<QByteArray> Datagrams(const QList<QByteArray>& commands) {
    QList<QByteArray> out;
    for (const QByteArray& c : commands)
        out << Datagram(c);
    return out;
}

// When the server received the first datagram of this command (-1: never).
inline qint64 ArrivalOf(const FakeGameServer& server, const QByteArray& command) {
    for (const auto& r : server.received())
        if (r.command == command) return r.atMs;
    return -1;
}

// PunkBuster's reply: each line with its prefix, LF ended.
inline QByteArray PbReply(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines)
        out += "PunkBuster Server: " + l.toLatin1() + '\n';
    return out;
}

// pb_sv_plist's answer: Bob in slot 3, A&B in slot 5.
inline const QByteArray kPunkBusterPlayerList =
    "PunkBuster Server: Player List: [Slot #] [GUID] [Address] [Status] [Power] [Auth Rate] [Recent SS] "
    "[O/S] [Name]\n"
    "PunkBuster Server: 3  aaaabbbbccccddddeeeeffff00003333(-) 10.1.1.3:28960 OK   20 5.0 0 (W) \"Bob\"\n"
    "PunkBuster Server: 5  aaaabbbbccccddddeeeeffff00005555(-) 10.1.1.5:28960 OK   1 5.0 0 (W) \"A&B\"\n"
    "PunkBuster Server: End of Player List (2 Players)\n";

inline void SelectSlot(QTreeWidget* list, const QString& slot) {
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->text(0) != slot) continue;
        list->setCurrentItem(item);
        item->setSelected(true);
    }
}

// The window's PunkBuster list filled from kPunkBusterPlayerList, Bob's row
// selected.
inline void FillPunkBusterList(frmMainSub* window) {
    PageOf<PlayerlistPage>(window)->ParsePlayerListReply(
        Rcon::CleanPlayerlistReply(FakeGameServer::Header() + kPunkBusterPlayerList),
        PlayerList::Table::PunkBuster);
    SelectSlot(PageOf<PlayerlistPage>(window)->lvPlayerlistPB, QStringLiteral("3"));
}

// Runs `inside` once the modal dialog that `open` shows is up (from the
// event loop, whether `open` returns at once or once the dialog has
// closed), and returns once it has run; closes whatever is still open
// after `limitMs`, so a test never hangs on it.
inline void WhileModal(const std::function<void()>& open, const std::function<void()>& inside,
                       int limitMs = 15000) {
    bool ran = false;
    QTimer::singleShot(0, [&ran, &inside] {
        inside();
        ran = true;
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    guard.start(limitMs);
    open();
    (void)QTest::qWaitFor([&ran] { return ran; }, limitMs);
}

} // namespace PunkbusterTest
