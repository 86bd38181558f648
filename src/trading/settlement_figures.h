#pragma once

#include "trading/settlement_state.h"

#include <QColor>
#include <QString>

// The arithmetic of the settlement, without the database. Amounts are whole rials; the exact
// sales at the waybill price (and what follows from them: a purchase's profit and the purchase
// partner's share) may carry a fraction until they are rounded. "Round" below is to the nearest
// whole number with halves to the even neighbour (foundation::roundHalfEven), as the program
// rounds. Where the engine's ROUND did the rounding in a statement, halves go away from zero
// (foundation::roundHalfAwayFromZero).
namespace trading {

// Fills `state.figures` (totals, commission or profit, deductions, net) and each row's weight per
// piece and share of the net (shareNet) from the rows, the costs already in `state.figures`, the
// waybill and the inputs:
// - a consignment: C = Round(PH × sales / 100) (or the commission override),
//   Jam = fare + C + unloading + porterage + hand money + miscellaneous, net = Round(sales − Jam);
// - a purchase: P = sales − purchases − (fare + porterage + unloading + miscellaneous); with a
//   purchase partner S = (100 − PH) / 100 × P and C = Round(PH × P / 100), without one S = 0 and
//   C = Round(P); Jam = the costs; net = Round(purchases − hand money + (100 − PH) / 100 × P − S).
void computeFigures(SettlementState& state);

// Each row's share of the net (rowShare), with K3 the fare, unloading and miscellaneous costs
// shown (so an automatic fare is spread too) and, for a consignment, the rounding supplement
// spread by amount like the commission. The whole shares are then made to add up to the whole
// of their exact sum: the rial or two that rounding each row leaves over goes to the rows
// rounded furthest from their exact share. A consignment's rows so add up to the net shown plus
// the porterage and the hand money, which are not spread (and to the net itself without them).
void shareNet(SettlementState& state);

// What makes the net the next multiple of 10,000 at or above it: ⌈net / 10000⌉ × 10000 − net.
qint64 roundingSupplement(qint64 net);

// The commission percentage after the commission amount was changed from `commission` to
// `amount`: Round(amount / commission × percent, 1) with the engine's rounding (halves away from
// zero).
double adjustedCommissionPercent(double percent, qint64 amount, qint64 commission);

// The exact net share of a row: SumFi − (Weight / ΣWeight × K3 + C × SumFi / ΣSumFi), with the
// grid's totals ΣWeight and ΣSumFi (the exact sales).
double rowShare(const SettlementRow& row, double totalWeight, double exactSales, qint64 spreadCosts,
                qint64 commission);

// The texts and colours of the screen's labels.
struct SettlementLabels {
    QString commissionCaption; // "حق العمل :", "سود :" or "زيان :"
    bool commissionRed = false;
    bool showPartner = false; // purchase with a purchase partner
    QString partnerCaption;   // "سود شریک:" or "زیان شریک:"
    bool partnerRed = false;
    QString partnerShare;  // |Round(S)|, grouped
    QString purchaseTotal; // "مبلغ خريد : " + purchases (purchases only, else empty)
    QString net;           // the net shown, grouped
    bool netRed = false;
    QString averagePrice;      // lblFi
    QString salesTotal;        // lblSumFi
    QString averageAfterCosts; // lblKharjFi
    QString salesAfterCosts;   // lblKharjSumFi
    QString netPerKilogram;    // lblSafiFi
};
SettlementLabels settlementLabels(const SettlementState& state);

// An amount grouped by thousands: 1234567 → "1,234,567".
QString groupedAmount(qint64 amount);

} // namespace trading
