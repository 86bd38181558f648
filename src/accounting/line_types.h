#pragma once

#include <QString>
#include <QStringView>

// The journal's line types (`Type` of `ac_t_ny$Sanads`) and its sign convention. Every writer
// owns the lines of its types: it deletes them by type and reference and writes them again.
namespace accounting {

namespace LineType {
// Daily receipts and payments: the party side; LadingNo holds the counter account (the cash box
// 100001 when none was given).
inline constexpr QStringView D = u"D";
// Daily receipts and payments: the counter-account side netted per party and description;
// LadingNo holds the party's account.
inline constexpr QStringView DD = u"DD";
// Received cheques: receiving, spending, depositing, returning; LadingNo is the cheque's Radif.
inline constexpr QStringView CD = u"CD";
// Issued cheques: issuing and passing; LadingNo is the cheque's Radif.
inline constexpr QStringView CS = u"CS";
// Opening balances: the opening capital and the new year's transfer; LadingNo 0.
inline constexpr QStringView S = u"S";
// Carriage of a goods receipt; LadingNo is the waybill.
inline constexpr QStringView K = u"K";
// Net settlement of a waybill with its consignor, commission and costs; LadingNo is the waybill.
inline constexpr QStringView BB = u"BB";
// Sales booked per waybill (or shipment); LadingNo is that number.
inline constexpr QStringView F = u"F";
// A day's credit sales per customer; LadingNo is the waybill.
inline constexpr QStringView FD = u"FD";
// Invoice lines; Ind identifies the invoice.
inline constexpr QStringView FF = u"FF";
// Older carriage lines, only read by the statement.
inline constexpr QStringView RK = u"RK";
} // namespace LineType

// Every type of the daily receipts and payments begins with "D" (their LadingNo holds an
// account number); every sale type begins with "F".
bool isDailyType(QStringView type);
bool isSaleType(QStringView type);

// A line adds Bed − Bes to its account: a positive balance means the party owes the business
// ("بد", debtor), a negative one that the business owes the party ("بس", creditor).
inline constexpr QStringView DebtorLabel = u"بد";
inline constexpr QStringView CreditorLabel = u"بس";

inline qint64 lineEffect(qint64 bed, qint64 bes)
{
    return bed - bes;
}
// "بد" for a positive balance, "بس" for a negative one, empty for zero.
QString balanceLabel(qint64 balance);
// The absolute amount grouped by thousands followed by its label: "500 بد", "0".
QString balanceText(qint64 balance);

} // namespace accounting
