/*
 * Turns typed kick, ban and GUID ban data into PunkBuster commands for one connection. Each of the
 * three handlers first checks the box it cannot do without and turns it red when it is unusable,
 * then passes the command together with its matching history row to sendAndRecord. That row is
 * emitted only after the action has ended and the command is known to have gone out. The ban on
 * multiple servers sends nothing itself: it emits a request carrying the typed values. Minutes are
 * looked at twice, key by key while typing and as a whole on the click.
 */
#include "server/players/ucManualClientManagement.h"

#include "core/modFormControls.h"
#include "platform/Prompt.h"
#include "server/connection/model/ServerConnection.h"
#include "server/connection/rcon/CommandValue.h"
#include "server/players/KickAction.h"
#include "server/players/PunkBusterCommands.h"
#include "server/players/PunkBusterRequest.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using modFormControls::Named;
using modFormControls::NamedLabel;

namespace {

// The typed values that stand in a command as they are: one that would end
// its quotes or the command is not sent.
bool fitOrWarn(std::initializer_list<std::pair<const QLineEdit*, const char*>> values) {
    // Stops at the first value that does not pass, so one click warns about one box at most; the
    // boxes after it are checked on a later click.
    for (const auto& [box, what] : values)
        if (!CommandValue::CheckOrWarn(box->text(), QLatin1String(what))) return false;
    return true;
}

// A box that holds nothing usable turns red until its text changes.
void markRed(QLineEdit* box) {
    // Starts from the box's own palette so that only the background colour changes. The way back
    // is wired in the constructor for the four required boxes; another box marked here would stay
    // red until it is added to that loop.
    QPalette red = box->palette();
    red.setColor(QPalette::Base, QColor(192, 0, 0));
    box->setPalette(red);
}

QLabel* band(const char* name, const char* caption) {
    QLabel* label = NamedLabel(name, caption);
    // A label does not paint its Window colour by itself; without this the grey band would not
    // show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(192, 192, 192));
    label->setPalette(p);
    return label;
}

QLineEdit* box(const char* name, const char* text = "") {
    auto* edit = Named(new QLineEdit(QString::fromLatin1(text)), name);
    edit->setFrame(true);
    return edit;
}

QPushButton* button(const char* name, const char* caption) {
    return Named(new QPushButton(QString::fromLatin1(caption)), name);
}

// One band's labels over its boxes; the last column (a button) keeps to the
// right edge, a stretching gap before it.
QGridLayout* fields(std::initializer_list<std::pair<QLabel*, QLineEdit*>> columns, QPushButton* right) {
    auto* grid = new QGridLayout;
    grid->setContentsMargins(8, 4, 8, 4);
    int column = 0;
    for (const auto& [label, edit] : columns) {
        grid->addWidget(label, 0, column);
        grid->addWidget(edit, 1, column);
        ++column;
    }
    if (right) {
        // The loop leaves column at the number of fields. With the four of the kick band, column 4
        // is the empty one that stretches and the button goes to column 5, spanning the label row
        // and the box row.
        grid->setColumnStretch(column, 1);
        right->setMinimumHeight(32);
        grid->addWidget(right, 0, column + 1, 2, 1);
    }
    return grid;
}

} // namespace

