#include "trading/settlement_figures.h"

#include "foundation/number_text.h"

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

void computeFigures(SettlementState& state)
{
    SettlementFigures& f = state.figures;
    const SettlementWaybill& w = state.waybill;

    f.totalQuantity = 0;
    f.totalWeight = 0;
    f.sumSumFi = 0;
    for (const SettlementRow& row : std::as_const(state.rows)) {
        f.totalQuantity += row.quantity;
        f.totalWeight += row.weight;
        f.sumSumFi += row.waybillAmount;
    }
    // The settlement rows hold the sales at the waybill price, so their total is the sales total.
    f.exactSalesAtWaybillPrice = f.sumSumFi;

    const double costs = double(f.fare + f.porterage + f.unloading + f.miscellaneousCosts);
    if (w.isPurchase()) {
        f.profit = f.exactSalesAtWaybillPrice - f.purchaseTotal - costs;
        if (w.hasPurchasePartner()) {
            f.partnerShare = (100 - w.commissionPercent) / 100 * f.profit;
            f.commission = roundHalfEven(w.commissionPercent * f.profit / 100);
        } else {
            f.partnerShare = 0;
            f.commission = roundHalfEven(f.profit);
        }
        f.firstDeductionIsProfit = true;
        f.deductionsTotal = f.fare + f.unloading + f.porterage + f.handMoney + f.miscellaneousCosts;
        f.netBeforeSupplement = roundHalfEven(f.purchaseTotal - double(f.handMoney) +
                                              (100 - w.commissionPercent) / 100 * f.profit - f.partnerShare);
    } else {
        f.profit = 0;
        f.partnerShare = 0;
        f.commission = state.commissionOverride
                           ? *state.commissionOverride
                           : roundHalfEven(w.commissionPercent * f.exactSalesAtWaybillPrice / 100);
        f.firstDeductionIsProfit = false;
        f.deductionsTotal =
            f.fare + f.commission + f.unloading + f.porterage + f.handMoney + f.miscellaneousCosts;
        f.netBeforeSupplement = roundHalfEven(f.exactSalesAtWaybillPrice - double(f.deductionsTotal));
    }
    if (f.commission < 0)
        f.firstDeductionIsProfit = false;

    for (SettlementRow& row : state.rows) {
        row.weightPerPiece = row.quantity != 0 ? foundation::roundHalfEven(row.weight / row.quantity, 1) : 0;
        row.netShare = rowShare(row, f.totalWeight, f.sumSumFi, state.spreadCosts, f.commission);
    }
}

qint64 roundingSupplement(qint64 net)
{
    constexpr qint64 step = 10000;
    // Integer ceiling that also holds for a negative net (−5,000 goes up to 0).
    qint64 quotient = net / step;
    if (net % step != 0 && net > 0)
        ++quotient;
    return quotient * step - net;
}

double adjustedCommissionPercent(double ph, qint64 amount, qint64 c)
{
    return foundation::roundHalfAwayFromZero(double(amount) / double(c) * ph, 1);
}

qint64 rowShare(const SettlementRow& row, double sumWeight, double sumSumFi, qint64 k3, qint64 c)
{
    const double costShare = sumWeight != 0 ? row.weight / sumWeight * double(k3) : 0;
    const double commissionShare = sumSumFi != 0 ? double(c) * row.waybillAmount / sumSumFi : 0;
    return roundHalfEven(row.waybillAmount - (costShare + commissionShare));
}

QString groupedAmount(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

SettlementLabels settlementLabels(const SettlementState& state)
{
    const SettlementFigures& f = state.figures;
    const SettlementWaybill& w = state.waybill;
    SettlementLabels l;

    if (f.commission < 0) {
        l.commissionCaption = u"زيان :"_s;
        l.commissionRed = true;
    } else {
        l.commissionCaption = w.isPurchase() ? u"سود :"_s : u"حق العمل :"_s;
    }
    if (w.isPurchase()) {
        l.purchaseTotal = u"مبلغ خريد : "_s + groupedAmount(roundHalfEven(f.purchaseTotal));
        l.showPartner = w.hasPurchasePartner();
        if (l.showPartner) {
            l.partnerRed = f.partnerShare < 0;
            l.partnerCaption = l.partnerRed ? u"زیان شریک:"_s : u"سود شریک:"_s;
            l.partnerShare = groupedAmount(qAbs(roundHalfEven(f.partnerShare)));
        }
    }

    l.net = groupedAmount(state.net());
    l.netRed = f.netBeforeSupplement < 0;

    l.salesTotal = groupedAmount(roundHalfEven(f.sumSumFi));
    const double afterCosts = f.sumSumFi - double(f.fare) - double(f.miscellaneousCosts);
    l.salesAfterCosts = groupedAmount(roundHalfEven(afterCosts));
    if (f.totalWeight != 0) {
        l.averagePrice = groupedAmount(roundHalfEven(f.sumSumFi / f.totalWeight));
        l.averageAfterCosts = groupedAmount(roundHalfEven(afterCosts / f.totalWeight));
        l.netPerKilogram = groupedAmount(roundHalfEven(double(state.net()) / f.totalWeight));
    }
    return l;
}

} // namespace trading
