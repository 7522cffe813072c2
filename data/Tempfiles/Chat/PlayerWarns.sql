-- PlayerWarns.mdb: warning counts of the bad-word and advertising rules,
-- one row per warned player. Names compare without regard to case; the
-- program selects a player's row by the exact name. Version 1: names are
-- kept as the players wrote them (version 0 kept "'" as "CHR(34)").

PRAGMA user_version = 1;

CREATE TABLE Swearing (
    Player TEXT COLLATE NOCASE,
    Warns INTEGER,
    KickDate TEXT COLLATE NOCASE
);

CREATE TABLE Advertising (
    Player TEXT COLLATE NOCASE,
    Warns INTEGER,
    KickDate TEXT COLLATE NOCASE
);
