#include "trading/settlement_figures.h"

#include "foundation/number_text.h"

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

namespace {

// The grid's column totals; the settlement rows hold the sales at the waybill price, so the total
// of their amounts is the sales total.
void sumRows(SettlementFigures& figures, const QList<SettlementRow>& rows)
{
    figures.totalQuantity = 0;
    figures.totalWeight = 0;
    figures.exactSalesAtWaybillPrice = 0;
    for (const SettlementRow& row : rows) {
        figures.totalQuantity += row.quantity;
        figures.totalWeight += row.weight;
        figures.exactSalesAtWaybillPrice += row.waybillAmount;
    }
    figures.salesAtWaybillPrice = roundHalfEven(figures.exactSalesAtWaybillPrice);
}

// A purchase: the profit, shared with a purchase partner when there is one; the net is the
// purchase total less the hand money (with a partner, and without one at PH 100).
void computePurchase(SettlementFigures& figures, const SettlementWaybill& waybill)
{
    const double percent = waybill.commissionPercent;
    const double costs =
        double(figures.fare + figures.porterage + figures.unloading + figures.miscellaneousCosts);
    figures.profit = figures.exactSalesAtWaybillPrice - double(figures.purchaseTotal) - costs;
    if (waybill.hasPurchasePartner()) {
        figures.partnerShare = (100 - percent) / 100 * figures.profit;
        figures.commission = roundHalfEven(percent * figures.profit / 100);
    } else {
        figures.partnerShare = 0;
        figures.commission = roundHalfEven(figures.profit);
    }
    figures.firstDeductionIsProfit = true;
    figures.deductionsTotal =
        figures.fare + figures.unloading + figures.porterage + figures.handMoney + figures.miscellaneousCosts;
    figures.netBeforeSupplement =
        roundHalfEven(double(figures.purchaseTotal) - double(figures.handMoney) +
                      (100 - percent) / 100 * figures.profit - figures.partnerShare);
}

// A consignment: the commission on the sales (or the amount typed over it), every cost deducted.
void computeConsignment(SettlementFigures& figures, const SettlementWaybill& waybill,
                        const std::optional<qint64>& commissionOverride)
{
    figures.profit = 0;
    figures.partnerShare = 0;
    figures.commission =
        commissionOverride
            ? *commissionOverride
            : roundHalfEven(waybill.commissionPercent * figures.exactSalesAtWaybillPrice / 100);
    figures.firstDeductionIsProfit = false;
    figures.deductionsTotal = figures.fare + figures.commission + figures.unloading + figures.porterage +
                              figures.handMoney + figures.miscellaneousCosts;
    figures.netBeforeSupplement =
        roundHalfEven(figures.exactSalesAtWaybillPrice - double(figures.deductionsTotal));
}

} // namespace

void computeFigures(SettlementState& state)
{
    SettlementFigures& figures = state.figures;
    sumRows(figures, state.rows);
    if (state.waybill.isPurchase())
        computePurchase(figures, state.waybill);
    else
        computeConsignment(figures, state.waybill, state.commissionOverride);
    if (figures.commission < 0)
        figures.firstDeductionIsProfit = false;

    for (SettlementRow& row : state.rows)
        row.weightPerPiece = row.quantity != 0 ? roundHalfEven(row.weight / row.quantity, 1) : 0;
    shareNet(state);
}

