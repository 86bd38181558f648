#include "trading/settlement_figures.h"

#include "foundation/number_text.h"

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

void computeFigures(SettlementState& state)
{
    SettlementFigures& f = state.figures;
    const SettlementWaybill& w = state.waybill;

    f.sumQuantity = 0;
    f.sumWeight = 0;
    f.sumSumFi = 0;
    for (const SettlementRow& row : std::as_const(state.rows)) {
        f.sumQuantity += row.quantity;
        f.sumWeight += row.weight;
        f.sumSumFi += row.sumFi;
    }
    // The settlement rows hold the sales at the waybill price, so their total is the sales total.
    f.sff = f.sumSumFi;

    const double costs = double(f.fare + f.porterage + f.unloading + f.misc);
    if (w.isPurchase()) {
        f.p = f.sff - f.sfk - costs;
        if (w.hasPurchasePartner()) {
            f.s = (100 - w.ph) / 100 * f.p;
            f.c = roundHalfEven(w.ph * f.p / 100);
        } else {
            f.s = 0;
            f.c = roundHalfEven(f.p);
        }
        f.swSood = true;
        f.jam = f.fare + f.unloading + f.porterage + f.handMoney + f.misc;
        f.vSafi = roundHalfEven(f.sfk - double(f.handMoney) + (100 - w.ph) / 100 * f.p - f.s);
    } else {
        f.p = 0;
        f.s = 0;
        f.c = state.commissionOverride ? *state.commissionOverride : roundHalfEven(w.ph * f.sff / 100);
        f.swSood = false;
        f.jam = f.fare + f.c + f.unloading + f.porterage + f.handMoney + f.misc;
        f.vSafi = roundHalfEven(f.sff - double(f.jam));
    }
    if (f.c < 0)
        f.swSood = false;

    for (SettlementRow& row : state.rows) {
        row.fno = row.quantity != 0 ? foundation::roundHalfEven(row.weight / row.quantity, 1) : 0;
        row.safi = rowShare(row, f.sumWeight, f.sumSumFi, state.k3, f.c);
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
    const double commissionShare = sumSumFi != 0 ? double(c) * row.sumFi / sumSumFi : 0;
    return roundHalfEven(row.sumFi - (costShare + commissionShare));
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

    if (f.c < 0) {
        l.soodCaption = u"زيان :"_s;
        l.soodRed = true;
    } else {
        l.soodCaption = w.isPurchase() ? u"سود :"_s : u"حق العمل :"_s;
    }
    if (w.isPurchase()) {
        l.purchaseTotal = u"مبلغ خريد : "_s + groupedAmount(roundHalfEven(f.sfk));
        l.showPartner = w.hasPurchasePartner();
        if (l.showPartner) {
            l.partnerRed = f.s < 0;
            l.partnerCaption = l.partnerRed ? u"زیان شریک:"_s : u"سود شریک:"_s;
            l.partnerShare = groupedAmount(qAbs(roundHalfEven(f.s)));
        }
    }

    l.safi = groupedAmount(state.net());
    l.safiRed = f.vSafi < 0;

    l.salesTotal = groupedAmount(roundHalfEven(f.sumSumFi));
    const double afterCosts = f.sumSumFi - double(f.fare) - double(f.misc);
    l.salesAfterCosts = groupedAmount(roundHalfEven(afterCosts));
    if (f.sumWeight != 0) {
        l.averagePrice = groupedAmount(roundHalfEven(f.sumSumFi / f.sumWeight));
        l.averageAfterCosts = groupedAmount(roundHalfEven(afterCosts / f.sumWeight));
        l.netPerKilogram = groupedAmount(roundHalfEven(double(state.net()) / f.sumWeight));
    }
    return l;
}

} // namespace trading
