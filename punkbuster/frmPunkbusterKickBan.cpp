/*
 * Asks for the reason of a kick, a ban or a GUID ban and sends the matching PunkBuster command
 * through the server window it was opened for. The constructor builds one base layout without an
 * action button, and SetMode then turns it into one of three presentations taken from a table.
 * Each action button builds its command and passes it to act, which starts a PunkBusterKick job,
 * shows the wait cursor and closes the dialog when the job has ended. The player's slot, GUID,
 * name and address are copied at construction and used for both the command and the history row.
 */
#include "punkbuster/frmPunkbusterKickBan.h"

#include "core/Twips.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/Prompt.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "punkbuster/PunkBusterKick.h"
#include "server/ServerWindows.h"
#include "server/connection/rcon/RconProtocol.h"
#include "server/players/KickHistory.h"
#include "server/players/PunkBusterCommands.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace {

// The caption bar and borders of a dialog: a designed height less this is
// its inner height.
constexpr int kFrameTwips = 435;
// Heights here are outer heights: 2970 - 435 leaves 2535 twips inside. The lowest buttons end at
// 2040 + 375 = 2415, so a margin of 120 stays below them.
constexpr int kDesignHeight = 2970;
constexpr int kDesignWidth = 4935;
constexpr int kBoxWidth = 1815, kBoxHeight = 285, kLabelHeight = 255;
constexpr int kButtonWidth = 1335, kButtonHeight = 375;

// The controls as designed: where they stand and whether they show.
struct DesignControl {
    // The object name given in the constructor. Both must match exactly, since the widget is
    // looked up by this text and the result is used without a null check.
    const char* name;
    int left, top;
    bool visible;
};
// Controls that depend on the mode start hidden; the reasons and Cancel start visible. A control
// missing here would get neither a place nor a size.
const DesignControl kDesign[] = {
    {"lblKickTime", 120, 120, false},      {"txtKickTime", 120, 360, false},
    {"lblReason", 120, 720, true},         {"txtReason", 120, 960, true},
    {"lblPrivateReason", 120, 1320, true}, {"txtPrivateReason", 120, 1560, true},
    {"cmdGUIDBan", 2040, 840, false},      {"cmdBan", 2040, 1440, false},
    {"cmdKick", 2040, 2040, false},        {"cmdCancel", 3480, 2040, true},
};

// What each presentation moves, resizes or hides of the dialog's base layout.
struct Placement {
    const char* name;
    int top;
};
// Lists differences from the base layout, so a control not named in an entry keeps its place and
// visibility.
struct Presentation {
    frmPunkbusterKickBan::Mode mode;
    std::initializer_list<const char*> shown;
    std::initializer_list<const char*> hidden;
    std::initializer_list<Placement> moved;
    int height; // twips; 0 keeps the designed height
};
// Without the minutes box, Ban moves the reasons up by 600 twips, for example txtReason from 960
// to 360. Cancel moves level with the action button that is shown, and the height keeps the
// margin: for Ban 2370 - 435 = 1935, which is 120 below the button's end at 1440 + 375 = 1815.
const Presentation kPresentations[] = {
    {.mode = frmPunkbusterKickBan::Mode::Kick,
     .shown = {"lblKickTime", "txtKickTime", "cmdKick"},
     .hidden = {},
     .moved = {},
     .height = 0},
    {.mode = frmPunkbusterKickBan::Mode::Ban,
     .shown = {"cmdBan"},
     .hidden = {},
     .moved = {{"lblReason", 120},
               {"txtReason", 360},
               {"lblPrivateReason", 720},
               {"txtPrivateReason", 960},
               {"cmdCancel", 1440}},
     .height = 2370},
    {.mode = frmPunkbusterKickBan::Mode::GuidBan,
     .shown = {"cmdGUIDBan"},
     .hidden = {"lblPrivateReason", "txtPrivateReason"},
     .moved = {{"lblReason", 120}, {"txtReason", 360}, {"cmdCancel", 840}},
     .height = 1770},
};

} // namespace

