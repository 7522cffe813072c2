-- SIList.mdb: the static-info triggers (without "!") and their answers.

CREATE TABLE Triggers (
    "Trigger" TEXT COLLATE NOCASE,
    Response TEXT COLLATE NOCASE
);
