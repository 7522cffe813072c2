#pragma once
// One HTTP GET whose body is wanted as a whole, answered from the event
// loop: nothing waits for it, the caller goes on from its done.
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>

class QObject;

namespace HttpFetch {

struct Result {
    bool ok = false; // an answer with a 2xx status arrived in time
    int code = 0;    // the HTTP status, or else a number for the failure
    QString text;    // the status's reason phrase, or what went wrong
    QByteArray body; // at most maxBytes of it
};

// Fetches url; done gets the result later from the event loop, unless
// context is gone by then (the request goes with it). A host under the
// reserved domain ".invalid" fails without a request; no answer within
// timeoutMs fails; a body longer than maxBytes fails.
void GetLater(const QUrl& url, int timeoutMs, QObject* context, std::function<void(const Result&)> done,
              qint64 maxBytes = 64 * 1024);

} // namespace HttpFetch
