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

QList<SettlementLine> settlementLines(const SettlementState& state, qint64 priceDifference)
{
    const SettlementWaybill& w = state.waybill;
    const SettlementFigures& f = state.figures;
    const QString name = w.consignorName;
    const QString partner = state.inputs.commissionPartner.trimmed();
    // Without a named partner his percentage would take part of the commission off the books.
    const double d = partner.isEmpty() ? 0 : state.inputs.partnerPercent;
    const qint64 c = f.commission;
    const qint64 ownShare = roundHalfEven((100 - d) / 100 * double(c));

    QList<SettlementLine> lines;
    const QString incomeAccount =
        (w.isPurchase() ? SettlementAccounts::PurchaseResult : SettlementAccounts::Commission).toString();
    if (c > 0) {
        const QString sharh = w.isPurchase() ? u"سود بار  "_s + name : u"بابت حق العمل "_s + name;
        add(lines, incomeAccount, sharh, 0, ownShare);
    } else {
        add(lines, incomeAccount, u"زيان بار  "_s + name, -ownShare, 0);
    }

    if (w.isPurchase() && w.hasPurchasePartner()) {
        const qint64 s = wholePart(f.partnerShare);
        if (f.partnerShare > 0)
            add(lines, w.purchasePartner.trimmed(), u"سهم سود بار  "_s + name, 0, s);
        else
            add(lines, w.purchasePartner.trimmed(), u"سهم زيان بار "_s + name, -s, 0);
    }

    if (!partner.isEmpty()) {
        const qint64 share = roundHalfEven(d / 100 * double(c));
        const QString sharh = u"سهم حق العمل و درآمد بارنامه "_s;
        if (c > 0)
            add(lines, partner, sharh, 0, share);
        else
            add(lines, partner, sharh, -share, 0);
    }

    if (!w.isPurchase()) {
        const int before = int(lines.size());
        addSigned(lines, w.consignorAccount, u"صافي  "_s + w.goodsSummary, state.net());
        if (lines.size() > before) {
            lines.last().quantity = f.totalQuantity;
            lines.last().weight = f.totalWeight;
        }
        const qint64 storedCosts = f.porterage + f.handMoney + f.miscellaneousCosts + f.unloading;
        add(lines, SettlementAccounts::WaybillBalance.toString(), paidOnReceipt(), 0, storedCosts);
        add(lines, SettlementAccounts::WaybillBalance.toString(), paidOnReceipt(), 0, f.fare);
    }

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
