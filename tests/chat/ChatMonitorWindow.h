#pragma once
// A server window whose chat monitor reads a log the test writes, as chatlet
// would: the profile's folder and databases from the shipped templates, its
// IngameChatLog table, chat lines logged ("Logs" 1), the game code set as a
// connect sets it.
#include "ServerWindowFixture.h"
#include "core/ChatTables.h"
#include "core/TimeText.h"
#include "core/modINIFile.h"
#include "platform/Database.h"
#include "profiles/modProfiles.h"
#include "server/connection/model/ServerConnection.h"
#include "server/frmMainSub.h"
#include "server/frmMainSubTabs.h"
#include "server/logger/PlayerLoggerRows.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QTest>
#include <QTime>

// A record of a received line as chatlet writes it.
inline QByteArray Record(const QByteArray& text) {
    return "[05.17.2024 21:04:09] ->" + text + "\n";
}

// A page or echo line with its time replaced by "t", when it begins with the
// time in brackets in the chat page's form; the line as it is otherwise.
inline QString Unstamped(const QString& line) {
    const QString stamp = line.mid(1, 8);
    const bool stamped = line.startsWith('[') && line.mid(9, 2) == "] " &&
                         TimeText::Of(QTime::fromString(stamp, "HH:mm:ss")) == stamp;
    return stamped ? "[t" + line.mid(9) : line;
}

struct ChatMonitorWindow : ServerWindowFixture {
    explicit ChatMonitorWindow(const QString& gameCode = QStringLiteral("cod4"))
        : ServerWindowFixture(gameCode) {
        modProfiles::ProvisionProfileFolder(window->ProfileFolder());
        PlayerLogger::CreateTables(loggingFile());
        profile("IngameChat", "Logs", "1");
        window->Connection()->Recognise(gameCode);
        window->Features().chat->LoadICSettings();
    }

    void profile(const QString& section, const QString& key, const QString& value) const {
        modINIFile::WriteIniValue(window->ProfileFolder() + "/Preferences.ini", section, key, value);
    }
    QString loggingFile() const { return window->ProfileFolder() + "/Logging.mdb"; }
    QString logFile() const { return window->ProfileFolder() + "/Chat/chatlet.log"; }
    QString takenFile() const { return window->ProfileFolder() + "/Chat/chatlet.taken"; }

    // Appends to chatlet.log as chatlet does.
    void log(const QByteArray& bytes) const {
        QFile f(logFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Append));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    void tick() const { window->Features().chat->tmrIngameChat_Timer(); }

    // The page's lines after the empty one every write begins with, times
    // as "[t]".
    QStringList pageLines() const {
        QStringList lines = window->Features().txtIngameChat->toPlainText().split('\n');
        if (!lines.isEmpty() && lines.first().isEmpty()) lines.removeFirst();
        for (QString& l : lines)
            l = Unstamped(l);
        return lines;
    }
    // The IngameChatLog rows in stored order: type, date, time, name, action.
    QList<QStringList> chatRows() const {
        QList<QStringList> rows;
        const auto records =
            Database::Select(loggingFile(), "SELECT LogType, LogDate, LogTime, PlayerName, "
                                            "PlayerAction FROM IngameChatLog ORDER BY rowid");
        if (!records) return rows;
        for (const QSqlRecord& r : *records)
            rows.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                         r.value(3).toString(), r.value(4).toString()});
        return rows;
    }
};
