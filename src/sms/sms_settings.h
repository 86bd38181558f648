#pragma once

#include <QString>
#include <QStringList>

namespace session {
struct Configuration;
}

namespace sms {

// The delivery channels of `KindSend`.
enum class ChannelKind : int {
    PhoneApp = 0,     // the phone application on the local network (HTTP to SMSIP)
    WebService = 1,   // the provider's SOAP service
    DesktopPhone = 2, // a phone driven by the desktop (KDE Connect)
    Pattern = 3,      // the provider's template service
};

// The provider's server when the environment does not name another (KELVARAN_SMS_PROVIDER).
inline const QString DefaultProviderAddress = QStringLiteral("https://sms.kelvaran.ir");
inline const QString WebServicePath = QStringLiteral("/class/sms/webservice3/server.php?wsdl");
inline const QString PatternServicePath = QStringLiteral("/class/sms/wsdlservice/server.php?wsdl");
inline const QString PatternSendPath = QStringLiteral("/api/select");

// What a delivery needs to know; read once before it starts.
struct SmsSettings {
    ChannelKind kind = ChannelKind::WebService;
    QString phoneAddress;    // SMSIP: "host:port" of the phone application
    QString senderNumber;    // SMSNo
    QString user;            // FUsrNm
    QString password;        // FPsswrd (from the secret store when it is kept there)
    QString providerAddress; // scheme and host of the provider
    int timeoutMs = 30000;   // one request
    int pauseMs = 2000;      // between two messages handed to a desktop-driven phone
    QStringList searchPath;  // where kdeconnect-cli is looked for; empty: PATH

    static SmsSettings fromConfiguration(const session::Configuration& config);
};

} // namespace sms
