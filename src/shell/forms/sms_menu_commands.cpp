/*
 * Connects the SMS menu items to SmsCommands. smsCommand wraps each action in a closure that,
 * every time it runs, builds a new SmsCommands from the current send setup and one params object
 * shared by all items. It also sets the mobile-entry and recipient-range hooks before invoking the
 * action. The window and program state are held as raw pointers and must outlive the commands.
 */
#include "shell/forms/sms_menu_commands.h"

#include "accounting/forms/balance_commands.h"
#include "master/accounts.h"
#include "master/forms/account_dialog.h"
#include "session/program_state.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "sms/forms/sms_commands.h"
#include "sms/phone_export.h"
#include "ui/command_guard.h"

#include <memory>

namespace shell {

// An unknown account number returns false without opening anything. Otherwise the account dialog
// opens in Complete mode for that account, and the result is true only when it is accepted.
std::function<bool(const QString&)> MobileEntry(const db::Books& books, QWidget* parent)
{
    return [books, parent](const QString& accNo) {
        const std::optional<master::Account> account = master::Accounts(books).find(accNo);
        if (!account)
            return false;
        master::forms::AccountDialog dialog(books, parent);
        dialog.prepareAccount(master::AccountMode::Complete, *account);
        return dialog.exec() == QDialog::Accepted;
    };
}

void InstallSmsCommands(MainWindow& main, session::ProgramState& state, const db::Books& books,
                        const QString& dataFolder)
{
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    // A single params object serves every SMS item for as long as the commands exist, so whatever
    // one run leaves in it is seen by the next.
    auto params = std::make_shared<sms::forms::SmsCommandParams>();
    // The settings are read when the command runs: the settings form may have changed them.
    const auto smsCommand = [w, s, books, params](auto command) {
        return [w, s, books, params, command] {
            ui::Guarded([&] {
                sms::forms::SmsCommands commands(books, sms::forms::SendSetupOf(*s), *params, w);
                commands.enterMobile = MobileEntry(books, w);
                // Builds balance commands dated with the current working date to ask the recipient
                // range. The BalanceParams is local, so nothing in it survives the question.
                commands.askRange = [w, s, books](sms::RecipientMode mode, sms::RecipientRequest& request) {
                    accounting::StatementContext context;
                    context.today = s->WorkingDate();
                    accounting::forms::BalanceParams unused;
                    accounting::forms::BalanceCommands balances(books, context, unused, false, w);
                    return sms::forms::askRecipientRange(balances, mode, request);
                };
                command(commands);
            });
        };
    };
    using sms::RecipientMode;
    using sms::forms::SmsCommands;
    w->setCommand(menu::SmsBalances,
                  smsCommand([](SmsCommands& c) { c.selectRecipients(RecipientMode::Balances); }));
    // Both menu items run the same customer-day recipient selection.
    for (menu::Id item : {menu::SmsCustomerDay, menu::PopupSmsCustomerInvoice})
        w->setCommand(item,
                      smsCommand([](SmsCommands& c) { c.selectRecipients(RecipientMode::CustomerDay); }));
    w->setCommand(menu::SmsFreeText, smsCommand([](SmsCommands& c) { c.freeText(); }));
    w->setCommand(menu::SmsCredit, smsCommand([](SmsCommands& c) { c.buyCredit(); }));
    w->setCommand(menu::SetUpPhoneNetwork, smsCommand([](SmsCommands& c) { c.setUpPhoneNetwork(); }));
    w->setCommand(menu::StartPhoneNetwork, smsCommand([](SmsCommands& c) { c.startPhoneNetwork(); }));
    // The export path is worked out once, at install time, from the data folder.
    const QString exportPath = sms::defaultPhoneExportPath(dataFolder);
    w->setCommand(menu::PhoneExport,
                  smsCommand([exportPath](SmsCommands& c) { c.exportToPhone(exportPath); }));
}

} // namespace shell
