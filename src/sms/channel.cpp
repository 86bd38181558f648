/*
 * Picks the channel class for the configured kind. WebService, and any value outside the listed
 * cases, both fall through to the web service channel.
 */
#include "sms/channel.h"

#include "sms/desktop_phone_channel.h"
#include "sms/network_channels.h"

namespace sms {

std::unique_ptr<Channel> makeChannel(const SmsSettings& settings)
{
    switch (settings.kind) {
    case ChannelKind::PhoneApp:
        return std::make_unique<PhoneAppChannel>(settings);
    case ChannelKind::DesktopPhone:
        return std::make_unique<DesktopPhoneChannel>(settings);
    case ChannelKind::Pattern:
        return std::make_unique<PatternChannel>(settings);
    case ChannelKind::WebService:
        break;
    }
    return std::make_unique<WebServiceChannel>(settings);
}

} // namespace sms
