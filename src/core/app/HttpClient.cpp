/*
 * Get and PostForm share one blocking wait. Each hands Await a lambda that starts its request on a
 * local QNetworkAccessManager, and Await runs a local event loop until the reply finishes or a
 * single-shot timer aborts it. The result carries the body and content type on success, and an
 * error text otherwise. The manager, loop, timer and reply all end before the call returns.
 */
#include "core/app/HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace {

// Waits for the reply that `start` sends, up to the time-out.
THttpClient::TResult
Await(const QString& address, int timeoutMs,
      const std::function<QNetworkReply*(QNetworkAccessManager&, QNetworkRequest&)>& start) {
    THttpClient::TResult result;
    const QUrl url(address);
    // A malformed address, or one without a scheme, is refused before any network object is made.
    if (!url.isValid() || url.scheme().isEmpty()) {
        result.error = QStringLiteral("无效的地址: %1").arg(address);
        return result;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    // The transfer time-out covers stalls while data flows; the deadline timer below bounds the
    // request as a whole.
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = start(manager, request);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    // Aborting makes the reply finish, which quits the loop through the finished connection;
    // timedOut tells this case apart from other network errors.
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    // A reply that has already finished will not emit finished again, so the loop is skipped for
    // it.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (reply->error() != QNetworkReply::NoError || timedOut) {
        result.error = timedOut ? QStringLiteral("请求超时.") : reply->errorString();
    } else {
        result.ok = true;
        result.body = reply->readAll();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    }
    // The reply is deleted here, before the manager on the stack is destroyed.
    delete reply;
    return result;
}

} // namespace

THttpClient::TResult THttpClient::Get(const QString& address, int timeoutMs) {
    return Await(address, timeoutMs, [](QNetworkAccessManager& manager, QNetworkRequest& request) {
        return manager.get(request);
    });
}

THttpClient::TResult THttpClient::PostForm(const QString& address,
                                           const QList<QPair<QString, QString>>& fields,
                                           int timeoutMs) {
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Names and values are percent-encoded: the fields a=1 and b="x y" give the body
        // a=1&b=x%20y.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return Await(address, timeoutMs,
                 [&body](QNetworkAccessManager& manager, QNetworkRequest& request) {
                     request.setHeader(QNetworkRequest::ContentTypeHeader,
                                       QStringLiteral("application/x-www-form-urlencoded"));
                     return manager.post(request, body);
                 });
}
