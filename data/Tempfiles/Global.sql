-- Program-wide settings that live in a database.
CREATE TABLE DefaultProfiles (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Profile TEXT COLLATE NOCASE
);
-- The team-status menu's custom private messages, in the order they were added.
CREATE TABLE TeamStatusCustomSay (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  SayText TEXT
);