// The application's wait cursor while it lives.
struct frmPunkbusterKickBan::WaitCursor {
    // Qt keeps override cursors on a stack, so each set needs exactly one restore. That is why
    // copying is deleted: a copy would restore once too often.
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Defined after WaitCursor, because the owning pointer needs the complete type to delete it. A
// dialog destroyed while waiting gives the cursor back this way too.
frmPunkbusterKickBan::~frmPunkbusterKickBan() = default;

void frmPunkbusterKickBan::done(int result) {
    // Closed, by the action or otherwise: the wait ends here.
    waitCursor_.reset();
    PunkBusterDialogs::CloseAndEnd(this, result);
}

frmPunkbusterKickBan::frmPunkbusterKickBan(const ServerWindow& window, const PunkBusterDialogRequest& player,
                                           QWidget* parent)
    : QDialog(parent), sClientnumber(player.clientnumber), sGUID(player.guid), sName(player.name),
      sAddress(player.address), window_(window) {
    using modFormControls::Named;
    using modFormControls::NamedLabel;
    setObjectName(QStringLiteral("frmPunkbusterKickBan"));
    lblKickTime = NamedLabel("lblKickTime", "Time in minutes:");
    txtKickTime = Named(new QLineEdit(QStringLiteral("5")), "txtKickTime");
    lblReason = NamedLabel("lblReason", "Reason:");
    txtReason = Named(new QLineEdit, "txtReason");
    lblPrivateReason = NamedLabel("lblPrivateReason", "Private reason:");
    txtPrivateReason = Named(new QLineEdit, "txtPrivateReason");
    // An empty reason goes out empty; the grey hint is never sent.
    for (QLineEdit* reason : {txtReason, txtPrivateReason})
        reason->setPlaceholderText(QStringLiteral("<none>"));
    cmdGUIDBan = Named(new QPushButton(QStringLiteral("GUID Ban")), "cmdGUIDBan");
    cmdBan = Named(new QPushButton(QStringLiteral("Ban")), "cmdBan");
    cmdKick = Named(new QPushButton(QStringLiteral("Kick")), "cmdKick");
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel")), "cmdCancel");
    const QList<QWidget*> controls{lblKickTime,      txtKickTime, lblReason, txtReason, lblPrivateReason,
                                   txtPrivateReason, cmdGUIDBan,  cmdBan,    cmdKick,   cmdCancel};
    // This must come before the table is applied: findChild sees only children of the dialog, and
    // setParent hides a widget, so visibility has to be set afterwards.
    for (QWidget* w : controls)
        w->setParent(this);
    for (const DesignControl& d : kDesign) {
        QWidget* w = findChild<QWidget*>(QLatin1String(d.name));
        const bool button = qobject_cast<QPushButton*>(w) != nullptr;
        const bool label = qobject_cast<QLabel*>(w) != nullptr;
        // The size follows from the kind of widget: buttons are 1335 by 375 twips, labels 1815 by
        // 255, and what remains, the line edits, 1815 by 285.
        w->setGeometry(Twips::Pixels(d.left), Twips::Pixels(d.top),
                       Twips::Pixels(button ? kButtonWidth : kBoxWidth),
                       Twips::Pixels(button  ? kButtonHeight
                                     : label ? kLabelHeight
                                             : kBoxHeight));
        w->setVisible(d.visible);
    }
    setFixedSize(Twips::Pixels(kDesignWidth), Twips::Pixels(kDesignHeight - kFrameTwips));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdKick, &QPushButton::clicked, this, &frmPunkbusterKickBan::cmdKick_Click);
    connect(cmdBan, &QPushButton::clicked, this, &frmPunkbusterKickBan::cmdBan_Click);
    connect(cmdGUIDBan, &QPushButton::clicked, this, &frmPunkbusterKickBan::cmdGUIDBan_Click);
    txtKickTime->installEventFilter(this);
    modMultiLanguage::ApplyLanguage(this);
}

// For slot 3 and the name Bob a kick reads "Kick Bob (slot 3)"; without a slot the bracket is left
// out. Qt shows a doubled "[*]" as a single literal one, so the name appears as it is.
QString frmPunkbusterKickBan::Title(Mode mode) const {
    // The name as the admin reads it in the list, without its colour codes;
    // a "[*]" in it is the player's, not the title's mark of a change.
    const QString name =
        Rcon::RemoveColourCodes(sName, 9).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
    // The space belongs to the name, so a title without a name has no stray blank.
    const QString named = name.isEmpty() ? QString() : QLatin1Char(' ') + name;
    switch (mode) {
    case Mode::Kick:
        return QStringLiteral("Kick") + named +
               (sClientnumber.isEmpty() ? QString() : QStringLiteral(" (slot %1)").arg(sClientnumber));
    case Mode::Ban:
        return QStringLiteral("Ban") + named;
    case Mode::GuidBan:
        return QStringLiteral("GUID ban") + named;
    }
    return {};
}

