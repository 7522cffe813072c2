/*
 * Carries out ribbon commands: preference switches, work on the console and chat boxes, dialogs,
 * game client starts and the Admin Control import. An action takes the pressed control's id, tick,
 * text or caption from the RibbonCommand and answers with a RibbonEnd. Small tables map a control
 * id to the box, key and colour it stands for, so one function can serve both the console and the
 * chat. Choices are kept in Preferences, the Registry or Global.mdb, and several actions also
 * apply them to the active window at once. Window data is reached only after c.active has been
 * tested.
 */
#include "ribbon/RibbonActions.h"

#include "core/DialogRegistry.h"
#include "core/Games.h"
#include "core/Preferences.h"
#include "platform/App.h"
#include "platform/Database.h"
#include "platform/Prompt.h"
#include "platform/Registry.h"
#include "platform/ribbon/RibbonElements.h"
#include "profiles/AdminControlImport.h"
#include "profiles/modAdminControl.h"
#include "ribbon/RibbonState.h"
#include "ribbon/RibbonSwitches.h"
#include "server/WindowContext.h"
#include "server/connection/model/ServerConnection.h"
#include "server/console/ConsolePage.h"
#include "server/frmMainSubTabs.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QPlainTextEdit>

namespace RibbonActions {

namespace {

using enum RibbonEnd;

// The title of the message boxes in these actions.
QString Product() {
    return QString::fromLatin1(App::ProductName);
}

// The window has recognised its server's game; Games::kNotConnected and codes no game
// has count as not connected.
bool Connected(const RibbonCommand& c) {
    // Compares addresses, not contents, so it relies on ByCode handing back the very
    // NotConnected() entry for a code it does not know.
    return &Games::ByCode(c.connection()->Game()) != &Games::NotConnected();
}

// The console's status refresh of the active window.
QTimer& ConsoleStatusTimer(const RibbonCommand& c) {
    // Needs an active window: callers test c.active first. The reference is to the window's own
    // timer, so starting or stopping it acts on that window.
    return c.window()->Features().console->tmrConsoleStatus;
}

// The console's and the chat's controls: which box each works on and, for
// the size and colour controls, where the choice is stored.
struct Pane {
    int id = 0;
    // A pointer to member, not a box: it names which box of a window is meant and is bound to the
    // active window only in BoxOf.
    QPlainTextEdit* WindowFeatures::*box = nullptr;
    const char* sizeKey = nullptr;               // the size combo: its registry value
    const Preferences::Key* colourKey = nullptr; // the colour controls: their key
    QPalette::ColorRole role = QPalette::Base;   // ... the colour they set
    // The marker is -1 because 0 is a real colour here, black.
    int fixedColour = -1;                        // a "Default" item's colour; -1: the one picked
};
constexpr QPlainTextEdit* WindowFeatures::*kConsole = &WindowFeatures::txtConsole;
constexpr QPlainTextEdit* WindowFeatures::*kChat = &WindowFeatures::txtIngameChat;
constexpr int kBlack = 0, kWhite = 0xFFFFFF;
// One row for each control id. Rows without sizeKey and colourKey serve the copy, clear and select
// all commands, which need only the box. The row with id 0 is the chat's size control, so a search
// for id 0 finds it whichever control asked; PaneFontSize therefore checks the control's kind
// first.
const Pane kPanes[] = {
    {.id = 5011, .box = kConsole},
    {.id = 5012, .box = kConsole},
    {.id = 5022, .box = kConsole},
    {.id = 5031, .box = kConsole, .sizeKey = "ConsoleSize"},
    {.id = 5032, .box = kConsole, .colourKey = &Preferences::ConsoleBackColor},
    {.id = 5033, .box = kConsole, .colourKey = &Preferences::ConsoleBackColor, .fixedColour = kBlack},
    {.id = 5034, .box = kConsole, .colourKey = &Preferences::ConsoleForeColor, .role = QPalette::Text},
    {.id = 5035,
     .box = kConsole,
     .colourKey = &Preferences::ConsoleForeColor,
     .role = QPalette::Text,
     .fixedColour = kWhite},
    {.id = 6021, .box = kChat},
    {.id = 6022, .box = kChat},
    {.id = 6032, .box = kChat},
    {.id = 0, .box = kChat, .sizeKey = "IngameChatSize"},
    {.id = 6051, .box = kChat, .colourKey = &Preferences::IngameChatBackColor},
    {.id = 6052, .box = kChat, .colourKey = &Preferences::IngameChatBackColor, .fixedColour = kBlack},
    {.id = 6053, .box = kChat, .colourKey = &Preferences::IngameChatForeColor, .role = QPalette::Text},
    {.id = 6054,
     .box = kChat,
     .colourKey = &Preferences::IngameChatForeColor,
     .role = QPalette::Text,
     .fixedColour = kWhite},
};

// The first row with the id wins; nullptr for an id that is not in the table.
const Pane* PaneOf(int id) {
    for (const Pane& p : kPanes)
        if (p.id == id) return &p;
    return nullptr;
}

// The box of the control on the active window; nullptr with no window.
QPlainTextEdit* BoxOf(const RibbonCommand& c, const Pane** pane = nullptr) {
    // The row is handed out even when no window is active, so that size and colour can still be
    // stored while there is no box to change. An unknown id sets it to nullptr.
    const Pane* p = PaneOf(c.control->id());
    if (pane) *pane = p;
    return p && c.active ? c.window()->Features().*(p->box) : nullptr;
}

// Red sits in the lowest byte, then green, then blue, the reverse of the usual RRGGBB order. For
// example 255 gives (255, 0, 0), pure red, and 0xFF0000 gives pure blue.
QColor FromColourNumber(int n) {
    return QColor(n & 0xFF, (n >> 8) & 0xFF, (n >> 16) & 0xFF);
}

// The Join Game tab's plain start buttons and the folder key of each.
struct GameClientButton {
    int id = 0;
    const Preferences::Key* folder = nullptr;
};
// The ids differ from each other, so StartGameClient starts at most one client per call although
// its loop runs on after a match.
const GameClientButton kGameClientButtons[] = {
    {.id = 10022, .folder = &Preferences::JoinGame},  {.id = 10023, .folder = &Preferences::JoinGameUO},
    {.id = 10024, .folder = &Preferences::JoinGame2}, {.id = 10025, .folder = &Preferences::JoinGame4},
    {.id = 10026, .folder = &Preferences::JoinGame5},
};

} // namespace

// The registry finds the window by its name and reports whether it could open it. Both ways use
// the host's owner widget, and a false from either ends in the same message.
void OpenByName(const RibbonCommand& c, const QString& name, bool modal) {
    QWidget* owner = c.host->RibbonOwner();
    const bool opened =
        modal ? DialogRegistry::OpenModal(name, owner) : DialogRegistry::ShowModeless(name, owner);
    if (!opened)
        Prompt::MsgBox(QStringLiteral("Feature not available"), Prompt::Buttons::Ok, Prompt::Icon::Critical,
                       Product());
}

// The control still carries the tick from before the click, so a ticked one writes "0" and an
// unticked one "1". An id that has no switch writes nothing.
RibbonEnd Toggle(const RibbonCommand& c) {
    // A profile's switch with no window open has no file and writes nothing.
    if (const RibbonSwitch* s = FindRibbonSwitch(c.control->id()))
        Preferences::Write(*s->key, c.control->checked() ? QStringLiteral("0") : QStringLiteral("1"),
                           c.profileFolder);
    return Common;
}

RibbonEnd StatusRefresh(const RibbonCommand& c) {
    // Read before Toggle writes the key, so that the interval default and the timer steps below
    // all go by the state before the click.
    const bool wasOn = c.control->checked();
    Toggle(c);
    // Switched on without an interval: the refresh gets the usual ten minutes.
    if (!wasOn && Preferences::Text(Preferences::ConsoleStatusTime).trimmed().isEmpty())
        Preferences::Write(Preferences::ConsoleStatusTime, QStringLiteral("600"));
    if (!c.active) return Common;
    // A window without a server starts its timer at its next connect.
    if (wasOn)
        c.window()->Features().console->StopConsoleStatus();
    else if (Connected(c))
        ConsoleStatusTimer(c).start();
    return Common;
}

RibbonEnd StatusInterval(const RibbonCommand& c) {
    // Stored as typed: the timer reads the key at every tick and treats a
    // text that is no number as off.
    const QString text = c.control->text();
    // An emptied field goes back to 600 and leaves a running timer alone.
    if (text.isEmpty()) {
        Preferences::Write(Preferences::ConsoleStatusTime, QStringLiteral("600"));
        return Common;
    }
    Preferences::Write(Preferences::ConsoleStatusTime, text);
    // Only a running timer is restarted, which begins its current period anew; a new interval
    // never switches the refresh on. The c.active test has to come first, since the other two need
    // a window.
    if (c.active && ConsoleStatusTimer(c).isActive() && Connected(c)) {
        ConsoleStatusTimer(c).stop();
        ConsoleStatusTimer(c).start();
    }
    return Common;
}

RibbonEnd ChatTagSwitch(const RibbonCommand& c) {
    // The key is written before the reload, so that the window picks up the new setting and not
    // the old one.
    Toggle(c);
    if (c.active) c.window()->Features().chat->LoadICAdvertisingMessages();
    return Common;
}

RibbonEnd CopyPane(const RibbonCommand& c) {
    const QPlainTextEdit* box = BoxOf(c);
    if (!box) return Common;
    // With nothing selected the clipboard keeps what it held. Qt separates the lines of a
    // selection with U+2029, which other programs may not show as a line break, so each one
    // becomes a newline.
    QString selected = box->textCursor().selectedText();
    if (selected.isEmpty()) return Common;
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QGuiApplication::clipboard()->setText(selected);
    return Common;
}

RibbonEnd ClearPane(const RibbonCommand& c) {
    if (QPlainTextEdit* box = BoxOf(c)) box->clear();
    return Common;
}

RibbonEnd SelectAllPane(const RibbonCommand& c) {
    if (QPlainTextEdit* box = BoxOf(c)) {
        // The box takes the focus so that a following key press, such as Ctrl+C, goes to the
        // selected text.
        box->setFocus();
        box->selectAll();
    }
    return Common;
}

RibbonEnd PaneFontSize(const RibbonCommand& c) {
    // Only the combo and its gallery carry a size; id 0 is also the Tools
    // popup's, which executes nothing.
    const RibbonKind kind = c.control->kind();
    if (kind != RibbonKind::ComboBox && kind != RibbonKind::Gallery) return Common;
    const Pane* pane = nullptr;
    QPlainTextEdit* box = BoxOf(c, &pane);
    if (!pane) return Common;
    const QString text = c.control->text();
    bool ok = false;
    const double size = text.trimmed().toDouble(&ok);
    // The size must lie between 0 and 200, both excluded, and is read with a decimal point in any
    // locale: "12.5" sets 12.5 points, while "0", "200" or "12,5" leave the font unchanged.
    if (box && ok && size > 0 && size < 200) {
        QFont font = box->font();
        font.setPointSizeF(size);
        box->setFont(font);
    }
    Registry::Set(QLatin1String(pane->sizeKey), text);
    return Common;
}

RibbonEnd PaneColour(const RibbonCommand& c) {
    const Pane* pane = nullptr;
    QPlainTextEdit* box = BoxOf(c, &pane);
    if (!pane || !pane->colourKey) return Common;
    // A "Default" item brings its own colour; otherwise the picked one counts. Item 5033 has
    // fixedColour 0 and gives black, while 5032 has -1 and asks the control.
    const int number = pane->fixedColour >= 0 ? pane->fixedColour : c.control->colorNumber();
    if (number < 0) return Common; // no colour was picked
    if (box) {
        // Changed on a copy of the palette, so the box keeps its other colours: setting the
        // background does not touch the text colour.
        QPalette palette = box->palette();
        palette.setColor(pane->role, FromColourNumber(number));
        box->setPalette(palette);
    }
    // Stored as a decimal number with or without a window; the white of item 5035 becomes
    // "16777215".
    Preferences::Write(*pane->colourKey, QString::number(number));
    return Common;
}

RibbonEnd ChatSettings(const RibbonCommand& c) {
    // The settings belong to a profile, so both a missing window and a window without a profile
    // folder end here.
    if (!c.active || c.window()->ProfileFolder().isEmpty()) {
        Prompt::MsgBox(QStringLiteral("You did not load a profile."), Prompt::Buttons::Ok,
                       Prompt::Icon::Information, Product());
        return Common;
    }
    // Before the connect the profile's game decides.
    const bool gameLog = Games::ByCode(c.connection()->Game()).gameLogSettings ||
                         Games::ByCode(c.connection()->Profile().game).gameLogSettings;
    OpenByName(c, gameLog ? QStringLiteral("frmSettingsLog") : QStringLiteral("frmSettingsIngameChat"), true);
    return Common;
}

RibbonEnd Language(const RibbonCommand& c) {
    // The caption itself is the stored value, so these items must show the language names exactly
    // as the preference holds them. Choosing the current language again writes nothing and shows
    // no message.
    const QString language = c.control->caption();
    if (Preferences::Text(Preferences::Language) == language) return Common;
    Preferences::Write(Preferences::Language, language);
    Prompt::MsgBox(QStringLiteral("You have selected %1 as application language.\r\n"
                                  "You need to restart the application.")
                       .arg(language),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, Product());
    return Common;
}

RibbonEnd PrivateMessageColour(const RibbonCommand& c) {
    // An empty value means the id stands for no colour, and the stored one is kept.
    const QString value = PrivateMessageColourValue(c.control->id());
    if (!value.isEmpty()) Preferences::Write(Preferences::PrivateMessageColor, value);
    return Common;
}

RibbonEnd StartGameClient(const RibbonCommand& c) {
    for (const GameClientButton& b : kGameClientButtons)
        if (b.id == c.control->id()) c.host->StartGameClient(*b.folder);
    return Common;
}

RibbonEnd AlwaysOnTop(const RibbonCommand& c) {
    // The tick shows the old state, so the new one is its opposite; the window and the key both
    // get that same value.
    const bool on = !c.control->checked();
    c.host->SetMainOnTop(on);
    Preferences::Write(Preferences::MainOnTop, on ? QStringLiteral("1") : QStringLiteral("0"));
    return Common;
}

RibbonEnd LoadOnStartup(const RibbonCommand& c) {
    if (!c.active) return Common;
    if (c.connection()->Profile().adminControl) {
        Prompt::MsgBox(QStringLiteral("It is not possible to set an Admin Control profile as default."),
                       Prompt::Buttons::Ok, Prompt::Icon::Information, Product());
        return Common;
    }
    // The window title serves as the profile's name in the table, so adding and removing must see
    // the same title.
    const QString profile = c.active.Widget()->windowTitle();
    const QString caption = c.control->caption();
    const QString global = App::File(QStringLiteral("Global.mdb"));
    // The name is bound as a value: an apostrophe in it touches its own row only.
    if (caption == QLatin1String(kAddToLoadOnStartup)) {
        if (Database::Exec(global, QStringLiteral("INSERT INTO DefaultProfiles (Profile) VALUES (?)"),
                           {profile}))
            c.host->ShowNotice(profile + QStringLiteral(" opens at start-up."));
    } else if (caption == QLatin1String(kRemoveFromLoadOnStartup)) {
        // Removes one row per call, the one with the lowest ID: with rows 3 and 7 for the same
        // profile, row 3 goes and row 7 stays.
        if (Database::Exec(
                global,
                QStringLiteral("DELETE FROM DefaultProfiles WHERE ID = "
                               "(SELECT ID FROM DefaultProfiles WHERE Profile = ? ORDER BY ID LIMIT 1)"),
                {profile}))
            c.host->ShowNotice(profile + QStringLiteral(" no longer opens at start-up."));
    }
    return Common;
}

RibbonEnd Ostrelle(const RibbonCommand& c) {
    c.host->StartWindowsProgram(App::File(QStringLiteral("Ostrelle.exe")), {}, App::Path());
    return Common;
}

RibbonEnd ImportAdminControlFile(const RibbonCommand&) {
    // Shown before the file dialog, so the user knows the forbidden folder when choosing.
    Prompt::MsgBox(QStringLiteral("Never import files that are located in the ''%1'' folder!")
                       .arg(QDir::toNativeSeparators(modAdminControl::Folder())),
                   Prompt::Buttons::Ok, Prompt::Icon::Information, Product());
    const QString file =
        Prompt::OpenFile(QString(), QString(), QStringLiteral("Admin Control files (*.vnac)"));
    // A cancelled dialog is the one case among these actions that ends with Early instead of
    // Common.
    if (file.isEmpty()) return Early;
    // Only Failed is reported here; other outcomes pass without a message.
    if (AdminControlImport::ImportFile(file) == AdminControlImport::Outcome::Failed)
        Prompt::MsgBox(QStringLiteral("The file could not be imported."), Prompt::Buttons::Ok,
                       Prompt::Icon::Critical, Product());
    return Common;
}

RibbonEnd ShortkeysSetup(const RibbonCommand& c) {
    // Opened modeless, unlike the chat settings.
    OpenByName(c, QStringLiteral("frmShortkeys"), false);
    return Common;
}

} // namespace RibbonActions
