-- Logging.mdb: the kick, ban and chat-action history of one profile.
-- Text compares without regard to case, as the history readers expect.
-- PlayerLogger and IngameChatLog are created by the server window itself.

CREATE TABLE KickCenter (
    DBID INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDate TEXT COLLATE NOCASE,
    LogTime TEXT COLLATE NOCASE,
    ID TEXT COLLATE NOCASE,
    Ping TEXT COLLATE NOCASE,
    GUID TEXT COLLATE NOCASE,
    Player TEXT COLLATE NOCASE,
    Address TEXT COLLATE NOCASE,
    Rate TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    Reason TEXT COLLATE NOCASE
);

CREATE TABLE Punkbuster (
    DBID INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDate TEXT COLLATE NOCASE,
    LogTime TEXT COLLATE NOCASE,
    ID TEXT COLLATE NOCASE,
    GUID TEXT COLLATE NOCASE,
    Player TEXT COLLATE NOCASE,
    Address TEXT COLLATE NOCASE,
    Minutes TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    PvtReason TEXT COLLATE NOCASE,
    Reason TEXT COLLATE NOCASE
);

CREATE TABLE IngameChat (
    DBID INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDate DATE,
    LogTime TIME,
    Player TEXT COLLATE NOCASE,
    KickedFor TEXT COLLATE NOCASE,
    Type TEXT COLLATE NOCASE,
    Warnings TEXT COLLATE NOCASE
);
