/*
 * Sends queued messages over three channels: a form POST to a phone application, SOAP calls to a
 * provider web service, and a JSON request to a pattern service. Each channel's send first checks
 * whether the message has a pattern code. It then builds a body, posts it through postAndWait and
 * maps the result to a SendOutcome. A NotConnected fault becomes refused. An Interrupted fault
 * becomes uncertain, because the request may already have arrived. The web service and pattern
 * channels also define open, which runs GetCredit and returns a failure text, or nothing when the
 * account answers.
 */
#include "sms/network_channels.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

QUrl providerUrl(const SmsSettings& s, const QString& path)
{
    QString base = s.providerAddress;
    while (base.endsWith(u'/'))
        base.chop(1);
    return QUrl(base + path);
}

// A JSON string literal of `text`: quotes, escapes, UTF-8.
QByteArray jsonString(const QString& text)
{
    // Serialising a one-element array yields ["..."] with quoting and escaping already done; mid
    // then drops the two bracket bytes, so a"b becomes "a\"b" including its quotes.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// Both key and value are written as JSON strings, so numeric values also reach the service as
// text.
QByteArray member(const QString& key, const QString& value)
{
    return jsonString(key) + ':' + jsonString(value);
}

QList<SoapArgument> credentials(const SmsSettings& s)
{
    return {SoapArgument::text(u"user"_s, s.user), SoapArgument::text(u"pass"_s, s.password)};
}

// GetCredit: nothing when the account answers, else the failure.
std::optional<QString> checkCredit(QNetworkAccessManager& manager, const SmsSettings& s, const QString& path,
                                   const QString& connectFailure)
{
    const SoapCall call =
        callSoap(manager, providerUrl(s, path), u"GetCredit"_s, credentials(s), s.timeoutMs);
    // Any transport fault yields the caller's own connect-failure text instead of the transport's
    // error text.
    if (call.fault != HttpAnswer::Fault::None)
        return connectFailure;
    // No transport fault but not ok means an HTTP or SOAP failure whose message callSoap has
    // already built.
    if (!call.ok)
        return call.value;
    // The operation answered; splitProviderAnswer decides whether the provider's reply text means
    // success.
    const ProviderAnswer answer = splitProviderAnswer(call.value);
    if (!answer.ok)
        return answer.value;
    return std::nullopt;
}

} // namespace

QString phoneUnreachableText()
{
    return u"ارتباط با دستگاه موبايل برقرار نيست"_s;
}

QString internetUnreachableText()
{
    return u"ارتباط به اينترنت را کنترل نماييد"_s;
}

QString patternConnectFailedText()
{
    return u"خطا در اتصال به وب سرويس ُ اتصال به اینترنت را بررسی نمایید"_s;
}

QString patternSendFailedText()
{
    return u"خطا در ارسال اطلاعات ُ اتصال به اینترنت را بررسی نمایید"_s;
}

QByteArray phoneAppForm(const QString& numbers, const QString& text)
{
    // Both values are percent-encoded, so a ';' between numbers or an '&' in the text cannot split
    // the form fields.
    return "numbers=" + QUrl::toPercentEncoding(numbers) + "&text=" + QUrl::toPercentEncoding(text);
}

QByteArray patternJson(const SmsSettings& s, const QueuedMessage& m)
{
    // Members are written in this fixed order with pattern value names lowercased; with one value
    // ("Name","X") the tail reads "inputData":[{ "name":"X"}], and with none it reads
    // "inputData":[{ }].
    QByteArray inner = "{ ";
    for (qsizetype i = 0; i < m.patternValues.size(); ++i) {
        if (i > 0)
            inner += ", ";
        inner += member(m.patternValues.at(i).first.toLower(), m.patternValues.at(i).second);
    }
    inner += '}';
    return '{' + member(u"op"_s, u"pattern"_s) + ", " + member(u"user"_s, s.user) + ", " +
           member(u"pass"_s, s.password) + ", " + member(u"fromNum"_s, s.senderNumber) + ", " +
           member(u"toNum"_s, m.mobile) + ',' + member(u"patternCode"_s, m.patternCode) + ", " +
           jsonString(u"inputData"_s) + ":[" + inner + "]}";
}

PhoneAppChannel::PhoneAppChannel(SmsSettings settings) : m_settings(std::move(settings)) {}

SendOutcome PhoneAppChannel::send(const QueuedMessage& m)
{
    // Messages with a pattern code are refused here; only PatternChannel accepts them.
    if (!m.patternCode.isEmpty())
        return SendOutcome::refused(u"اين پيامک براي ارسال با پترن ساخته شده است"_s);
    const QUrl url(u"http://"_s + m_settings.phoneAddress + u"/?"_s);
    const HttpAnswer a =
        postAndWait(m_manager, url, {{"Content-Type", "application/x-www-form-urlencoded; charset=utf-8"}},
                    phoneAppForm(m.mobile, m.text), m_settings.timeoutMs);
    // A request that never connected was surely not delivered, so it is refused; an interrupted
    // one may have reached the phone, so it is uncertain.
    if (a.fault == HttpAnswer::Fault::NotConnected)
        return SendOutcome::refused(phoneUnreachableText());
    if (a.fault == HttpAnswer::Fault::Interrupted)
        return SendOutcome::uncertain(phoneUnreachableText());
    // Any status outside 200–299 is a refusal with the status appended; for example, 404 gives the
    // unreachable text followed by " (404)".
    if (a.status < 200 || a.status > 299)
        return SendOutcome::refused(phoneUnreachableText() + u" ("_s + QString::number(a.status) + u')');
    return SendOutcome::sent(QString::fromUtf8(a.body).trimmed());
}

