#include "punkbuster/frmPunkbusterPWP.h"

#include "core/modDoEvent.h"
#include "core/modFormControls.h"
#include "core/modMultiLanguage.h"
#include "platform/App.h"
#include "platform/Prompt.h"
#include "punkbuster/PunkBusterDialogs.h"
#include "server/connection/ServerConnection.h"
#include "server/players/PunkBusterCommands.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

frmPunkbusterPWP::frmPunkbusterPWP(QWidget* parent) : QDialog(parent), window_(ServerWindows::Active()) {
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
    modMultiLanguage::ApplyLanguage(this);
}

void frmPunkbusterPWP::cmdPlayersWithPP_Click() {
    const QPointer<frmPunkbusterPWP> self(this);
    const ServerWindow window = window_;
    if (!window || !PunkBusterDialogs::FitOrWarn({sGUID, sName}) || !window) {
        if (self) accept();
        return;
    }
    const RconConversation conversation = window.Connection()->Conversation();
    window.Connection()->SendCommand(
        PunkBusterCommands::PowerGuid(sGUID, sldGive->value(), sName), RconLane::Admin,
        [self, window, conversation](const RconReply& reply) {
            if (!self) return;
            if (reply.sent != RconSent::Yes) {
                self->accept();
                return;
            }
            // The restart (and the box announcing it) only follows points
            // that went out, a second later, to the same server.
            modDoEvent::After(1, self, [self, window, conversation] {
                if (window)
                    window.Connection()->SendCommand(QStringLiteral("pb_sv_restart"), RconLane::Admin, {},
                                                     conversation);
                Prompt::MsgBox(QStringLiteral("Punkbuster is restarting to apply the Powerpoints. This may "
                                              "take up to 10 seconds."),
                               Prompt::Buttons::Ok, Prompt::Icon::Information,
                               QLatin1String(App::ProductName));
                if (self) self->accept();
            });
        });
}
