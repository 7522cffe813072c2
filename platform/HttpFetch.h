#pragma once
// One HTTP GET whose body is wanted as a whole, waited for without freezing
// the program: the event loop runs until the answer is in or the time is
// up, so anything may happen meanwhile (callers hold windows in QPointer).
#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QObject;

namespace HttpFetch {

struct Result {
    bool ok = false; // an answer with a 2xx status arrived in time
    int code = 0;    // the HTTP status, or else a number for the failure
    QString text;    // the status's reason phrase, or what went wrong
    QByteArray body; // at most maxBytes of it
};

// Fetches url. A host under the reserved domain ".invalid" fails at once
// without a request; no answer within timeoutMs fails; a body longer than
// maxBytes fails.
Result Get(const QUrl& url, int timeoutMs, qint64 maxBytes = 64 * 1024);

// The same without waiting: done gets the result later from the event loop,
// unless context is gone by then (the request goes with it).
void GetLater(const QUrl& url, int timeoutMs, QObject* context, std::function<void(const Result&)> done,
              qint64 maxBytes = 64 * 1024);

} // namespace HttpFetch
