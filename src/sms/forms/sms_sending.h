#pragma once

#include "sms/message_composer.h"
#include "sms/sms_settings.h"

#include <QString>

#include <functional>

class QWidget;

namespace db {
class Books;
}

namespace session {
class ProgramState;
}

namespace sms::forms {

// What a screen needs to compose and deliver: the channel's settings (with the panel password
// from the secret store when the company file keeps none) and the composing options.
struct SendSetup {
    SmsSettings settings;
    ComposeOptions options;
};
SendSetup SendSetupOf(const session::ProgramState& state);

// Delivers the queue behind the progress window; true when every message went.
bool deliverAll(const db::Books& books, const SmsSettings& settings, QWidget* parent);

// The settlement's "ارسال پيامک (F6)": the notice to the consignor of closed waybill `ladingNo`.
// A consignor without a mobile number is asked for one through `enterMobile` (the account form,
// true when it was saved). Shows the outcome; true when the notice went and was counted on the
// waybill.
bool sendSettlementNotice(const db::Books& books, const SendSetup& setup, int ladingNo,
                          const std::function<bool(const QString& accNo)>& enterMobile, QWidget* parent);

} // namespace sms::forms
