#include "server/messaging/ConfigExecuter.h"

#include "server/connection/RconAction.h"
#include "server/connection/ServerConnection.h"
#include "server/messaging/ConfigListing.h"

namespace {

// The listing as a quiet action of the executer: one question, whose reply
// (or its absence) the executer reads when it ends.
class ConfigListingRead : public RconAction {
public:
    ConfigListingRead(ServerConnection& connection, QObject* owner) : RconAction(connection, owner) {
        SetQuiet(true);
        Steps<ConfigListingRead>({&ConfigListingRead::ask});
    }

private:
    void ask() {
        RconRequest r = Request(QStringLiteral("dir / cfg"));
        r.query = true;
        Ask(r);
    }
};

} // namespace

ConfigExecuter::ConfigExecuter(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

ConfigExecuter::~ConfigExecuter() {
    if (listing_) listing_->disconnect(this);
    RconAction::CancelAllOf(this);
}

void ConfigExecuter::RetrieveConfigs() {
    // A listing still awaited is withdrawn, unheard.
    if (listing_) {
        listing_->disconnect(this);
        listing_->Cancel();
    }
    auto* listing = new ConfigListingRead(*connection_, this);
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
