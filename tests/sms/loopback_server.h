#pragma once

// A small HTTP peer on 127.0.0.1 that plays the phone application and the SMS provider: it
// records every request as it arrived (method, path, headers, body) and answers each from a
// script, or never answers (to make the caller's time-out run out).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>

#include "sms/sms_queue.h"

#include <functional>

namespace smstest {

struct Request {
    QByteArray method;
    QByteArray path;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
};

struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "text/plain; charset=utf-8";
    bool silent = false; // keep the connection open and never answer

    static Reply text(const QByteArray& body, int status = 200)
    {
        return {status, body, "text/plain; charset=utf-8", false};
    }
    static Reply soap(const QByteArray& body, int status = 200)
    {
        return {status, body, "text/xml; charset=utf-8", false};
    }
    static Reply none() { return {0, {}, {}, true}; }
};

class LoopbackServer : public QObject {
public:
    LoopbackServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { readFrom(s); });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port()); }
    void answer(const Reply& r) { m_replies.append(r); }
    // Called with each request before it is answered (a test may end the caller there).
    std::function<void(const Request&)> onRequest;
    // Answers when the script has run out.
    Reply fallback = Reply::text("OK");
    const QList<Request>& requests() const { return m_requests; }

private:
    void readFrom(QTcpSocket* s)
    {
        QByteArray& buffer = m_buffers[s];
        buffer += s->readAll();
        const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        Request r;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        r.method = first.value(0);
        r.path = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                r.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                 lines.at(i).mid(colon + 1).trimmed());
        }
        const qsizetype length = r.headers.value("content-length").toLongLong();
        if (buffer.size() < headEnd + 4 + length)
            return;
        r.body = buffer.mid(headEnd + 4, length);
        buffer.remove(0, headEnd + 4 + length);
        m_requests.append(r);
        if (onRequest)
            onRequest(r);
        const Reply reply = m_replies.isEmpty() ? fallback : m_replies.takeFirst();
        if (reply.silent)
            return;
        s->write("HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\nContent-Type: " + reply.contentType +
                 "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                 "\r\nConnection: close\r\n\r\n" + reply.body);
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QList<Reply> m_replies;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// A SOAP answer of the provider's service carrying `value`.
inline QByteArray soapReturn(const QByteArray& operation, const QByteArray& value)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"urn:smsserver\">"
           "<SOAP-ENV:Body><ns1:" +
           operation +
           "Response><return xsi:type=\"xsd:string\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
           value + "</return></ns1:" + operation + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The status of every queued message, in order.
inline QList<int> queueStatuses(const db::Books& books)
{
    QList<int> s;
    for (const sms::QueuedMessage& m : sms::SmsQueue(books).all())
        s.append(m.status);
    return s;
}

inline QByteArray soapFault(const QByteArray& text)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><SOAP-ENV:Fault>"
           "<faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
           text + "</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

} // namespace smstest
