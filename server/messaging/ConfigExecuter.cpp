/*
 * Runs one quiet directory question at a time: the action's ended signal hands its reply text to
 * FillConfigs, which keeps the text and emits the file names parsed from it.
 */
#include "server/messaging/ConfigExecuter.h"

#include "server/connection/model/ServerConnection.h"
#include "server/messaging/ConfigListing.h"
#include "server/messaging/QuietRead.h"

ConfigExecuter::ConfigExecuter(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

ConfigExecuter::~ConfigExecuter() {
    // Disconnected before CancelAllOf, so that an action ending through the cancel cannot call
    // FillConfigs on an object already being destroyed.
    if (listing_) listing_->disconnect(this);
    RconAction::CancelAllOf(this);
}

void ConfigExecuter::RetrieveConfigs() {
    // A listing still awaited is withdrawn, unheard.
    if (listing_) {
        listing_->disconnect(this);
        listing_->Cancel();
    }
    RconRequest question;
    question.command = QStringLiteral("dir / cfg");
    question.query = true;
    auto* listing = new QuietRead(*connection_, this, question);
    listing_ = listing;
    // Nothing went out: the list is empty.
    connect(listing, &RconAction::ended, this,
            [this](const RconAction::Result& result) { FillConfigs(result.reply.text); });
    listing->Start();
}

void ConfigExecuter::FillConfigs(const QString& reply) {
    txtExecuterConfigs = reply;
    emit configListFilled(ConfigListing::Entries(txtExecuterConfigs));
}