// A transport failure returns its fault and errorText. A SOAP fault in the body returns fault
// None, ok false and a prefixed message. Otherwise the parsed value is returned with ok true. The
// SOAPAction header carries soapAction(operation) in double quotes.
SoapCall callSoap(QNetworkAccessManager& manager, const QUrl& endpoint, const QString& operation,
                  const QList<SoapArgument>& arguments, int timeoutMs)
{
    const HttpAnswer a = postAndWait(
        manager, endpoint,
        {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", '"' + soapAction(operation) + '"'}},
        soapRequest(operation, arguments), timeoutMs);
    if (!a.ok())
        return {a.fault, false, a.errorText};
    const SoapAnswer answer = parseSoapAnswer(a.body);
    if (!answer.ok)
        return {HttpAnswer::Fault::None, false, u"خطاي وب سرويس: "_s + answer.fault};
    return {HttpAnswer::Fault::None, true, answer.value};
}

WebServiceChannel::WebServiceChannel(SmsSettings settings) : m_settings(std::move(settings)) {}

std::optional<QString> WebServiceChannel::open()
{
    return checkCredit(m_manager, m_settings, WebServicePath, internetUnreachableText());
}

SendOutcome WebServiceChannel::send(const QueuedMessage& m)
{
    if (!m.patternCode.isEmpty())
        return SendOutcome::refused(u"اين پيامک براي ارسال با پترن ساخته شده است"_s);
    // The mobile field may hold several numbers separated by ';', and empty pieces are skipped, so
    // "a;;b;" is sent as the two-element array [a, b].
    const QList<SoapArgument> arguments{
        SoapArgument::text(u"fromNum"_s, m_settings.senderNumber),
        SoapArgument::array(u"toNum"_s, m.mobile.split(u';', Qt::SkipEmptyParts)),
        SoapArgument::text(u"messageContent"_s, m.text),
        SoapArgument::text(u"messageType"_s, {}),
        SoapArgument::text(u"user"_s, m_settings.user),
        SoapArgument::text(u"pass"_s, m_settings.password),
    };
    const SoapCall call = callSoap(m_manager, providerUrl(m_settings, WebServicePath), u"SendSMS"_s,
                                   arguments, m_settings.timeoutMs);
    if (call.fault == HttpAnswer::Fault::NotConnected)
        return SendOutcome::refused(internetUnreachableText());
    if (call.fault == HttpAnswer::Fault::Interrupted)
        return SendOutcome::uncertain(internetUnreachableText());
    // Without a transport fault, ok false carries an HTTP or SOAP failure text that callSoap has
    // already composed.
    if (!call.ok)
        return SendOutcome::refused(call.value);
    // Even a successful SOAP call is refused when splitProviderAnswer reads the provider's reply
    // as a failure.
    const ProviderAnswer answer = splitProviderAnswer(call.value);
    if (!answer.ok)
        return SendOutcome::refused(answer.value);
    return SendOutcome::sent(answer.value);
}

PatternChannel::PatternChannel(SmsSettings settings) : m_settings(std::move(settings)) {}

std::optional<QString> PatternChannel::open()
{
    return checkCredit(m_manager, m_settings, PatternServicePath, patternConnectFailedText());
}

SendOutcome PatternChannel::send(const QueuedMessage& m)
{
    // The reverse of the other channels: only messages that carry a pattern code are sent here.
    if (m.patternCode.isEmpty())
        return SendOutcome::refused(u"اين پيامک براي ارسال با پترن ساخته نشده است"_s);
    const HttpAnswer a =
        postAndWait(m_manager, providerUrl(m_settings, PatternSendPath),
                    {{"Content-Type", "application/json"}}, patternJson(m_settings, m), m_settings.timeoutMs);
    // Every refusal or uncertainty from this channel passes true as SendOutcome's second argument,
    // which the other two channels never do.
    if (a.fault == HttpAnswer::Fault::NotConnected)
        return SendOutcome::refused(patternSendFailedText(), true);
    if (a.fault == HttpAnswer::Fault::Interrupted)
        return SendOutcome::uncertain(patternSendFailedText(), true);
    // Only status 200 counts as sent; any other status is refused, with the service's reply body
    // as the reason.
    if (a.status != 200)
        return SendOutcome::refused(QString::fromUtf8(a.body), true);
    return SendOutcome::sent(QString::fromUtf8(a.body));
}

} // namespace sms
