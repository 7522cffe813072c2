#include "platform/HttpFetch.h"

#include "platform/ReservedHosts.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace HttpFetch {

Result Get(const QUrl& url, int timeoutMs, qint64 maxBytes) {
    Result result;
    if (!url.isValid() || url.host().isEmpty() || ReservedHosts::NeverResolves(url.host())) {
        result.code = QNetworkReply::HostNotFoundError;
        result.text = QStringLiteral("Host %1 not found").arg(url.host());
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    QNetworkReply* reply = manager.get(request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false, tooLong = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
        if (received > maxBytes) {
            tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished()) loop.exec();
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!timedOut && !tooLong && status.isValid()) {
        result.code = status.toInt();
        result.text = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        result.ok = reply->error() == QNetworkReply::NoError && result.code >= 200 && result.code < 300;
        if (result.ok) result.body = reply->readAll();
        tooLong = result.body.size() > maxBytes;
    }
    const auto fail = [&result](int code, const QString& text) {
        result = Result();
        result.code = code;
        result.text = text;
    };
    if (timedOut)
        fail(QNetworkReply::TimeoutError, QStringLiteral("No answer within %1 s").arg(timeoutMs / 1000.0));
    else if (tooLong)
        fail(QNetworkReply::UnknownContentError,
             QStringLiteral("The answer is longer than %1 bytes").arg(maxBytes));
    else if (!status.isValid())
        fail(reply->error(), reply->errorString());
    // The reply goes with the manager.
    return result;
}

} // namespace HttpFetch
