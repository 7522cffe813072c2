#include "platform/HttpFetch.h"

#include "platform/ReservedHosts.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

namespace HttpFetch {

namespace {

// A request that cannot be made: no host, or one that never resolves.
std::optional<Result> refused(const QUrl& url) {
    if (url.isValid() && !url.host().isEmpty() && !ReservedHosts::NeverResolves(url.host()))
        return std::nullopt;
    Result result;
    result.code = QNetworkReply::HostNotFoundError;
    result.text = QStringLiteral("Host %1 not found").arg(url.host());
    return result;
}

// How one request is going: aborted for taking too long or growing too big.
struct Watch {
    bool timedOut = false;
    bool tooLong = false;
};

// Starts the request with its deadline and size bound.
QNetworkReply* start(QNetworkAccessManager& manager, const QUrl& url, int timeoutMs, qint64 maxBytes,
                     const std::shared_ptr<Watch>& watch) {
    QNetworkReply* reply = manager.get(QNetworkRequest(url));
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply, watch] {
        watch->timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [reply, watch, maxBytes](qint64 received, qint64) {
                         if (received > maxBytes) {
                             watch->tooLong = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    // The request goes out from the event loop; the deadline counts from
    // then, so that what the caller does first (a window's start-up on a
    // slow machine) is not taken for a slow server.
    QTimer::singleShot(0, deadline, [deadline, timeoutMs] { deadline->start(timeoutMs); });
    return reply;
}

Result resultOf(QNetworkReply* reply, Watch watch, int timeoutMs, qint64 maxBytes) {
    Result result;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!watch.timedOut && !watch.tooLong && status.isValid()) {
        result.code = status.toInt();
        result.text = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.ok = reply->error() == QNetworkReply::NoError && result.code >= 200 && result.code < 300;
        if (result.ok) result.body = reply->readAll();
        watch.tooLong = result.body.size() > maxBytes;
    }
    const auto fail = [&result](int code, const QString& text) {
        result = Result();
        result.code = code;
        result.text = text;
    };
    if (watch.timedOut)
        fail(QNetworkReply::TimeoutError, QStringLiteral("No answer within %1 s").arg(timeoutMs / 1000.0));
    else if (watch.tooLong)
        fail(QNetworkReply::UnknownContentError,
             QStringLiteral("The answer is longer than %1 bytes").arg(maxBytes));
    else if (!status.isValid())
        fail(reply->error(), reply->errorString());
    return result;
}

} // namespace

void GetLater(const QUrl& url, int timeoutMs, QObject* context, std::function<void(const Result&)> done,
              qint64 maxBytes) {
    QPointer<QObject> receiver(context);
    if (auto failed = refused(url)) {
        // Answered from the event loop all the same, as a real request is.
        QTimer::singleShot(0, context, [done, result = *failed] { done(result); });
        return;
    }
    auto* manager = new QNetworkAccessManager(context);
    auto watch = std::make_shared<Watch>();
    QNetworkReply* reply = start(*manager, url, timeoutMs, maxBytes, watch);
    QObject::connect(reply, &QNetworkReply::finished, manager, [=] {
        const Result result = resultOf(reply, *watch, timeoutMs, maxBytes);
        manager->deleteLater();
        if (receiver) done(result);
    });
}

} // namespace HttpFetch
