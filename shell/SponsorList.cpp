#include "shell/SponsorList.h"

#include <QStringList>
#include <QUrl>

namespace {

// Each sponsor's values lie six pieces after the one before: the name in
// piece 1, 7, 13, ... and the link two pieces after its name.
constexpr int kFirstName = 1;
constexpr int kLinkAfterName = 2;
constexpr int kPiecesPerSponsor = 6;

} // namespace

SponsorList ParseSponsorPage(const QString& page) {
    SponsorList list;
    const QStringList pieces = page.split(QLatin1Char('"'));
    if (pieces.size() <= kFirstName) return list;
    list.success = !pieces.at(kFirstName).isEmpty();
    for (int k = 0; k < int(list.names.size()); ++k) {
        const QString suffix = k == 0 ? QString() : QString::number(k + 1);
        const int name = kFirstName + k * kPiecesPerSponsor;
        const int link = name + kLinkAfterName;
        // The tokens are matched anywhere: a numbered token also holds the
        // unnumbered one, so sponsor 1 is read whenever any sponsor is.
        if (page.contains(QStringLiteral("VNSPONSORNAME") + suffix)) {
            if (name >= pieces.size()) return list;
            list.names[k] = pieces.at(name);
        }
        if (page.contains(QStringLiteral("VNSPONSORURL") + suffix)) {
            if (link >= pieces.size()) return list;
            const QString& value = pieces.at(link);
            list.links[k] = IsWebLink(value) ? value : QString();
        }
    }
    return list;
}

bool IsWebLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

int SponsorOfCommand(int id) {
    if (id == 2051 || id == 2052) return 1;
    if (id >= 2053 && id <= 2056) return id - 2051;
    return 0;
}
