#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;

namespace sms {

// One HTTP POST made to wait for its answer on the calling thread (a delivery worker). The
// manager must belong to that thread.
struct HttpAnswer {
    enum class Fault {
        None,
        NotConnected, // nothing reached the peer: the message was not handed over
        Interrupted,  // the request went out but no answer came (time-out, closed): maybe handed over
    };
    Fault fault = Fault::None;
    int status = 0; // HTTP status code
    QByteArray body;
    QString errorText;

    bool ok() const { return fault == Fault::None; }
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

HttpAnswer postAndWait(QNetworkAccessManager& manager, const QUrl& url, const HttpHeaders& headers,
                       const QByteArray& body, int timeoutMs);

} // namespace sms
