/*
 * Parks the callback of each lookup until answer() runs it.
 */
#include "HeldLookups.h"

#include "platform/UdpSocket.h"

#include <utility>

HeldLookups::HeldLookups() {
    UdpSocket::SetResolver([this](const QString& name, Done done) {
        names << name;
        pending << std::move(done);
    });
}

HeldLookups::~HeldLookups() {
    UdpSocket::SetResolver({});
}

void HeldLookups::answer(const QList<QHostAddress>& addresses) {
    // The list is emptied before the callbacks run, so a lookup begun inside one waits for the
    // next answer().
    for (const Done& done : std::exchange(pending, {}))
        done(addresses);
}
