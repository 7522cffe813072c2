// The sponsor list of the Home tab: fetched once before the ribbon is built.
#include "core/WebServices.h"
#include "platform/Cp1252.h"
#include "platform/HttpFetch.h"
#include "platform/Shell.h"
#include "shell/SponsorList.h"
#include "shell/frmMain.h"

namespace {
// The ribbon waits for the list, and the window for the ribbon: an
// unreachable host may cost the start no more than this.
constexpr int kSponsorWaitMs = 1500;
} // namespace

void frmMain::FetchSponsors() {
    // No web host, no list: nothing is asked of the placeholder.
    if (!WebServices::Configured()) return;
    const HttpFetch::Result page =
        HttpFetch::Get(WebServices::Url(QStringLiteral("mysponsor.htm")), kSponsorWaitMs);
    if (!page.ok) return;
    const SponsorList list = ParseSponsorPage(Cp1252::decode(page.body));
    sSponsorSucces = list.success;
    QString* names[] = {&sSponsorName, &sSponsorName2, &sSponsorName3, &sSponsorName4, &sSponsorName5};
    QString* links[] = {&sSponsorLink, &sSponsorLink2, &sSponsorLink3, &sSponsorLink4, &sSponsorLink5};
    for (int k = 0; k < 5; ++k) {
        *names[k] = list.names[k];
        *links[k] = list.links[k];
        sSponsorLinkTable[k + 1] = list.links[k];
    }
}

bool frmMain::OpenSponsorLink(int id) {
    const int sponsor = SponsorOfCommand(id);
    if (sponsor == 0) return false;
    const QString& link = sSponsorLinkTable[sponsor];
    // An empty link (none given, or not a web address) opens nothing.
    if (!link.isEmpty()) Shell::Open(link);
    return true;
}
