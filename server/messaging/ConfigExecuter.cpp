#include "server/messaging/ConfigExecuter.h"

#include "server/connection/ServerConnection.h"
#include "server/messaging/ConfigListing.h"

#include <QPointer>

ConfigExecuter::ConfigExecuter(ServerConnection* connection, QObject* parent)
    : QObject(parent), connection_(connection) {}

void ConfigExecuter::RetrieveConfigs() {
    // A listing still awaited is withdrawn with its owner.
    delete listing_.data();
    listing_ = new QObject(this);
    RconRequest r;
    r.command = QStringLiteral("dir / cfg");
    r.query = true;
    r.owner = listing_;
    QPointer<ConfigExecuter> self(this);
    QPointer<QObject> listing(listing_);
    // Nothing went out: the list is empty.
    connection_->Ask(r, [self, listing](const RconReply& reply) {
        if (!self || !listing) return;
        delete listing.data();
        self->FillConfigs(reply.text);
    });
}

void ConfigExecuter::FillConfigs(const QString& reply) {
    txtExecuterConfigs = reply;
    emit configListFilled(ConfigListing::Entries(txtExecuterConfigs));
}
