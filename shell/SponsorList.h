#pragma once
// The maker's sponsor page: up to five sponsors, each a name and a web link,
// read from a plain text page without widgets. The page is cut at every
// double quote; the odd pieces are the quoted values, and tokens anywhere in
// the text say which sponsors it gives.
#include <QString>

#include <array>

struct SponsorList {
    // The page gave a list: its first quoted value is not empty.
    bool success = false;
    std::array<QString, 5> names;
    // Only absolute http and https addresses; any other link is kept empty,
    // since the desktop would open it with whatever program claims it.
    std::array<QString, 5> links;
};

// Reads a sponsor page. Reading stops at the first value that the page lacks
// (too few double quotes); what was read before stays.
SponsorList ParseSponsorPage(const QString& page);

// Whether a link may be handed to the desktop: an absolute http or https
// address with a host.
bool IsWebLink(const QString& link);

// The sponsor (1 to 5) whose link a Sponsors command opens: 2051, the
// group's button, and 2052 open the first; 2053 to 2056 the second to the
// fifth. 0 for any other id.
int SponsorOfCommand(int id);
