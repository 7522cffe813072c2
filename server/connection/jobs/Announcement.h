#pragma once
// What the program says in game under its own name: the product tag
// ("CoD VN 13") and every form of text built around it, with or without the
// tag. One row per form; a caller names the form and fills in its text and,
// where the form has one, the admin's name.
#include <QString>

namespace Announcement {

enum class Form {
    Tag,                     // CoD VN 13
    Lead,                    // ^7CoD VN 13 ^4||^7 <text>: a function or kick announcement
    UntaggedLead,            // ^4||^7 <text>: the same without the tag
    AdminLead,               // CoD VN 13^4[^7<admin>^4]: ^7<text>: the admin's say, a call-admin answer
    InfoAnswerLead,          // ^7CoD VN 13 ^4|| <text>: an answer to a player's "!" question
    WelcomeLead,             // ^7CoD VN 13 ^4|| ^7<text>: the welcome of a joining player
    NextMap,                 // say "^7CoD VN 13 ^4|| <text>"
    NextMapUntagged,         // say "^4<text>"
    MessagingCentre,         // Say "CoD VN 13 ^4|| ^7<text>"
    MessagingCentreUntagged, // Say "<text>"
    Joining,                 // Say "<text> is joining the server via ^4CoD VN ^713"
    CurrentTime,             // say ^7CoD VN 13 ^4|| ^7Current time is ^4<text>
};

// The form with its text and the admin's name put in, each exactly as
// given: the caller makes them fit for the command first. A form without a
// place for the text or the name leaves it out.
QString Text(Form form, const QString& text = {}, const QString& admin = {});

} // namespace Announcement
