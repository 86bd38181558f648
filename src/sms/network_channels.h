#pragma once

#include "sms/channel.h"
#include "sms/http_exchange.h"
#include "sms/soap_envelope.h"

#include <QNetworkAccessManager>

namespace sms {

// Messages of the network channels' requests and failures, as the progress log shows them.
QString phoneUnreachableText();     // "ارتباط با دستگاه موبايل برقرار نيست"
QString internetUnreachableText();  // "ارتباط به اينترنت را کنترل نماييد"
QString patternConnectFailedText(); // "خطا در اتصال به وب سرويس ُ …"
QString patternSendFailedText();    // "خطا در ارسال اطلاعات ُ …"

// The body the phone application gets: numbers=…&text=…, UTF-8, form-encoded.
QByteArray phoneAppForm(const QString& numbers, const QString& text);
// The pattern service's JSON text, laid out as the service expects it.
QByteArray patternJson(const SmsSettings& settings, const QueuedMessage& message);

// Channel 0: an HTTP form to the phone application at SMSIP.
class PhoneAppChannel final : public Channel {
public:
    explicit PhoneAppChannel(SmsSettings settings);
    SendOutcome send(const QueuedMessage& message) override;

private:
    SmsSettings m_settings;
    QNetworkAccessManager m_manager;
};

// A SOAP call to the provider: the operation's answer text, or the failure in Persian.
struct SoapCall {
    HttpAnswer::Fault fault = HttpAnswer::Fault::None;
    bool ok = false;
    QString value; // the answer when ok, else the failure
};
SoapCall callSoap(QNetworkAccessManager& manager, const QUrl& endpoint, const QString& operation,
                  const QList<SoapArgument>& arguments, int timeoutMs);

// Channel 1: GetCredit once, then SendSMS per message.
class WebServiceChannel final : public Channel {
public:
    explicit WebServiceChannel(SmsSettings settings);
    std::optional<QString> open() override;
    SendOutcome send(const QueuedMessage& message) override;

private:
    SmsSettings m_settings;
    QNetworkAccessManager m_manager;
};

// Channel 3: GetCredit on the template service, then one JSON request per message.
class PatternChannel final : public Channel {
public:
    explicit PatternChannel(SmsSettings settings);
    std::optional<QString> open() override;
    SendOutcome send(const QueuedMessage& message) override;

private:
    SmsSettings m_settings;
    QNetworkAccessManager m_manager;
};

} // namespace sms
