#pragma once

#include "sms/channel.h"

namespace sms {

QString desktopPhoneMissingText(); // kdeconnect-cli is not installed
QString noPairedPhoneText();       // no paired phone is reachable

// Channel 2: a phone paired with the desktop through KDE Connect; each message is handed to
// `kdeconnect-cli --send-sms`.
class DesktopPhoneChannel final : public Channel {
public:
    explicit DesktopPhoneChannel(SmsSettings settings);
    std::optional<QString> open() override; // finds the program and the first reachable phone
    SendOutcome send(const QueuedMessage& message) override;
    int pauseMs() const override { return m_settings.pauseMs; }

private:
    SmsSettings m_settings;
    QString m_program;
    QString m_device;
};

} // namespace sms
