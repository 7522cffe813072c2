#pragma once
// A settings dialog's send table as a test writes it out by hand: its
// switches with what the players are told, its text boxes, its option
// groups and its slider. CheckSendTable compares the dialog's own table
// with it, key by key and state by state, through the engine's command
// builder. The rows the tests of the dialogs write out by hand are
// declared here once: a listing's names with the controls that show them,
// and a gametype dialog's settings.
#include "dialogs/engine/ServerVariables.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <span>

namespace GoldenSettings {

// A check box: the announcement for 1 and for 0 (nullptr: sent as it is).
struct Switch {
    const char* control;
    const char* key;
    const char* on;
    const char* off;
};

// A text box: its label, its start text, and what a typed text goes out as.
struct Box {
    const char* control;
    const char* key;
    const char* label;
    const char* start;
    const char* typed;
    const char* command;
};

// One option of a group with its command and announcement.
struct Choice {
    const char* control;
    const char* key;
    int index;
    const char* caption;
    const char* command;
    const char* announcement;
};

// A name a variable listing holds, the control that shows it after a
// retrieval that read it, and the value shown there.
struct Listed {
    const char* listing;
    const char* name;
    const char* control;
    const char* value;
};

// A gametype dialog's setting: its control, its label's caption (a check
// box: its own), its key, the text it shows on opening (nullptr: a check
// box, ticked) and the retrieval step that fills it.
struct Field {
    const char* control;
    const char* caption;
    const char* key;
    const char* design;
    int step;
};

// A value put into a control and what the server then receives: a text
// box's text (nullptr: `number` is the value: check state, option index or
// slider position), the command and its announcement (nullptr: sent
// without one).
struct Sent {
    const char* control;
    const char* key;
    const char* text;
    int number;
    const char* command;
    const char* announcement;
};

// The same for a dialog whose commands differ by game: a text box's text
// (nullptr for a check box) or the check state, the game the command is
// built for, the command, and whether it goes out with an announcement.
struct SentForGame {
    const char* control;
    const char* key;
    const char* text;
    int state;
    const char* game;
    const char* command;
    bool announced;
    const char* announcement;
};

// A switch with the name it is listed under, and the command and the
// announcement for ticked and cleared (nullptr: sent unannounced).
struct ListedSwitch {
    const char* control;
    const char* key;
    const char* listed;
    const char* on;
    const char* onSay;
    const char* off;
    const char* offSay;
};

// An announced switch: box, key, listed name (nullptr: read by a query),
// ticked and cleared announcements.
struct AnnouncedSwitch {
    const char* control;
    const char* key;
    const char* listed;
    const char* onSay;
    const char* offSay;
};

// A switch sent without announcement: box, the page it stands on, key
// (the command's lead) and listed name.
struct SilentSwitch {
    const char* control;
    const char* page;
    const char* key;
    const char* listed;
};

// One option of a group, by its caption: its command and announcement.
struct SaidOption {
    const char* caption;
    const char* command;
    const char* say;
};

// A name the retrieval reads, the control it fills and the step that
// parses it.
struct ReadRow {
    const char* name;
    const char* control;
    int step;
};

// A setting with the page it stands on: the control, the page, its key
// (the variable in the game's own spelling), its explanation label
// (nullptr: none) and for a value box its text on opening (nullptr: a
// check box).
struct PagedSetting {
    const char* control;
    const char* page;
    const char* key;
    const char* explain;
    const char* startText;
};

// A gametype dialog's setting without a label: its control, its key (the
// variable, in the server's spelling), the text it shows on opening
// (nullptr: a check box, unticked) and the retrieval step that fills it.
struct StepField {
    const char* control;
    const char* key;
    const char* design;
    int step;
};

// A gametype dialog's setting whose retrieval reads another name than its
// key: its control, its label's caption (a check box: its own), its key,
// the text it shows on opening (nullptr: a check box, with its state
// beside it), the retrieval step that fills it and the name that step
// reads.
struct NamedField {
    const char* control;
    const char* caption;
    const char* key;
    const char* design;
    bool ticked;
    int step;
    const char* name;
};

// What makes a setting queue a change: a keystroke, a change of its text,
// or a click.
enum class Event { Key, Change, Click };

// A gametype dialog's setting with the event that queues it: its control,
// its label's name (nullptr: a check box), the caption, the key (also the
// name the retrieval reads), the event and the retrieval step that fills
// it.
struct EventField {
    const char* control;
    const char* label;
    const char* caption;
    const char* key;
    Event event;
    int step;
};

// A gametype dialog's setting: its control, its label's caption (a check
// box: its own), its key (also the name the retrieval reads), whether it
// is a check box, and the retrieval step that fills it.
struct CheckField {
    const char* control;
    const char* caption;
    const char* key;
    bool checkBox;
    int step;
};

struct Table {
    std::span<const Switch> switches;
    std::span<const Box> boxes;
    std::span<const Choice> choices;
    const char* slider = nullptr; // its control; its key and lead are "sv_voicequality"
};

inline void CheckSendTable(const ServerVariables::Descriptor& table, const Table& golden,
                           const QString& game) {
    using namespace ServerVariables;
    QSet<QString> keys;
    QMap<Kind, int> kinds;
    for (const Setting& s : table.settings) {
        if (!s.key) continue;
        keys.insert(QLatin1String(s.key));
        ++kinds[s.kind];
        // Every change by the user queues, by the control's kind.
        const QueueOn expected = s.kind == Kind::CheckBox     ? QueueOn::Click
                                 : s.kind == Kind::RadioGroup ? QueueOn::OptionClick
                                 : s.kind == Kind::Slider     ? QueueOn::SliderMove
                                                              : QueueOn::KeyStroke;
        QVERIFY2(s.queueOn == expected, s.control);
    }
    QSet<QString> groups;
    for (const Choice& o : golden.choices)
        groups.insert(QLatin1String(o.control));
    QCOMPARE(kinds.value(Kind::CheckBox), int(golden.switches.size()));
    QCOMPARE(kinds.value(Kind::Text), int(golden.boxes.size()));
    QCOMPARE(kinds.value(Kind::RadioGroup), int(groups.size()));
    QCOMPARE(kinds.value(Kind::Slider), golden.slider ? 1 : 0);

    QSet<QString> covered;
    auto expect = [&](const char* control, const char* key, const ControlValue& value, const QString& command,
                      const char* announcement) {
        const Setting* row = FindSetting(table, QLatin1String(key));
        QVERIFY2(row, key);
        QCOMPARE(QLatin1String(row->control), QLatin1String(control));
        const std::optional<Command> c = BuildCommand(*row, value, game);
        QVERIFY2(c, key);
        QCOMPARE(c->text, command);
        QCOMPARE(c->route == Route::SendFunction, announcement != nullptr);
        QCOMPARE(c->announcement, QString::fromLatin1(announcement ? announcement : ""));
        covered.insert(QLatin1String(key));
    };
    for (const Switch& s : golden.switches) {
        expect(s.control, s.key, {.text = {}, .number = 1}, QLatin1String(s.key) + QLatin1String(" 1"), s.on);
        expect(s.control, s.key, {.text = {}, .number = 0}, QLatin1String(s.key) + QLatin1String(" 0"),
               s.off);
        // A third state sends nothing.
        const Setting* row = FindSetting(table, QLatin1String(s.key));
        QVERIFY(row && !BuildCommand(*row, {.text = {}, .number = 2}, game));
    }
    for (const Box& b : golden.boxes)
        expect(b.control, b.key, {.text = QLatin1String(b.typed), .number = -1}, QLatin1String(b.command),
               nullptr);
    for (const Choice& o : golden.choices)
        expect(o.control, o.key, {.text = {}, .number = o.index}, QLatin1String(o.command), o.announcement);
    // No option chosen sends nothing.
    for (const Choice& o : golden.choices) {
        const Setting* row = FindSetting(table, QLatin1String(o.key));
        QVERIFY(row && !BuildCommand(*row, {.text = {}, .number = -1}, game));
    }
    if (golden.slider)
        for (int position : {0, 7, 9})
            expect(golden.slider, "sv_voicequality", {.text = {}, .number = position},
                   QStringLiteral("sv_voicequality ") + QString::number(position), nullptr);
    QCOMPARE(covered, keys);
    // Keys compare exactly: the listing's spelling of the slider is no key.
    QVERIFY(!FindSetting(table, QStringLiteral("sv_voiceQuality")));
    QVERIFY(!FindSetting(table, QStringLiteral("SCR_HARDCORE")));
}

} // namespace GoldenSettings
