// The sponsor list of the Home tab: asked for once at start-up; the Sponsors
// group joins the ribbon when the answer is in.
#include "core/WebServices.h"
#include "platform/Cp1252.h"
#include "platform/HttpFetch.h"
#include "platform/Shell.h"
#include "ribbon/CreateRibbonBar.h"
#include "shell/SponsorList.h"
#include "shell/frmMain.h"

namespace {
// An unreachable host gives up after this; the Sponsors group then stays away.
constexpr int kSponsorWaitMs = 1500;
} // namespace

void frmMain::FetchSponsors() {
    // No web host, no list: nothing is asked of the placeholder.
    if (!WebServices::Configured()) {
        QMetaObject::invokeMethod(this, &frmMain::sponsorsRead, Qt::QueuedConnection);
        return;
    }
    HttpFetch::GetLater(WebServices::Url(QStringLiteral("mysponsor.htm")), kSponsorWaitMs, this,
                        [this](const HttpFetch::Result& page) {
                            if (page.ok) readSponsors(page.body);
                            emit sponsorsRead();
                        });
}

void frmMain::readSponsors(const QByteArray& body) {
    const SponsorList list = ParseSponsorPage(Cp1252::decode(body));
    sSponsorSucces = list.success;
    QString* names[] = {&sSponsorName, &sSponsorName2, &sSponsorName3, &sSponsorName4, &sSponsorName5};
    QString* links[] = {&sSponsorLink, &sSponsorLink2, &sSponsorLink3, &sSponsorLink4, &sSponsorLink5};
    for (int k = 0; k < 5; ++k) {
        *names[k] = list.names[k];
        *links[k] = list.links[k];
        sSponsorLinkTable[k + 1] = list.links[k];
    }
    // The ribbon is up by now: the group joins the Home tab.
    if (ribbon_ && sSponsorSucces)
        AddSponsorGroup(ribbon_, {sSponsorName, sSponsorName2, sSponsorName3, sSponsorName4, sSponsorName5});
}

bool frmMain::OpenSponsorLink(int id) {
    const int sponsor = SponsorOfCommand(id);
    if (sponsor == 0) return false;
    const QString& link = sSponsorLinkTable[sponsor];
    // An empty link (none given, or not a web address) opens nothing.
    if (!link.isEmpty()) Shell::Open(link);
    return true;
}
