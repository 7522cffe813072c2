-- ICList.mdb: the word lists of the chat rules, one for all profiles, and
-- the key binds. Words compare without regard to case.

CREATE TABLE Swearing (
    Words TEXT COLLATE NOCASE
);

CREATE TABLE Advertising (
    Words TEXT COLLATE NOCASE
);

CREATE TABLE BKBindList (
    Bind TEXT COLLATE NOCASE,
    ToKey TEXT COLLATE NOCASE
);
