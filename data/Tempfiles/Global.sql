-- Program-wide settings that live in a database.
CREATE TABLE DefaultProfiles (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Profile TEXT COLLATE NOCASE
);
