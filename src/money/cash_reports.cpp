/*
 * Turns figures that CashBox has already summed into printable report::Report values, reading
 * nothing from the books itself. tillReport lays out three two-column tables: receipts ending in
 * their total, payments ending in theirs, then cheques and the safe. It adds the box's remainder
 * as a summary field. cashDaysReport makes one numbered row per CashDay and adds a totals row.
 * Both reports take the company name from the statement context and a caption built from the two
 * dates.
 */
#include "money/cash_reports.h"

#include "accounting/line_types.h"
#include "accounting/statement_columns.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"

namespace money {

using namespace Qt::StringLiterals;
using accounting::reportColumn;

namespace {

// Only the two dates of the ReportParams are filled; every other parameter keeps its default
// before the caption is built.
QString rangeCaption(const QString& fromDate, const QString& toDate)
{
    foundation::ReportParams params;
    params.fromDate = fromDate;
    params.toDate = toDate;
    return foundation::ReportRangeCaption(params);
}

// Rows keep the order of `figures`, so a caller that wants a total at the bottom passes it as the
// last pair.
report::Table figureTable(const QList<std::pair<QString, qint64>>& figures)
{
    report::Table t;
    t.columns = {reportColumn(u"شرح"_s, report::CellKind::Text, 3),
                 reportColumn(u"مبلغ"_s, report::CellKind::Integer, 2)};
    for (const auto& [label, amount] : figures)
        t.rows.append({label, amount});
    return t;
}

} // namespace

report::Report tillReport(const TillFigures& f, const QString& fromDate, const QString& toDate,
                          const accounting::StatementContext& context)
{
    report::Report r;
    r.companyName = context.businessName;
    r.title = u" گزارش روزانه دخل و صندوق "_s;
    r.rangeCaption = rangeCaption(fromDate, toDate);

    // The total rows come from receiptsTotal and paymentsTotal rather than being added up here, so
    // they use the same sums as remainderText.
    r.tables.append(figureTable({{u"دريافت بابت فروش نقدي:"_s, f.cashSales},
                                 {u"وجوه دريافتي از نسیه:"_s, f.creditReceipts},
                                 {u"وجوه دريافتي پاي باسکول:"_s, f.scalePayments},
                                 {u"دریافتی کارگری در فروشها:"_s, f.salesLabour},
                                 {u"سایر وجوه دریافتی:"_s, f.otherReceipts},
                                 {u"وجوه دريافتي از بانک:"_s, f.bankReceipts},
                                 {u"وجوه دريافتي از گاوصندوق:"_s, f.safeReceipts},
                                 {u"چکهاي دريافتي نقد شده:"_s, f.chequesCashed},
                                 {u"جمع کل دريافتي ها:"_s, f.receiptsTotal()}}));
    r.tables.append(figureTable({{u"مخارج روز :"_s, f.expenses},
                                 {u"وجوه پرداختي در رسيد بار:"_s, f.receiptPayments},
                                 {u"جمع کرايه ها:"_s, f.carriage},
                                 {u"سایر وجوه پرداختی:"_s, f.otherPayments},
                                 {u"کارتخوانها و پرداختی به بانکها:"_s, f.bankPayments},
                                 {u"وجوه پرداختي به گاوصندوق:"_s, f.safePayments},
                                 {u"جمع کل پرداختي ها:"_s, f.paymentsTotal()}}));
    // remainderText already ends in its label, so this field is a single text; one field per row
    // keeps it on a line of its own.
    r.summaryFields = {{u" باقي صند وق امروز: "_s, f.remainderText()}};
    r.summaryFieldsPerRow = 1;
    // The cheque and safe figures form a separate table and take no part in either total above.
    report::Table cheques = figureTable({{u"چکهاي دريافتي:"_s, f.chequesReceived},
                                         {u"چکهاي خرج شده:"_s, f.chequesSpent},
                                         {u"گردش حساب گاوصندوق در تاريخ تعين شده:"_s, f.safeMovement},
                                         {u"موجودي کل گاو صندوق:"_s, f.safeTotal}});
    r.tables.append(cheques);
    return r;
}

report::Report cashDaysReport(const QList<CashDay>& days, const QString& fromDate, const QString& toDate,
                              const accounting::StatementContext& context)
{
    report::Report r;
    r.companyName = context.businessName;
    r.title = u"گزارش کلي صندوق"_s;
    r.rangeCaption = rangeCaption(fromDate, toDate);
    report::Table t;
    t.columns = {reportColumn(u"رديف"_s, report::CellKind::Integer, 4),
                 reportColumn(u"تاريخ"_s, report::CellKind::Text, 7),
                 reportColumn(u"بدهکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"بستانکار"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"مانده روز"_s, report::CellKind::Integer, 10, true),
                 reportColumn(u"ماهیت"_s, report::CellKind::Text, 4),
                 reportColumn(u"مانده تا روز"_s, report::CellKind::Integer, 10),
                 reportColumn(u"ماهیت"_s, report::CellKind::Text, 4)};
    // Row numbers count from 1 in the order the days are given, not by date.
    int radif = 0;
    for (const CashDay& day : days) {
        // Both balances are shown as magnitudes, and the sign is carried only by the label CashBox
        // put in dayMahiat and kolMahiat; a dayMandeh of -500 shows as 500 next to its label.
        t.rows.append({++radif, day.tarikh, day.bed, day.bes,
                       day.dayMandeh < 0 ? -day.dayMandeh : day.dayMandeh, day.dayMahiat,
                       day.kolMandeh < 0 ? -day.kolMandeh : day.kolMandeh, day.kolMahiat});
    }
    // The day balances add up with their signs: the total is an amount and its label.
    qint64 bed = 0, bes = 0, movement = 0;
    // The running kolMandeh is left out of the totals because each value already includes all
    // earlier days; movement adds the signed day balances instead, so days of +300 and -500 give
    // -200.
    for (const CashDay& day : days) {
        bed += day.bed;
        bes += day.bes;
        movement += day.dayMandeh;
    }
    t.totalsLabel = u"جمع"_s;
    // There is one entry per column, eight in all; the row number, date and running-balance
    // columns stay blank, and the movement appears as its magnitude with balanceLabel giving its
    // side.
    t.totals = {QVariant(),
                QVariant(),
                bed,
                bes,
                movement < 0 ? -movement : movement,
                accounting::balanceLabel(movement),
                QVariant(),
                QVariant()};
    r.tables.append(t);
    return r;
}

} // namespace money
