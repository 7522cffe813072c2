#include "server/players/AutoScreenshots.h"

#include "server/connection/RconProtocol.h"
#include "server/connection/ServerConnection.h"

#include <QPointer>

AutoScreenshots::AutoScreenshots(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

void AutoScreenshots::SwitchAutoScreenshots(bool on) {
    // As a console command: a refusal shows its permission box.
    RconRequest command;
    command.command = on ? QStringLiteral("PB_SV_AutoSs 1") : QStringLiteral("PB_SV_AutoSs 0");
    command.console = true;
    QPointer<AutoScreenshots> self(this);
    connection_->Ask(command, [self](const RconReply& sent) {
        if (!self || sent.sent != RconSent::Yes) return;
        // The question goes quietly: the console keeps what it shows.
        RconRequest question;
        question.command = QStringLiteral("PB_SV_AutoSs");
        question.query = true;
        question.owner = self;
        question.conversation = self->connection_->Conversation();
        self->connection_->Ask(question, [self](const RconReply& reply) {
            if (self && reply.answered) self->ReadState(reply.text);
        });
    });
}

void AutoScreenshots::ReadState(const QString& reply) {
    // Only an answer says what the state is; without one the button keeps
    // what it showed.
    if (const auto on = Rcon::AutoScreenshotsState(reply); on && *on != bPB_AutoSS) {
        bPB_AutoSS = *on;
        emit changed();
    }
}
