-- IC.mdb: the day each player was last welcomed.

CREATE TABLE Welcome (
    Player TEXT COLLATE NOCASE,
    PlayerAsID TEXT COLLATE NOCASE,
    ShowDate TEXT COLLATE NOCASE
);
