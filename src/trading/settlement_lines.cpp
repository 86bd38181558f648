#include "trading/settlement_lines.h"

#include "foundation/number_text.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

namespace {

void add(QList<SettlementLine>& lines, const QString& accNo, const QString& sharh, qint64 bed, qint64 bes)
{
    if (bed == 0 && bes == 0)
        return;
    lines.append({accNo, sharh, bed, bes, 0, 0});
}

// A debit for a negative amount, a credit for a positive one.
void addSigned(QList<SettlementLine>& lines, const QString& accNo, const QString& sharh, qint64 amount)
{
    add(lines, accNo, sharh, amount < 0 ? -amount : 0, amount > 0 ? amount : 0);
}

QString paidOnReceipt()
{
    return u"پرداختيهاي رسيد بار"_s;
}

} // namespace

qint64 wholePart(double amount)
{
    return qint64(std::trunc(amount));
}

namespace {

// The commission (or a purchase's profit or loss) as the agent keeps it, and the shares of the
// purchase partner and of the commission partner.
void addIncomeLines(QList<SettlementLine>& lines, const SettlementState& state)
{
    const SettlementWaybill& waybill = state.waybill;
    const QString name = waybill.consignorName;
    const QString commissionPartner = state.inputs.commissionPartner.trimmed();
    // Without a named partner his percentage would take part of the commission off the books.
    const double partnerPercent = commissionPartner.isEmpty() ? 0 : state.inputs.partnerPercent;
    const qint64 commission = state.figures.commission;
    const qint64 ownShare = roundHalfEven((100 - partnerPercent) / 100 * double(commission));

    const QString incomeAccount =
        (waybill.isPurchase() ? SettlementAccounts::PurchaseResult : SettlementAccounts::Commission)
            .toString();
    if (commission > 0) {
        const QString sharh = waybill.isPurchase() ? u"سود بار  "_s + name : u"بابت حق العمل "_s + name;
        add(lines, incomeAccount, sharh, 0, ownShare);
    } else {
        add(lines, incomeAccount, u"زيان بار  "_s + name, -ownShare, 0);
    }

    if (waybill.isPurchase() && waybill.hasPurchasePartner()) {
        // The share is exact; the line books its whole part, as a whole-number column keeps it.
        const double partnerShare = state.figures.partnerShare;
        const qint64 booked = wholePart(partnerShare);
        if (partnerShare > 0)
            add(lines, waybill.purchasePartner.trimmed(), u"سهم سود بار  "_s + name, 0, booked);
        else
            add(lines, waybill.purchasePartner.trimmed(), u"سهم زيان بار "_s + name, -booked, 0);
    }

    if (!commissionPartner.isEmpty()) {
        const qint64 share = roundHalfEven(partnerPercent / 100 * double(commission));
        const QString sharh = u"سهم حق العمل و درآمد بارنامه "_s;
        if (commission > 0)
            add(lines, commissionPartner, sharh, 0, share);
        else
            add(lines, commissionPartner, sharh, -share, 0);
    }
}

// A consignment: the consignor's net, and the costs the receipt booked to the waybill balance
// charged back.
void addConsignorLines(QList<SettlementLine>& lines, const SettlementState& state)
{
    const SettlementWaybill& waybill = state.waybill;
    const SettlementFigures& figures = state.figures;
    const int before = int(lines.size());
    addSigned(lines, waybill.consignorAccount, u"صافي  "_s + waybill.goodsSummary, state.net());
    if (lines.size() > before) {
        lines.last().quantity = figures.totalQuantity;
        lines.last().weight = figures.totalWeight;
    }
    const qint64 storedCosts =
        figures.porterage + figures.handMoney + figures.miscellaneousCosts + figures.unloading;
    add(lines, SettlementAccounts::WaybillBalance.toString(), paidOnReceipt(), 0, storedCosts);
    add(lines, SettlementAccounts::WaybillBalance.toString(), paidOnReceipt(), 0, figures.fare);
}

} // namespace

QList<SettlementLine> settlementLines(const SettlementState& state, qint64 priceDifference)
{
    QList<SettlementLine> lines;
    addIncomeLines(lines, state);
    if (!state.waybill.isPurchase())
        addConsignorLines(lines, state);

    const QString name = state.waybill.consignorName;
    const qint64 supplement = state.inputs.supplement;
    add(lines, SettlementAccounts::OtherIncome.toString(), u"رند صافي  "_s + name,
        supplement > 0 ? supplement : 0, supplement < 0 ? -supplement : 0);
    addSigned(lines, SettlementAccounts::PriceDifference.toString(), u"تفاوت في بارنامه "_s + name,
              priceDifference);
    return lines;
}

QList<SettlementLine> automaticFareLines(const SettlementState& state)
{
    QList<SettlementLine> lines;
    if (state.autoFare)
        add(lines, SettlementAccounts::CashBox.toString(), paidOnReceipt(), 0, state.figures.fare);
    return lines;
}

} // namespace trading
