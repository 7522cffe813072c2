#pragma once
// The rows of the "Log History" window, without widgets: everything a
// profile's Logging.mdb records about players, one row per event, read from
// five tables by one engine over tables of data.
//
// Reading goes record by record (a table may hold hundreds of thousands)
// and takes at most the newest MaxRecords of a table. A missing file,
// table or field adds nothing (a missing field reads as empty text): the
// other tables still give their rows.
#include <QList>
#include <QRgb>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace LogHistory {

// The boxes that hide kinds of rows, in the order they stand in the window.
enum class Filter { PIStatus, PIPunkbuster, KBStatus, KBPunkbuster, ICKickBan, ICChat, ICConnection };
constexpr int FilterCount = 7;

// Which boxes are ticked.
struct Filters {
    std::array<bool, FilterCount> ticked{};
    bool hides(Filter f) const { return ticked[size_t(f)]; }
    void set(Filter f, bool on) { ticked[size_t(f)] = on; }
};

// How a row's happening text is drawn.
enum class Style { Plain, Bold, Colour };

// The tags a row of the full view may carry; the window's menu reads them.
inline constexpr QLatin1StringView TagPlayerWarns{"ICPLAYERWARNS"};
inline constexpr QLatin1StringView TagChat{"ICCHAT"};
inline constexpr QLatin1StringView TagConnection{"ICCONNECTION"};

struct Row {
    int icon = 0;       // the kind picture, 1 to 8
    QString dateTime;   // the stored date, " - ", the stored time
    qint64 sortKey = 0; // date and time as one number; see SortKey
    QString name;       // the player as stored (colour codes and all)
    QString shownName;  // the player as the list shows it: without colour codes
    QString happening;  // what happened
    Style style = Style::Plain;
    QRgb colour = 0; // for Style::Colour
    QString tag;     // empty in the per-player views
    bool operator==(const Row&) const = default;
};

// The eight kinds of rows: picture number and legend caption, in order.
struct Kind {
    int icon = 0;
    const char* caption = "";
    const char* legendName = ""; // the legend's picture and label end in it
};
const std::array<Kind, 8>& Kinds();

// The number that orders rows by time: from a "dd-mm-yyyy" date and an
// "HH:mm:ss" time (one-digit parts read too). A date that cannot be read
// sorts before every readable one; a time that cannot be read before the
// readable times of its day.
qint64 SortKey(QStringView date, QStringView time);

// A table is read at most this far back: its newest records.
constexpr int MaxRecords = 100000;

// The five tables of the full view, in the order a refresh reads them.
enum class Source { IngameChatLog, IngameChat, KickCenter, Punkbuster, PlayerLogger };
// The per-player views: a player's chat warnings and kicks, chat lines, and
// joins, leaves and time-outs.
enum class PlayerView { Warns, Chat, Connection };

// The rows one table gives the full view: its records in table order, less
// the kinds whose boxes are ticked. A table all of whose kinds are hidden
// is not opened.
QList<Row> FullRows(Source source, const QString& loggingFile, const Filters& filters,
                    int maxRecords = MaxRecords);
// The rows of one per-player view: the records whose player is exactly
// that name (letter case included); no box hides them and they carry no tag.
QList<Row> PlayerRows(PlayerView view, const QString& loggingFile, const QString& player,
                      int maxRecords = MaxRecords);

// What a refresh shows before its sort: the five tables in order.
QList<Row> Refresh(const QString& loggingFile, const Filters& filters, int maxRecords = MaxRecords);
// "Player All" before its sort: warnings, chat lines, then connections.
QList<Row> PlayerAll(const QString& loggingFile, const QString& player, int maxRecords = MaxRecords);
// The per-player view a row's tag leads to; nothing for another tag.
std::optional<PlayerView> ViewOfTag(const QString& tag);

} // namespace LogHistory
