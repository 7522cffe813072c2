#pragma once
// A connected cod4 server window whose profile has the chat switched on, on
// a fake game server that PunkBuster's UCON shares, with the chatlet of this
// build shipped in the program folder.
#include "FakeUconServer.h"
#include "PromptScript.h"
#include "ReservedPort.h"
#include "ServerWindowFixture.h"
#include "chat/ChatletProcess.h"
#include "chat/IngameChatPage.h"
#include "core/Games.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "server/connection/replies/ServerState.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/LoggerPage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSqlRecord>
#include <QTest>
#include <QUdpSocket>

#include <sys/stat.h>

inline const QString kActive = "Ingame Chat is active";
inline const QString kInactive = "Ingame Chat is inactive";
inline const QString kGreen = "color: rgb(0, 192, 0);";
inline const QString kDarkRed = "color: rgb(192, 0, 0);";
// The launch's refusal of an address or port it cannot use, with a line for
// each field; without lines, the part every such refusal begins with.
inline QString NoAddress(const QStringList& lines) {
    const QString head = "You don't have set up your IP and/or Port in the preferences panel!\r\n\r\n";
    return lines.isEmpty() ? head : head + lines.join("\r\n") + "\r\n\r\nLaunching Ingame Chat cancelled.";
}

// Whether a process of that id exists (a reaped one does not).
inline bool ProcessExists(qint64 pid) {
    return pid > 0 && QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

inline int FileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// An Admin Control file's lines: every chat right granted but the denied ones.
inline QStringList ChatRightsBut(const QStringList& denied) {
    QStringList lines{"pb_sv_"};
    for (const char* flag : {"IngameChat", "IngameChatWelcome", "IngameChatBadWordsWarn",
                             "IngameChatBadWordsKick", "IngameChatBadWordsBan", "IngameChatAdvertisingWarn",
                             "IngameChatAdvertisingKick", "IngameChatAdvertisingBan", "IngameChatCallAdmin"})
        lines << QString(flag) + (denied.contains(QString(flag)) ? "=0" : "=1");
    return lines;
}

// A PlayerWarns.mdb as an older version of the program left it: version 0,
// every "'" of a name kept as "CHR(34)". Rows: table, player, warns.
inline void MakeOlderWarns(const QString& file, const QList<QStringList>& rows) {
    QVERIFY(Database::CreateFromTemplate("Chat/PlayerWarns.mdb", file));
    Database::Connection db(file);
    QVERIFY(db.exec("PRAGMA user_version = 0"));
    for (const QStringList& r : rows)
        QVERIFY2(db.exec("INSERT INTO " + r.value(0) + " (Player, Warns, KickDate) VALUES (?, ?, '')",
                         {r.value(1), r.value(2).toInt()}),
                 qPrintable(db.lastError()));
}

// The rows of PlayerWarns.mdb in that form, both tables, in order.
inline QList<QStringList> WarnRows(const QString& file) {
    QList<QStringList> out;
    for (const char* table : {"Swearing", "Advertising"}) {
        const auto rows =
            Database::Select(file, QString("SELECT Player, Warns FROM %1 ORDER BY rowid").arg(table));
        if (rows)
            for (const QSqlRecord& r : *rows)
                out.append({table, r.value(0).toString(), r.value(1).toString()});
    }
    return out;
}

struct ChatWindow : ServerWindowFixture {
    FakeUconServer ucon;
    QString chatPort = QString::number(ReservedPort());

    explicit ChatWindow(bool shipChatlet = true, const QString& game = QStringLiteral("cod4"))
        : ServerWindowFixture(game) {
        if (shipChatlet) home.installChatlet();
        server.attachUcon(&ucon);
        server.on("pb_sv_usessionlimit 16", "PunkBuster Server: Session limit set to 16\n");
        setPreference("IngameChat Settings", "AutoRetrieveIP", "0");
        profile("IngameChat Settings", "Enabled", "1");
        profile("IngameChat", "IP", "127.0.0.1");
        profile("IngameChat", "Port", chatPort);
        connectSockets();
        // What the connect finds: PunkBuster running, or a game without it.
        ServerWindowFixture::setAntiCheat(window,
                                          Games::ByCode(game).antiCheat == Games::AntiCheat::NotApplicable
                                              ? AntiCheatState::NotAvailable
                                              : AntiCheatState::On);
    }

    // The window as an Admin Control window with these file lines, its
    // profile's chat on as the fixture's own.
    void asLimitedProfile(const QStringList& lines) {
        asAdminControl("secret", "none", lines);
        QDir().mkpath(window->ProfileFolder());
        profile("IngameChat Settings", "Enabled", "1");
        profile("IngameChat", "IP", "127.0.0.1");
        profile("IngameChat", "Port", chatPort);
    }
    void profile(const QString& section, const QString& key, const QString& value) {
        modINIFile::WriteIniValue(window->ProfileFolder() + "/Preferences.ini", section, key, value);
    }
    QString profileValue(const QString& section, const QString& key) const {
        return modINIFile::ReadIniValue(window->ProfileFolder() + "/Preferences.ini", section, key);
    }

    IngameChatPage* page() const { return static_cast<IngameChatPage*>(window->Features().chat); }
    // The waits of the program stepped from now on (see ServerWindowFixture).
    void stepWaits() {
        stepped = true;
        ServerWindowFixture::stepWaits();
    }
    // Runs the chat launch under way to its end: its steps come from the
    // server's answers, from the web's in real time, and from timers
    // (stepped ones when the waits are: what follows a web answer is
    // stepped once it came).
    bool launchEnded(IngameChatPage* launching = nullptr) {
        IngameChatPage* p = launching ? launching : page();
        return QTest::qWaitFor(
            [this, p] {
                if (stepped) settle();
                return !p->Launching();
            },
            20000);
    }
    bool stepped = false;
    qint64 chatletPid() const { return page()->chatlet()->ProcessId(); }
    QString chatFile(const QString& name) const { return window->ProfileFolder() + "/Chat/" + name; }

    // The PunkBuster commands the server got, in order.
    QList<QByteArray> pbCommands() const {
        QList<QByteArray> out;
        for (const auto& r : server.received())
            if (r.rcon && r.command.startsWith("pb_sv_")) out << r.command;
        return out;
    }
    const FakeGameServer::Received* received(const QByteArray& prefix) const {
        for (const auto& r : server.received())
            if (r.rcon && r.command.startsWith(prefix)) return &r;
        return nullptr;
    }
    // The login and password of the latest registration.
    QStringList registration() const {
        QByteArray last;
        for (const QByteArray& c : pbCommands())
            if (c.startsWith("pb_sv_uconadd ")) last = c;
        const QList<QByteArray> parts = last.split(' ');
        return {QString::fromLatin1(parts.value(3)), QString::fromLatin1(parts.value(4))};
    }
    // What a stopped chat leaves: no client (the one of pid gone), no
    // option file, no log (taken or not), the tick off, inactive in dark red.
    void verifyStopped(qint64 pid) const {
        QVERIFY(!page()->chatlet()->Running());
        if (pid) QTRY_VERIFY(!ProcessExists(pid));
        QVERIFY(!QFile::exists(chatFile("codchat.ini")));
        QVERIFY(!QFile::exists(chatFile("chatlet.log")));
        QVERIFY(!QFile::exists(chatFile("chatlet.taken")));
        QVERIFY(!window->Features().chat->tmrIngameChat.isActive());
        QCOMPARE(stateText(), kInactive);
        QCOMPARE(stateColour(), kDarkRed);
    }

    QString stateText() const {
        return PageOf<LoggerPage>(window)->lblPlayerLoggerLogIngameChatState->text();
    }
    QString stateColour() const {
        return PageOf<LoggerPage>(window)->lblPlayerLoggerLogIngameChatState->styleSheet();
    }
};
