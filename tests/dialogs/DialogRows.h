#pragma once
// What the shared dialog suite checks of every server-variable dialog, as
// data: its send table, every key sent at once, the retrieval that fills
// every control, the cases a retrieval meets, one change typed or clicked,
// and Apply's paced run. Each dialog's own tables (in
// golden/) give these rows; tst_GameDialogs runs them over the dialogs the
// program registers, each made by the registry over a window of its game.
#include "DialogFixture.h"
#include "FakeGameServer.h"
#include "GoldenSettings.h"
#include "dialogs/engine/ServerVariableDialog.h"
#include "dialogs/engine/ServerVariables.h"
#include "server/connection/replies/ServerState.h"

#include <QByteArrayList>
#include <QHash>
#include <QMap>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>

namespace DialogRows {

// ---- The send table ----------------------------------------------------------------------

// A value put into a control and the command the server must then receive,
// with its announcement when it goes out announced.
struct SendRow {
    QString control = {}, key = {};
    ServerVariables::ControlValue value = {};
    QString command = {};
    bool announced = false;
    QString announcement = {};
    QString game = {}; // the game the command is built for; empty: the dialog's
};

struct SendTable {
    QList<SendRow> rows = {};                    // every key, every state or option
    QList<QPair<QString, int>> silent = {};      // a key and a value that send nothing
    QStringList notKeys = {};                    // names that are no key (keys compare exactly)
    int keys = -1;                               // the keys in all; -1: not counted
    int settings = -1;                           // the rows of the table in all; -1: not counted
    QMap<ServerVariables::Kind, int> kinds = {}; // the keyed rows of each kind; empty: not counted
    // Every key queues on what its kind's user change is (a click, an
    // option, a slider move, a keystroke), but for the controls named here.
    bool queueByKind = false;
    QMap<QString, ServerVariables::QueueOn> queueOn = {};
    bool noTwins = false; // no box shows another's variable
};

inline SendRow Switched(const char* control, const char* key, int state, const QString& command,
                        const char* say) {
    return {.control = QLatin1String(control),
            .key = QLatin1String(key),
            .value = {.text = {}, .number = state},
            .command = command,
            .announced = say != nullptr,
            .announcement = QLatin1String(say ? say : "")};
}

inline SendRow Typed(const char* control, const char* key, const QString& text, const QString& command) {
    return {.control = QLatin1String(control),
            .key = QLatin1String(key),
            .value = {.text = text, .number = -1},
            .command = command};
}

// A settings table as GoldenSettings writes it out: its switches (both
// states, and the third that sends nothing), text boxes, option groups (and
// no option chosen) and the voice quality slider at 0, 7 and 9.
inline SendTable FromTable(const GoldenSettings::Table& golden) {
    using namespace ServerVariables;
    SendTable t;
    t.queueByKind = true;
    for (const GoldenSettings::Switch& s : golden.switches) {
        t.rows << Switched(s.control, s.key, 1, QLatin1String(s.key) + QLatin1String(" 1"), s.on)
               << Switched(s.control, s.key, 0, QLatin1String(s.key) + QLatin1String(" 0"), s.off);
        t.silent << qMakePair(QString::fromLatin1(s.key), 2);
    }
    for (const GoldenSettings::Box& b : golden.boxes)
        t.rows << Typed(b.control, b.key, QLatin1String(b.typed), QLatin1String(b.command));
    QStringList groups = {};
    for (const GoldenSettings::Choice& o : golden.choices) {
        t.rows << Switched(o.control, o.key, o.index, QLatin1String(o.command), o.announcement);
        if (!groups.contains(QLatin1String(o.key))) {
            groups << QLatin1String(o.key);
            t.silent << qMakePair(QString::fromLatin1(o.key), -1);
        }
    }
    if (golden.slider)
        for (int position : {0, 7, 9})
            t.rows << Switched(golden.slider, "sv_voicequality", position,
                               QStringLiteral("sv_voicequality ") + QString::number(position), nullptr);
    t.kinds = {{Kind::CheckBox, int(golden.switches.size())},
               {Kind::Text, int(golden.boxes.size())},
               {Kind::RadioGroup, int(groups.size())},
               {Kind::Slider, golden.slider ? 1 : 0}};
    // The listing's spelling of the slider is no key.
    t.notKeys << QStringLiteral("sv_voiceQuality") << QStringLiteral("SCR_HARDCORE");
    return t;
}

// A gametype setting as the server takes it: a box's text after the key and
// a blank, as typed (a decimal, or nothing); a check box "key 1" and "key 0".
inline void AddPlain(SendTable& t, const char* control, const char* key, bool checkBox) {
    const QString lead = QLatin1String(key) + QLatin1Char(' ');
    if (checkBox) {
        t.rows << Switched(control, key, 1, lead + QLatin1Char('1'), nullptr)
               << Switched(control, key, 0, lead + QLatin1Char('0'), nullptr);
    } else {
        t.rows << Typed(control, key, QStringLiteral("2.5"), lead + QStringLiteral("2.5"))
               << Typed(control, key, QString(), lead);
    }
}

// ---- The retrieval that fills every control ---------------------------------------------

struct Fill {
    QString name = {};                                // the row's words after the dialog's name
    QString game = {};                                // the window's game; empty: the dialog's
    std::function<void(FakeGameServer&)> script = {}; // the server's answers
    QList<QByteArray> commands = {};                  // what reaches the server, in order
    QStringList shown = {};                           // control=value afterwards
    int steps = 0;                                    // the bar counts to this
    // Send i comes at least i * floor and less than i * 1000 + slack ms
    // after the click: one send every two steps, lateness only adds up.
    int floor = 900;
    int slack = 1500;
    std::optional<std::pair<int, int>> took = {}; // the whole run from the click: at least, less than
    QString state = {};                           // the state line afterwards
    bool otherFirst = false;                      // every shown control shows another value first
    QStringList typed = {};                       // "control+keys" the admin types first
    QStringList clicks = {};                      // boxes the admin clicks first
    QStringList queue = {};                       // keys queued first
    QStringList queued = {};                      // the queue afterwards
    std::optional<QString> buffer = {};           // the dialog's reply buffer afterwards, whole
    QString bufferStarts = {};
    QStringList bufferHas = {};
    QList<QPair<QString, int>> bufferCounts = {}; // a text and how often the buffer holds it
    QStringList bufferInOrder = {};               // texts the buffer holds in this order
    QList<QByteArray> thenApplied = {};           // what Apply sends afterwards (empty: not pressed)
    bool cod7Form = false;                        // every datagram in Black Ops' own form
};

// ---- Cases a retrieval meets ------------------------------------------------------------

// What the fake server answers to a command; no replies: it stays silent.
// With edits (pairs), the first reply's text has each first one replaced by
// the second, and must hold it.
struct Answer {
    QByteArray command = {};
    QList<FakeGameServer::Reply> replies = {};
    QByteArrayList edits = {};
};

struct RetrievalCase {
    QString name = {};
    QStringList before = {};    // control=value shown first
    QStringList feed = {};      // step|text the reply buffer gets before that step, no server at all
    QList<Answer> answers = {}; // else a run against the server, answering so
    bool script = false;        // ... over the dialog's own answers to a full retrieval
    QStringList expect = {};    // control=value at the end
    QStringList named = {};     // names the end says it could not read
    QStringList notNamed = {};
    // Every expected control's name is named exactly when `named` holds it.
    bool namesExactly = false;
    std::optional<QString> state = {}; // the state line, whole
    QString stateStarts = {};
    std::optional<QList<QByteArray>> commands = {}; // what reached the server
};

// A full retrieval with one command answered otherwise: with that text (the
// dialog's own answer, edited by pairs), that many ms late; what the
// controls then show, the state line, and every command sent.
inline RetrievalCase AnsweredOtherwise(const QString& name, const QByteArray& command, const QByteArray& text,
                                       const QByteArrayList& edits, int delayMs, const QStringList& expect,
                                       const QString& state, const QList<QByteArray>& commands) {
    return {.name = name,
            .before = {},
            .answers = {{.command = command, .replies = {{text, delayMs}}, .edits = edits}},
            .script = true,
            .expect = expect,
            .state = state,
            .commands = commands};
}

// ---- Every key sent at once ----------------------------------------------------------------

// A keyed control of a gametype dialog, the value put into it and its page.
struct KeyValue {
    QString control = {};
    QString label = {};   // its label's name; empty: a check box, captioned itself
    QString caption = {}; // the label's text or the check box's; empty: not compared
    QString key = {};
    QString value = {}; // a box's text; a check box "1" (ticked) or "0"
    int page = -1;      // the index of the tab whose page holds it; -1: not compared
};

// Every key of a dialog with a value of its own, each sent at once by its
// key as a sender's turn sends it, and the frame around them: the server
// receives "key value" for each, in this order.
struct EveryKey {
    QString caption = {};                // the window's title
    std::optional<QString> heading = {}; // the title above the pages
    QString tabControl = {};             // the tab control's name; empty: not compared
    QStringList tabs = {};               // the tabs' captions
    QStringList pages = {};              // their pages' names; empty: TabControlPage1, 2, ... in order
    int steps = 0;                       // the retrieval's bar counts to this; 0: not compared
    QList<KeyValue> rows = {};           // every key of the dialog's table once
    QList<int> perPage = {};             // the rows on each tab's page; empty: not counted
    QList<QByteArray> sentHas = {};      // commands among those sent
    QList<QByteArray> sentLacks = {};    // ... and not among them
    QStringList strangers = {};          // names that are no key: sent by name, nothing goes
    bool cod7Form = false;               // every datagram an rcon one in Black Ops' own form
};

// The label beside a box: "lbl" and the control's name after its prefix.
inline QString LabelOf(const char* control) {
    return QStringLiteral("lbl") + QLatin1String(control).mid(3);
}

// A gametype setting written out by hand as a keyed control (a check box
// without a label).
// A row with a caption and a start text (none: a check box).
template <typename Row> KeyValue Describe(const Row& g) {
    return {.control = QLatin1String(g.control),
            .label = g.design ? LabelOf(g.control) : QString(),
            .caption = QLatin1String(g.caption),
            .key = QLatin1String(g.key)};
}
inline KeyValue Describe(const GoldenSettings::StepField& g) {
    return {.control = QLatin1String(g.control),
            .label = g.design ? LabelOf(g.control) : QString(),
            .key = QLatin1String(g.key)};
}
inline KeyValue Describe(const GoldenSettings::EventField& g) {
    return {.control = QLatin1String(g.control),
            .label = QLatin1String(g.label),
            .caption = QLatin1String(g.caption),
            .key = QLatin1String(g.key)};
}
inline KeyValue Describe(const GoldenSettings::CheckField& g) {
    return {.control = QLatin1String(g.control),
            .label = g.checkBox ? QString() : LabelOf(g.control),
            .caption = QLatin1String(g.caption),
            .key = QLatin1String(g.key)};
}

// A row per setting of a dialog's table written out by hand: a box's value
// is `values` for its key, else the row's number from 1; a check box is
// ticked where `ticked` (by the row's number and key) says; `pageOf`, where
// given, says which tab's page holds it.
template <typename Row>
QList<KeyValue> KeyValues(std::span<const Row> table, const QHash<QByteArray, QByteArray>& values,
                          const std::function<bool(int i, const QString& key)>& ticked,
                          const std::function<int(const Row&)>& pageOf = {}) {
    QList<KeyValue> rows;
    for (int i = 0; i < int(table.size()); ++i) {
        KeyValue row = Describe(table[i]);
        row.value = !row.label.isEmpty()
                        ? QString::fromLatin1(values.value(row.key.toLatin1(), QByteArray::number(i + 1)))
                        : QString::fromLatin1(ticked(i, row.key) ? "1" : "0");
        if (pageOf) row.page = pageOf(table[i]);
        rows << row;
    }
    return rows;
}

// A check box ticked on every odd row number (counted from 0), cleared on the others.
inline bool OddRows(int i, const QString&) {
    return i % 2;
}

// ---- One change and Apply ---------------------------------------------------------------------

// One change the admin makes, Apply stepped, and what then happens: the
// key queued, and `sent` the server's one command; the key and a blank:
// the control holds what it held (a box its text, a check box clicked
// twice its state), Apply stays off, nothing goes and OK closes without
// asking; the key alone: the box holds no number, nothing goes, its key
// stays queued and the box turns red.
struct OneChange {
    QString name = {};
    QString control = {};
    QString typed = {}; // into the emptied box, after the End key; null: only the End key
    int clicks = 0;     // a check box, on its tick
    QByteArray sent = {};
};

// ---- Apply ------------------------------------------------------------------------------

// Changes made as the admin makes them, each by its control's name: a
// slider moved one step by the keyboard, a box's text replaced by a pasted
// "7" ("name+keys": keys typed at its end; "name:Left": the left arrow key
// pressed in it), a check box clicked on its tick.
struct Apply {
    QString name = {};
    QStringList changes = {};
    QStringList queued = {};         // the keys queued then, in order; empty: only counted, one per control
    QStringList written = {};        // "control=text" the program writes after the changes, before Apply
    QList<QByteArray> expected = {}; // what the server receives, in order
    int minGap = 0;                  // ms between two sends, at least ...
    int maxGap = 0;                  // ... and less than this (0: no bound)
    bool announce = false;           // the profile announces changes in game
    int firstWithin = 0;             // the first send less than this after the click (0: no bound)
    // Send i less than i * 1000 + slack ms after the click, and at least
    // i * minGap (0: no bound).
    int slack = 0;
    // The dialog is free again this long after the click: at least, less
    // than (0: no bound).
    std::optional<std::pair<int, int>> back = {};
};

// ---- A dialog's rows --------------------------------------------------------------------

struct Dialog {
    const char* name = nullptr;             // the registry's name
    const char* game = nullptr;             // the game of its window
    std::optional<RankedState> ranked = {}; // the window's ranked status
    SendTable (*send)() = nullptr;
    QList<Fill> (*fills)() = nullptr;
    QList<RetrievalCase> (*cases)() = nullptr;
    void (*script)(FakeGameServer&) = nullptr; // its answers to a full retrieval
    QList<Apply> (*applies)() = nullptr;
    EveryKey (*everyKey)() = nullptr;
    QList<OneChange> (*oneChanges)() = nullptr;
};

} // namespace DialogRows