void shareNet(SettlementState& state)
{
    const SettlementFigures& figures = state.figures;
    state.spreadCosts = figures.fare + figures.unloading + figures.miscellaneousCosts;
    // The supplement is part of the consignor's net; a purchase books him no net here.
    const qint64 supplement = state.waybill.isPurchase() ? 0 : state.inputs.supplement;
    const double sales = figures.exactSalesAtWaybillPrice;

    QList<double> exact;
    double exactSum = 0;
    qint64 sum = 0;
    for (SettlementRow& row : state.rows) {
        double share = rowShare(row, figures.totalWeight, sales, state.spreadCosts, figures.commission);
        if (sales != 0)
            share += double(supplement) * row.waybillAmount / sales;
        exact.append(share);
        exactSum += share;
        row.netShare = roundHalfEven(share);
        sum += row.netShare;
    }
    const qint64 whole = roundHalfEven(exactSum);
    // Largest remainders: each rial left over goes to the row its rounding shortened most (or,
    // when the rows came out too high, is taken from the one rounded up most).
    for (qint64 left = whole - sum; left != 0 && !state.rows.isEmpty(); left += left > 0 ? -1 : 1) {
        int pick = 0;
        for (int i = 1; i < state.rows.size(); ++i) {
            const double gap = exact[i] - double(state.rows[i].netShare);
            const double best = exact[pick] - double(state.rows[pick].netShare);
            if (left > 0 ? gap > best : gap < best)
                pick = i;
        }
        state.rows[pick].netShare += left > 0 ? 1 : -1;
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

double adjustedCommissionPercent(double percent, qint64 amount, qint64 commission)
{
    return foundation::roundHalfAwayFromZero(double(amount) / double(commission) * percent, 1);
}

double rowShare(const SettlementRow& row, double totalWeight, double exactSales, qint64 spreadCosts,
                qint64 commission)
{
    const double costShare = totalWeight != 0 ? row.weight / totalWeight * double(spreadCosts) : 0;
    const double commissionShare = exactSales != 0 ? double(commission) * row.waybillAmount / exactSales : 0;
    return row.waybillAmount - (costShare + commissionShare);
}

QString groupedAmount(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

namespace {

// The caption and colour of the commission box, the purchase total and the purchase partner's
// share.
void deductionLabels(SettlementLabels& labels, const SettlementState& state)
{
    const SettlementFigures& figures = state.figures;
    const SettlementWaybill& waybill = state.waybill;
    if (figures.commission < 0) {
        labels.commissionCaption = u"زيان :"_s;
        labels.commissionRed = true;
    } else {
        labels.commissionCaption = waybill.isPurchase() ? u"سود :"_s : u"حق العمل :"_s;
    }
    if (!waybill.isPurchase())
        return;
    labels.purchaseTotal = u"مبلغ خريد : "_s + groupedAmount(figures.purchaseTotal);
    labels.showPartner = waybill.hasPurchasePartner();
    if (labels.showPartner) {
        labels.partnerRed = figures.partnerShare < 0;
        labels.partnerCaption = labels.partnerRed ? u"زیان شریک:"_s : u"سود شریک:"_s;
        labels.partnerShare = groupedAmount(qAbs(roundHalfEven(figures.partnerShare)));
    }
}

// The totals under the grid, from the exact sales.
void totalLabels(SettlementLabels& labels, const SettlementState& state)
{
    const SettlementFigures& figures = state.figures;
    const double exactSales = figures.exactSalesAtWaybillPrice;
    labels.salesTotal = groupedAmount(figures.salesAtWaybillPrice);
    const double afterCosts = exactSales - double(figures.fare) - double(figures.miscellaneousCosts);
    labels.salesAfterCosts = groupedAmount(roundHalfEven(afterCosts));
    if (figures.totalWeight == 0)
        return;
    labels.averagePrice = groupedAmount(roundHalfEven(exactSales / figures.totalWeight));
    labels.averageAfterCosts = groupedAmount(roundHalfEven(afterCosts / figures.totalWeight));
    labels.netPerKilogram = groupedAmount(roundHalfEven(double(state.net()) / figures.totalWeight));
}

} // namespace

SettlementLabels settlementLabels(const SettlementState& state)
{
    SettlementLabels labels;
    deductionLabels(labels, state);
    labels.net = groupedAmount(state.net());
    labels.netRed = state.figures.netBeforeSupplement < 0;
    totalLabels(labels, state);
    return labels;
}

} // namespace trading
