/*
 * Lets an admin choose a number of points on a slider and send it to the server for one player's
 * GUID, followed by a PunkBuster restart. The click turns the slider's value into a command and
 * hands it to a PunkBusterCommand on the connection of the window given at construction. That
 * action's ended signal then closes the dialog.
 */
#include "punkbuster/frmPunkbusterPWP.h"

#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "punkbuster/PunkBusterCommand.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "server/connection/model/ServerConnection.h"
#include "server/players/PunkBusterCommands.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

frmPunkbusterPWP::frmPunkbusterPWP(const ServerWindow& window, const PunkBusterDialogRequest& player,
                                   QWidget* parent)
    : QDialog(parent), sName(player.name), sGUID(player.guid), window_(window) {
    using modFormControls::Named;
    setObjectName(QStringLiteral("frmPunkbusterPWP"));
    setWindowTitle(QString());
    lblAmountOfPowerpoints = modFormControls::NamedLabel("lblAmountOfPowerpoints", "Amount of Powerpoints:");
    sldGive = Named(new QSlider(Qt::Horizontal), "sldGive");
    sldGive->setRange(0, 100);
    sldGive->setTickPosition(QSlider::TicksBelow);
    sldGive->setTickInterval(10);
    cmdPlayersWithPP = Named(new QPushButton(QStringLiteral("Give Powerpoints")), "cmdPlayersWithPP");
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblAmountOfPowerpoints);
    v->addWidget(sldGive);
    v->addWidget(cmdPlayersWithPP, 0, Qt::AlignRight);
    setMinimumWidth(280);
    connect(cmdPlayersWithPP, &QPushButton::clicked, this, &frmPunkbusterPWP::cmdPlayersWithPP_Click);
    // Comes after the captions are set; a caption set later would replace its translation.
    modMultiLanguage::ApplyLanguage(this);
}

void frmPunkbusterPWP::cmdPlayersWithPP_Click() {
    // A click while an action of this dialog is still running is dropped, so the points and the
    // restart go out once per run.
    if (RconAction::RunningOf(this)) return;
    ServerConnection* connection = window_.Connection();
    // Without a connection nothing is sent and the dialog simply closes.
    if (!connection) {
        accept();
        return;
    }
    // The restart (and the box announcing it) only follows points that went
    // out, a second later, to the same server.
    auto* action = new PunkBusterCommand(
        *connection, this,
        {.command = PunkBusterCommands::PowerGuid(sGUID, sldGive->value(), sName),
         .values = {sGUID, sName},
         .delay = 1,
         .then = QStringLiteral("pb_sv_restart"),
         .told = QStringLiteral("Punkbuster is restarting to apply the Powerpoints. This may take up to 10 "
                                "seconds.")});
    // The dialog closes once the action has ended, unless it was closed
    // otherwise meanwhile.
    connect(action, &RconAction::ended, this, [this] {
        // Calling accept() on a dialog already closed would run done() and emit finished a second
        // time.
        if (isVisible()) accept();
    });
    // Started only after the connection above, so an action that ends at once is still noticed.
    action->Start();
}

void frmPunkbusterPWP::done(int result) {
    PunkBusterDialogs::CloseAndEnd(this, result);
}
