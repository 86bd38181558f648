// The commands of the settlement screen: the commission override, the partner lookup, closing,
// reopening and printing.
#include "db/error.h"
#include "master/forms/account_lookup.h"
#include "trading/forms/settlement_dialog.h"
#include "trading/forms/settlement_sheet_preview.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

#include <QLineEdit>
#include <QPushButton>

namespace trading::forms {

using namespace Qt::StringLiterals;

bool SettlementDialog::run(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::Error& e) {
        // The command stops with the engine's text; the books are as they were.
        ui::Prompt::current().error(e.message());
        return false;
    }
}

void SettlementDialog::commissionLeft()
{
    if (m_showing || !m_state.waybill.exists || m_state.waybill.settled() || m_state.waybill.isPurchase())
        return;
    if (m_commissionEdit->text().trimmed().isEmpty())
        m_commissionEdit->setText(u"0"_s);
    const qint64 amount = m_commissionEdit->readIntVal();
    if (amount == m_state.figures.commission)
        return;
    bool changed = false;
    if (run([&] { changed = m_settlement.overrideCommission(m_state, amount); }) && changed) {
        showFigures();
        emit waybillChanged(m_state.ladingNo());
    }
}

void SettlementDialog::partnerLeft()
{
    if (m_showing)
        return;
    const QString typed = m_partnerAccountEdit->text().trimmed();
    if (typed.isEmpty()) {
        // A blank partner box stays blank: no partner.
        m_partnerNameEdit->clear();
    } else {
        m_partnerProxy->setText(typed);
        m_partnerLookup->run();
        m_partnerAccountEdit->setText(m_partnerProxy->text().trimmed());
    }
    m_state.inputs.commissionPartner = m_partnerAccountEdit->text().trimmed();
    m_state.inputs.commissionPartnerName = m_partnerNameEdit->text();
}

void SettlementDialog::closeSettlement()
{
    if (!m_state.waybill.exists)
        return;
    readInputs();
    const auto confirm = [](const QString& question) {
        return ui::Prompt::current().ask(question, ui::Prompt::Buttons::OkCancel) == ui::Prompt::Answer::Ok;
    };
    CloseOutcome outcome = CloseOutcome::Cancelled;
    if (!run([&] { outcome = m_settlement.close(m_state, confirm); }))
        return;
    if (outcome == CloseOutcome::Refused) {
        ui::Prompt::current().notice(m_settlement.lastMessage());
        return;
    }
    showState();
    if (outcome == CloseOutcome::Booked || outcome == CloseOutcome::ClosedWithoutLines)
        emit waybillChanged(m_state.ladingNo());
    emit statusLineChanged();
}

void SettlementDialog::reopenSettlement()
{
    if (!m_state.waybill.exists)
        return;
    readInputs();
    if (!run([&] { m_settlement.reopen(m_state); }))
        return;
    showState();
    emit waybillChanged(m_state.ladingNo());
    emit statusLineChanged();
}

void SettlementDialog::printSheetOf(SheetLayout layout, bool toPrinter)
{
    readInputs();
    std::optional<SettlementSheet> sheet;
    // F7 prints the balance line the screen shows.
    const QString balance = toPrinter ? m_state.balanceLine : QString();
    if (!run([&] { sheet = prepareSettlementSheet(m_settlement, m_state, balance); }))
        return;
    showState();
    // A waybill that is not settled, or may not be printed, prints nothing; nothing is said.
    if (!sheet)
        return;
    const report::Report r = settlementSheetReport(*sheet, layout);
    const bool printed = toPrinter ? printSheet(r) : previewSheet(r);
    if (printed && run([&] { m_settlement.countPrint(m_state.ladingNo()); }))
        m_state.waybill.printCount += 1;
}

void SettlementDialog::previewLayout(SheetLayout layout)
{
    printSheetOf(layout, false);
}

void SettlementDialog::printPlain()
{
    printSheetOf(SheetLayout::Plain, true);
}

void SettlementDialog::done(int result)
{
    readInputs();
    // The values set on the screen are kept for the next showing.
    run([&] { m_settlement.leaveScreen(m_state); });
    QDialog::done(result);
}

} // namespace trading::forms
