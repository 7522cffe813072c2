#pragma once
// The server overview of a server window, the group at the top of its
// right-hand column: the map's picture, the game, the server's name, map
// and players, and the pictures of its type, anti-cheat, mods and purity.
// It asks the status query ("serverinfo" over rcon for a game whose row
// says overviewByRcon) and reads the server's answers; while the server
// leaves its queries unanswered, it says since when and greys what it
// showed last. It holds the window's ping meter.
#include "platform/ElidedLabel.h"
#include "server/connection/replies/ServerState.h"

#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>

#include <functional>
#include <optional>

class QByteArray;
class QGroupBox;
class QLabel;
class ServerConnection;
class WindowContext;
class QPixmap;
namespace ServerStatus {
struct Overview;
}

class ServerOverview : public QObject {
    Q_OBJECT
public:
    // Builds the group; the window places frameServerOverview.
    ServerOverview(ServerConnection* connection, const WindowContext* window, QObject* parent);

    // Who finds a map's picture as the map dialogs show it (installed once
    // at start; without one no picture shows).
    using MapPictures = std::function<QPixmap(const QString& gameCode, const QString& map)>;
    static void InstallMapPictures(MapPictures pictures);
    ~ServerOverview() override;

    QGroupBox* frameServerOverview = nullptr;
    QLabel *picMaps = nullptr, *imgSO_Type = nullptr, *imgSO_AntiCheat = nullptr, *imgSO_Mods = nullptr,
           *imgSO_Pure = nullptr;
    // The overview's lines: a text too long for the column ends in "…" and
    // shows whole as the tooltip.
    ElidedLabel *lblGame = nullptr, *lblSOHostname = nullptr, *lblCurrentMapStatus = nullptr,
                *lblCurrentPlayersStatus = nullptr, *lblCurrentRankedStatus = nullptr;
    // The server's name with its colour codes (in no window).
    QLabel* lblHostname = nullptr;
    // "No answer since 14:02:31" while the server leaves the overview's
    // queries unanswered; hidden otherwise.
    QLabel* lblSONoAnswer = nullptr;
    QString sCurrentGametype; // the gametype the last answer named
    QTimer tmrPingMeter;

    // The overview as a window that is not connected shows it.
    void ShowNotConnected();
    // The game line.
    void ShowGame(const QString& text);
    // The ranked state's caption; empty clears it.
    void ShowRanked(const QString& caption);
    // The players line as a disconnect leaves it.
    void ShowPlayers(const QString& text);
    // The server's type: public, or protected by a password.
    void ShowServerType(bool isPublic);
    // Whether the server's anti-cheat runs, with the words of its tooltip.
    void ShowAntiCheat(bool on, const QString& toolTip);
    // Stops the ping meter and gives it back its interval.
    void StopPingMeter();

    // One of the overview's queries (the main window's period): the status
    // query of the window's game. Two queries in a row that got no answer
    // by the next one, each a whole period, make the server silent since
    // the first of them; its next answer ends that.
    void Query();
    static constexpr int kSilentQueries = 2;

    // One answer to "getstatus" on the overview's socket.
    void UDPSilentData_DataArrival(const QByteArray& datagram);
    // The answer to "serverinfo" over rcon (CR LF line ends, colour codes as
    // printed), or a part of it: read with the parts before it.
    void HandleServerInfoReply(const QString& reply);
    // Shows what one overview reply changed.
    void ShowOverview(const ServerStatus::Overview& overview);
    // A whole status or team-status read had this many player rows: the
    // overview's count when the server's answer has none ("serverinfo").
    void ShowPlayerRows(int rows);
    void ShowMapPicture(const QString& map, const QString& gameName);
    // Pings the server; the answer's time goes to pingShown.
    void ShowPingMeter();

signals:
    // The ping meter's reading in milliseconds ("999": no answer or longer).
    void pingShown(const QString& milliseconds);

private:
    ServerConnection* connection_;
    const WindowContext* window_;

    // The players line: the slots the last reply gave, its player count
    // (-1 when it has none), and the player rows of the window's latest
    // whole status or team-status read.
    struct OverviewPlayers {
        bool known = false;
        int count = -1;
        int slotCount = 0;
        QString privateClients;
        std::optional<int> rows;
    } overviewPlayers_;
    void showOverviewPlayers();
    // The answer to "serverinfo" as its datagrams came so far (open once
    // its head line came), and what the overview showed before it.
    struct ServerInfoRead {
        bool open = false;
        QString text, gameText, gametype;
    } serverInfo_;
    // The server's overview is gone with its socket: what it gave counts no more.
    void forgetOverviewReplies();
    // The queries since the server's last answer, and when the first of them
    // left; whether the overview says the server is silent.
    int unanswered_ = 0;
    QTime firstUnanswered_;
    bool silent_ = false;
    void showSilence(bool silent);
};
