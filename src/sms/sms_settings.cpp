/*
 * Reads the delivery settings from the session configuration once: text fields are trimmed, and a
 * KindSend outside 0 to 3 falls back to the web service.
 */
#include "sms/sms_settings.h"

#include "session/program_state.h"

namespace sms {

SmsSettings SmsSettings::fromConfiguration(const session::Configuration& config)
{
    SmsSettings s;
    s.kind =
        config.KindSend >= 0 && config.KindSend <= 3 ? ChannelKind(config.KindSend) : ChannelKind::WebService;
    s.phoneAddress = config.SMSIP.trimmed();
    s.senderNumber = config.SMSNo.trimmed();
    s.user = config.FUsrNm.trimmed();
    // The password is the only field taken untrimmed.
    s.password = config.FPsswrd;
    // If this environment variable is set to something other than blanks, it replaces the default
    // provider address.
    const QString provider = qEnvironmentVariable("KELVARAN_SMS_PROVIDER").trimmed();
    s.providerAddress = provider.isEmpty() ? DefaultProviderAddress : provider;
    return s;
}

} // namespace sms
