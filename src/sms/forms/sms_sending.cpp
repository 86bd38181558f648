/*
 * Turns the program state into the settings and options that composing and delivery need, and runs
 * the settlement notice from composing through delivery to its count on the waybill. deliverAll
 * judges success by what the queue holds once the progress window is done, so the queue must
 * already hold exactly the messages just composed.
 */
#include "sms/forms/sms_sending.h"

#include "sms/forms/delivery_progress_dialog.h"
#include "sms/secret_store.h"
#include "sms/sms_queue.h"

#include "session/program_state.h"
#include "ui/prompt.h"

#include <algorithm>

namespace sms::forms {

using namespace Qt::StringLiterals;

namespace {
const QString Caption = u"سيستم کلواران"_s;
} // namespace

SendSetup SendSetupOf(const session::ProgramState& state)
{
    SendSetup setup;
    setup.settings = SmsSettings::fromConfiguration(state.config);
    // The password from the configuration is replaced by what panelPassword returns for the
    // company file and its FPsswrd value.
    setup.settings.password = panelPassword(SecretStore(), state.companyDb, state.config.FPsswrd);
    setup.options.header = {state.config.T1, state.config.T4, state.WorkingDate()};
    setup.options.patternMode = setup.settings.kind == ChannelKind::Pattern;
    setup.options.fareInSettlement = state.config.IsCarfareInSMS == 1;
    setup.options.commissionInSettlement = state.config.IsBrokeragerInSMS == 1;
    return setup;
}

bool deliverAll(const db::Books& books, const SmsSettings& settings, QWidget* parent)
{
    bool hadError = false;
    deliverWithProgress(books, settings, parent, &hadError);
    // What the channel did not take is still in the queue with a status other than sent.
    const QList<QueuedMessage> left = SmsQueue(books).all();
    const bool allSent = std::all_of(left.cbegin(), left.cend(),
                                     [](const QueuedMessage& m) { return m.status == status::Sent; });
    // An empty queue counts as failure, as do any message left unsent and an error reported by the
    // progress window.
    return allSent && !hadError && !left.isEmpty();
}

bool sendSettlementNotice(const db::Books& books, const SendSetup& setup, int ladingNo,
                          const std::function<bool(const QString& accNo)>& enterMobile, QWidget* parent)
{
    ui::Prompt& prompt = ui::Prompt::current();
    MessageComposer composer(books, setup.options);
    SettlementOutcome outcome = composer.composeSettlement(ladingNo);
    // This is a loop because the entered number may still not be on the account. Each pass
    // composes again, and it stops as soon as the user declines or enterMobile returns false.
    while (outcome == SettlementOutcome::NoMobile) {
        if (prompt.ask(u"حساب داراي شماره موبايل نمي باشد، موبايل را وارد مي کنيد؟"_s,
                       ui::Prompt::Buttons::YesNo, Caption) != ui::Prompt::Answer::Yes)
            return false;
        const std::optional<SettlementFigures> figures = composer.settlementFigures(ladingNo);
        if (!figures || !enterMobile || !enterMobile(figures->consignorAccNo))
            return false;
        outcome = composer.composeSettlement(ladingNo);
    }
    if (outcome == SettlementOutcome::WaybillOpen) {
        prompt.error(u"بارنامه باز مي باشد"_s, Caption);
        return false;
    }
    // A missing waybill arrives here as NoWaybill and shows the same failure message as a failed
    // delivery.
    const bool sent = outcome == SettlementOutcome::Composed && deliverAll(books, setup.settings, parent);
    if (!sent) {
        prompt.error(u"!!.ارسال با شکست مواجه گرديد"_s, Caption);
        return false;
    }
    // The notice is counted only after delivery succeeded.
    countSettlementNotice(books, ladingNo);
    prompt.notice(u"ارسال با موفقيت انجام شد"_s, Caption);
    return true;
}

} // namespace sms::forms
