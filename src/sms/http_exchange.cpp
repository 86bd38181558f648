#include "sms/http_exchange.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace sms {

HttpAnswer postAndWait(QNetworkAccessManager& manager, const QUrl& url, const HttpHeaders& headers,
                       const QByteArray& body, int timeoutMs)
{
    QNetworkRequest request(url);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    request.setTransferTimeout(timeoutMs);
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();

    HttpAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen())
        answer.body = reply->readAll();
    const QNetworkReply::NetworkError error = reply->error();
    // A status from the peer is an answer, even an error status: the caller reads it.
    if (error != QNetworkReply::NoError && answer.status == 0) {
        answer.errorText = reply->errorString();
        const bool neverReached =
            error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
            error == QNetworkReply::NetworkSessionFailedError || error == QNetworkReply::UnknownNetworkError;
        // Anything else may have happened after the peer read the request: treated as handed over
        // as far as retrying goes, so a message is never sent twice.
        answer.fault = neverReached ? HttpAnswer::Fault::NotConnected : HttpAnswer::Fault::Interrupted;
    }
    reply->deleteLater();
    return answer;
}

} // namespace sms