// The connection is kept as a plain pointer and used each time a command is sent, so it must
// outlive the control's last click.
ucManualClientManagement::ucManualClientManagement(ServerConnection* connection, QWidget* parent)
    : QWidget(parent), connection_(connection) {
    setObjectName(QStringLiteral("ucManualClientManagement"));
    lblKick = band("lblKick", "Kick");
    lblBan = band("lblBan", "Ban");
    lblGUIDBan = band("lblGUIDBan", "GUID Ban");
    txtKickName = box("txtKickName");
    txtKickReason = box("txtKickReason");
    txtKickPrivateReason = box("txtKickPrivateReason");
    txtKickTime = box("txtKickTime");
    txtBanName = box("txtBanName");
    txtBanReason = box("txtBanReason");
    txtBanPrivateReason = box("txtBanPrivateReason");
    txtGuidBanGuid = box("txtGuidBanGuid");
    // Name and IP start with the mark for "unknown" that the explaining label names, so a ban can
    // be sent with just the GUID filled in.
    txtGuidBanName = box("txtGuidBanName", "???");
    txtGuidBanIP = box("txtGuidBanIP", "???");
    txtGuidBanReason = box("txtGuidBanReason");
    cmdKick = button("cmdKick", "Kick");
    cmdBan = button("cmdBan", "Ban");
    cmdBanGuid = button("cmdBanGuid", "Ban");
    cmdBanGuidOnMultipleServers = button("cmdBanGuidOnMultipleServers", "Ban on multiple servers");
    // Matches the GUID box, which starts empty: textChanged does not fire until the text changes,
    // so the first state has to be set by hand.
    cmdBanGuidOnMultipleServers->setEnabled(false);
    lblBanGuidExplain =
        NamedLabel("lblBanGuidExplain", "If you don't know the Playername and/or the IP than fill in ???.");
    lblBanGuidExplain->setForegroundRole(QPalette::Dark);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(lblKick);
    v->addLayout(fields({{NamedLabel("lblKickName", "Name or Slotnumber:"), txtKickName},
                         {NamedLabel("lblKickReason", "Reason:"), txtKickReason},
                         {NamedLabel("lblKickPrivateReason", "Private Reason:"), txtKickPrivateReason},
                         {NamedLabel("lblKickTime", "Minutes:"), txtKickTime}},
                        cmdKick));
    v->addSpacing(8);
    v->addWidget(lblBan);
    v->addLayout(fields({{NamedLabel("lblBanName", "Name or Slotnumber:"), txtBanName},
                         {NamedLabel("lblBanReason", "Reason:"), txtBanReason},
                         {NamedLabel("lblBanPrivateReason", "Private Reason:"), txtBanPrivateReason}},
                        cmdBan));
    v->addSpacing(8);
    v->addWidget(lblGUIDBan);
    v->addLayout(fields({{NamedLabel("lblBanGuidGUID", "GUID:"), txtGuidBanGuid},
                         {NamedLabel("lblBanGuidPlayerName", "Playername:"), txtGuidBanName},
                         {NamedLabel("lblBanGuidIP", "IP:"), txtGuidBanIP},
                         {NamedLabel("lblBanGuidReason", "Reason:"), txtGuidBanReason}},
                        nullptr));
    auto* guidButtons = new QHBoxLayout;
    guidButtons->setContentsMargins(8, 0, 8, 0);
    guidButtons->addWidget(lblBanGuidExplain);
    guidButtons->addWidget(cmdBanGuid);
    guidButtons->addWidget(cmdBanGuidOnMultipleServers);
    guidButtons->addStretch(1);
    v->addLayout(guidButtons);
    v->addStretch(1);

    connect(cmdKick, &QPushButton::clicked, this, &ucManualClientManagement::cmdKick_Click);
    connect(cmdBan, &QPushButton::clicked, this, &ucManualClientManagement::cmdBan_Click);
    connect(cmdBanGuid, &QPushButton::clicked, this, &ucManualClientManagement::cmdBanGuid_Click);
    connect(cmdBanGuidOnMultipleServers, &QPushButton::clicked, this,
            &ucManualClientManagement::cmdBanGuidOnMultipleServers_Click);
    connect(txtGuidBanGuid, &QLineEdit::textChanged, this,
            [this](const QString& guid) { cmdBanGuidOnMultipleServers->setEnabled(!guid.isEmpty()); });
    // The filter sees a key before the box does, which is what lets eventFilter drop it.
    txtKickTime->installEventFilter(this);
    // An empty palette sets no colours of its own, so the box takes the inherited ones again and
    // the red is gone at the first change. The box is also the context object, so the connection
    // ends with it.
    for (QLineEdit* required : {txtKickName, txtKickTime, txtBanName, txtGuidBanGuid})
        connect(required, &QLineEdit::textChanged, required,
                [required] { required->setPalette(QPalette()); });
}

// Looks at single characters only: "1.5" and "10 " are accepted, "5m" is not, and an empty text is
// accepted because there is nothing to refuse. Whether the whole text makes usable minutes is
// decided by KickMinutes on the click.
bool ucManualClientManagement::RejectedByMinutes(const QString& typed) {
    for (QChar c : typed)
        if (!(c >= u'0' && c <= u'9') && c != u'.' && c != u' ' && c != u'\b') return true;
    return false;
}

// Returning true swallows the key, so a refused character never reaches the minutes box. Only key
// presses come through here; text that arrives another way, such as from the box's context menu,
// is first judged in cmdKick_Click.
bool ucManualClientManagement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtKickTime && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type nothing (arrows, Delete) keep their editing role.
        if (!text.isEmpty() && text.at(0).isPrint() && RejectedByMinutes(text)) return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ucManualClientManagement::sendAndRecord(const QString& command, const Row& row) {
    // Only what went out is recorded: a window that is not connected, or a
    // command Admin Control refuses, leaves no row.
    auto* kick = new KickAction(*connection_, this, {.command = command}, std::nullopt);
    // Connected before Start, so that an action which ends at once is still heard. The row is
    // captured by copy because the caller's is a temporary that may be gone when the action ends.
    // With this control as context, nothing is emitted after it is destroyed.
    connect(kick, &RconAction::ended, this, [this, row](const RconAction::Result& result) {
        if (RconAction::WentOut(result))
            emit recorded(row.type, row.guid, row.name, row.address, row.reason, row.pvtReason, row.minutes);
    });
    kick->Start();
}