// Expects the layout as the constructor left it. Changes of an earlier mode are not undone, so a
// dialog should be given one mode, before it is shown.
void frmPunkbusterKickBan::SetMode(Mode mode) {
    setWindowTitle(Title(mode));
    for (const Presentation& p : kPresentations) {
        if (p.mode != mode) continue;
        for (const char* name : p.shown)
            findChild<QWidget*>(QLatin1String(name))->setVisible(true);
        for (const char* name : p.hidden)
            findChild<QWidget*>(QLatin1String(name))->setVisible(false);
        for (const Placement& m : p.moved) {
            QWidget* w = findChild<QWidget*>(QLatin1String(m.name));
            // Only the top changes; the column stays as designed.
            w->move(w->x(), Twips::Pixels(m.top));
        }
        if (p.height > 0) setFixedSize(width(), Twips::Pixels(p.height - kFrameTwips));
    }
}

bool frmPunkbusterKickBan::eventFilter(QObject* watched, QEvent* event) {
    // Any key in the minutes box takes back the warning colour.
    if (watched == txtKickTime && event->type() == QEvent::KeyPress) txtKickTime->setPalette(QPalette());
    // The key is not swallowed here: the base class decides, and the box still receives what was
    // typed.
    return QDialog::eventFilter(watched, event);
}

void frmPunkbusterKickBan::cmdKick_Click() {
    // A kick needs a whole number of minutes, which stands bare in the
    // command: otherwise the box turns red and the dialog stays as it is.
    const std::optional<QString> minutes = PunkBusterCommands::KickMinutes(txtKickTime->text());
    if (!minutes) {
        QPalette red = txtKickTime->palette();
        red.setColor(QPalette::Base, QColor(192, 0, 0));
        txtKickTime->setPalette(red);
        // An empty box speaks for itself; anything else typed is told why.
        if (!txtKickTime->text().trimmed().isEmpty())
            Prompt::MsgBox(PunkBusterCommands::KickMinutesText(), Prompt::Buttons::Ok, Prompt::Icon::Warning);
        // Leaving before act means that neither a command nor a history row comes from minutes
        // that were refused.
        return;
    }
    // Without a usable target the command stays empty, but act is still called and the job
    // receives the empty command. The history row depends on the name alone.
    const auto target = PunkBusterCommands::Target(sClientnumber, sName);
    act(QStringLiteral("K"),
        target ? std::optional(
                     PunkBusterCommands::Kick(*target, *minutes, txtReason->text(), txtPrivateReason->text()))
               : std::nullopt,
        !sName.isEmpty(), txtPrivateReason->text(), *minutes);
}

void frmPunkbusterKickBan::cmdBan_Click() {
    const auto target = PunkBusterCommands::Target(sClientnumber, sName);
    act(QStringLiteral("B"),
        target ? std::optional(PunkBusterCommands::Ban(*target, txtReason->text(), txtPrivateReason->text()))
               : std::nullopt,
        !sName.isEmpty(), txtPrivateReason->text(), QString());
}

void frmPunkbusterKickBan::cmdGUIDBan_Click() {
    // The private reason is passed empty because this mode hides its box, and a GUID ban has no
    // minutes. The row is written only when there is a GUID.
    act(QStringLiteral("GB"), PunkBusterCommands::GuidBan(sGUID, sName, sAddress, txtReason->text()),
        !sGUID.isEmpty(), QString(), QString());
}

void frmPunkbusterKickBan::act(const QString& type, const std::optional<QString>& command, bool writeRow,
                               const QString& privateReason, const QString& minutes) {
    // One action at a time: a click while one runs does nothing more.
    if (RconAction::RunningOf(this)) return;
    // With the server window gone there is nothing to send through, so the dialog just closes,
    // without a command or a row.
    if (!window_) {
        accept();
        return;
    }
    PunkBusterKick::Setup setup{
        .command = command, .values = {sClientnumber, sName, sGUID, sAddress}, .row = {}};
    // Otherwise setup.row stays empty. The row takes the public reason straight from the box,
    // while the private reason and minutes come from the caller, as not every mode has them.
    if (writeRow)
        setup.row = KickHistory::PunkbusterRowOf(type, sClientnumber, sGUID, sName, sAddress,
                                                 txtReason->text(), privateReason, minutes);
    auto* action = new PunkBusterKick(window_, this, std::move(setup));
    // The cursor and both connections are in place before Start, so an ending reported at once
    // still finds them. Qt calls the slots in the order they were connected: the cursor is
    // restored first, then the dialog closes. The second reset in done finds the pointer empty and
    // does nothing.
    waitCursor_ = std::make_unique<WaitCursor>();
    connect(action, &RconAction::ended, this, [this] { waitCursor_.reset(); });
    // The dialog closes once the action has ended, unless it was closed
    // otherwise meanwhile.
    connect(action, &RconAction::ended, this, [this] {
        if (isVisible()) accept();
    });
    action->Start();
}
