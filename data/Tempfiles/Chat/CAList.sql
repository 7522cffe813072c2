-- CAList.mdb: the call-admin trigger words of one profile.

CREATE TABLE Triggers (
    Words TEXT COLLATE NOCASE
);
