#pragma once

#include "sms/forms/sms_sending.h"
#include "sms/phone_network.h"
#include "sms/recipient_candidates.h"

#include "db/books.h"

#include <functional>

class QWidget;

namespace accounting::forms {
class BalanceCommands;
}

namespace sms::forms {

class RecipientSelectionScreen;

// The daily credit statement's dialog in its SMS entries ("ارسال پيامک مانده حساب": a period;
// "وزن و في روزانه مشتري": one day) as the range of the account-selection screen; false when
// cancelled.
bool askRecipientRange(accounting::forms::BalanceCommands& balances, RecipientMode mode,
                       RecipientRequest& request);

// What the SMS commands keep from one use to the next while the program runs.
struct SmsCommandParams {
    bool summaryOnly = false; // "نمایش خلاصه صورت حساب"
};

// The main window's SMS and phone commands: the selection of parties for balance messages and
// for the day's credit-sales notices, free text through the phone application, buying credit,
// the wireless network for the phone, and the export to the phone.
class SmsCommands {
public:
    SmsCommands(db::Books books, SendSetup setup, SmsCommandParams& params, QWidget* parent);

    // Asks the range, then opens the account-selection screen in that mode.
    void selectRecipients(RecipientMode mode);
    void freeText(); // "ارسال پيامکهاي دلخواه ": the phone application's page in the browser
    void buyCredit();                               // "شارژ پيامک": the provider's site
    void setUpPhoneNetwork();                       // "ايجاد ارتباط با موبايل"
    void startPhoneNetwork();                       // "برقراري اتصال با موبايل"
    void exportToPhone(const QString& defaultPath); // "خروجی به گوشی اندروید"

    // Replaceable steps (the shell sets askRange and enterMobile; tests replace the others).
    std::function<bool(RecipientMode, RecipientRequest&)> askRange;
    std::function<bool(const QString& accNo)> enterMobile;
    std::function<void(RecipientSelectionScreen&)> showSelection; // default: modal
    std::function<void(const QString& address)> openAddress;      // default: the browser
    std::function<NetworkResult(const std::function<NetworkResult()>&)>
        runNetwork; // default: waits off the UI thread
    PhoneNetwork network;

private:
    void reportNetwork(const NetworkResult& result);

    db::Books m_books;
    SendSetup m_setup;
    SmsCommandParams& m_params;
    QWidget* m_parent;
};

// "http://" + the phone application's address + "/".
QString phoneAppPage(const QString& phoneAddress);

} // namespace sms::forms
