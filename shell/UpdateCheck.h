#pragma once
// The update service's check reply and the version comparison, without
// widgets.
#include <QString>

#include <optional>

struct UpdateReply {
    QString sNewVersion;  // as received, blanks included
    QString sDownloadURL; // as received
    // The SHA-256 of the file, 64 hex digits in lower case; empty when the
    // reply gives none, or something else, in its third field.
    QString sha256;
};

// "version]spt[address" with an optional "]spt[sha256" after it; text after
// a third separator is ignored. No separator: no reply.
std::optional<UpdateReply> ParseUpdateReply(const QString& reply);

enum class VersionOrder { Older, Equal, Newer };

// Compares dot-separated whole numbers ("9" < "13" < "13.1" < "14" <
// "100"); blanks around the text do not count, and missing parts count as
// 0. A text that does not read so counts as older: it is never offered.
VersionOrder CompareVersion(const QString& offered, const QString& current);
