-- PlayerWarns.mdb: warning counts of the bad-word and advertising rules,
-- one row per warned player. Names compare without regard to case.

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
