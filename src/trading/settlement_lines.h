#pragma once

#include "trading/settlement_state.h"

#include <QList>
#include <QString>
#include <QStringView>

// The journal lines a closed settlement books (type 'BB', under the document of the waybill's
// date), computed from the figures of the close.
namespace trading {

namespace SettlementAccounts {
inline constexpr QStringView CashBox = u"100001";
inline constexpr QStringView WaybillBalance = u"600001"; // "تراز بارنامه"
inline constexpr QStringView Commission = u"700001";     // "حق العمل و کمسيون"
inline constexpr QStringView OtherIncome = u"700003";    // "ساير درآمدها و سود متفرقه"
inline constexpr QStringView PurchaseResult = u"700005"; // "سود و زيان بارهاي خريداري"
inline constexpr QStringView PriceDifference = u"700007"; // "بابت تفاوت في بارنامه و في فروش"
} // namespace SettlementAccounts

struct SettlementLine {
    QString accNo;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    double quantity = 0; // only the consignor's net line carries the grid's totals
    double weight = 0;
};

// The lines of the close, in the order they are written; lines whose debit and credit are both 0
// are left out. `priceDifference` is what the customers paid above the waybill price (D; negative:
// below it). The commission partner's percentage counts only when a partner is named.
QList<SettlementLine> settlementLines(const SettlementState& state, qint64 priceDifference);

// The automatic fare paid from the cash box (written after the settlement row), or nothing when
// the fare is not automatic or is 0.
QList<SettlementLine> automaticFareLines(const SettlementState& state);

// The whole part of an amount, as a whole-number column keeps it when it is given a fraction.
qint64 wholePart(double amount);

} // namespace trading
