#pragma once
// The maker's web services (IP echo, sponsors, help pages, updates) live on
// one host, the global setting [Settings] WebHost ("host" or "host:port").
// Without one, or with a value of any other form, the host is a placeholder
// under the reserved domain ".invalid", which never resolves: a fresh
// install contacts nothing.
#include <QString>
#include <QUrl>

namespace WebServices {

inline constexpr const char* PlaceholderHost = "codvantor.invalid";

// The host of the web services, as set, or the placeholder.
QString Host();

// Whether a valid web host is set: without one nothing may be fetched from,
// opened on or said about the placeholder.
bool Configured();

// http://<host>/<page> on the web services' host.
QUrl Url(const QString& page);

} // namespace WebServices