void ucManualClientManagement::cmdKick_Click() {
    // A kick needs whom and a whole number of minutes (they stand bare in
    // the command): a box without them turns red and nothing is sent.
    if (!txtKickName->text().isEmpty() && !fitOrWarn({{txtKickName, "player name"}})) return;
    // The text KickMinutes returns, not the typed one, goes into both the command and the history
    // row, so the two always agree.
    const std::optional<QString> minutes = PunkBusterCommands::KickMinutes(txtKickTime->text());
    // Both boxes are judged before the return below, so a click with neither filled in turns both
    // red at once. An empty name skips the warning above, since the red already tells.
    if (txtKickName->text().isEmpty()) markRed(txtKickName);
    if (!minutes) {
        markRed(txtKickTime);
        // An empty box speaks for itself; anything else typed is told why.
        if (!txtKickTime->text().trimmed().isEmpty())
            Prompt::MsgBox(PunkBusterCommands::KickMinutesText(), Prompt::Buttons::Ok, Prompt::Icon::Warning);
    }
    if (txtKickName->text().isEmpty() || !minutes) return;
    // The row names only what a kick knows; guid and address keep the empty strings that Row gives
    // them.
    sendAndRecord(PunkBusterCommands::Kick(txtKickName->text(), *minutes, txtKickReason->text(),
                                           txtKickPrivateReason->text()),
                  {.type = QStringLiteral("K"),
                   .name = txtKickName->text(),
                   .reason = txtKickReason->text(),
                   .pvtReason = txtKickPrivateReason->text(),
                   .minutes = *minutes});
}

void ucManualClientManagement::cmdBan_Click() {
    if (txtBanName->text().isEmpty()) {
        markRed(txtBanName);
        return;
    }
    // Only the name is checked here; the two reasons go through QuotedText instead. The row below
    // keeps all three as typed, not in their quoted form, and leaves minutes empty.
    if (!fitOrWarn({{txtBanName, "player name"}})) return;
    // PunkBuster's own form, the private reason behind a bar.
    sendAndRecord("pb_sv_Ban " + PunkBusterCommands::Quoted(txtBanName->text()) + ' ' +
                      PunkBusterCommands::QuotedText(txtBanReason->text()) + " | " +
                      PunkBusterCommands::QuotedText(txtBanPrivateReason->text()),
                  {.type = QStringLiteral("B"),
                   .name = txtBanName->text(),
                   .reason = txtBanReason->text(),
                   .pvtReason = txtBanPrivateReason->text()});
}

// Only an empty GUID turns its box red. Name and address stand in the command too, so they go
// through the same fitness check, while the reason is left to GuidBan.
void ucManualClientManagement::cmdBanGuid_Click() {
    if (txtGuidBanGuid->text().isEmpty()) {
        markRed(txtGuidBanGuid);
        return;
    }
    if (!fitOrWarn({{txtGuidBanGuid, "GUID"}, {txtGuidBanName, "player name"}, {txtGuidBanIP, "address"}}))
        return;
    sendAndRecord(PunkBusterCommands::GuidBan(txtGuidBanGuid->text(), txtGuidBanName->text(),
                                              txtGuidBanIP->text(), txtGuidBanReason->text()),
                  {.type = QStringLiteral("GB"),
                   .guid = txtGuidBanGuid->text(),
                   .name = txtGuidBanName->text(),
                   .address = txtGuidBanIP->text(),
                   .reason = txtGuidBanReason->text()});
}

void ucManualClientManagement::cmdBanGuidOnMultipleServers_Click() {
    // There is no test for an empty GUID because the button is enabled only while that box holds
    // text. The values travel as typed, and no history row is emitted from here.
    emit punkBusterDialogRequested({.dialog = PunkBusterDialogRequest::Dialog::BanMultiple,
                                    .guid = txtGuidBanGuid->text(),
                                    .name = txtGuidBanName->text(),
                                    .address = txtGuidBanIP->text(),
                                    .reason = txtGuidBanReason->text()});
}
