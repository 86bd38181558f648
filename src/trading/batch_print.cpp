/*
 * Selects the waybills for a batch print and prints their settlement sheets one after another.
 * batchPrintWaybills returns lading numbers ordered by date and number. printSettlementSheets
 * loads each one into the given Settlement, prepares its plain sheet and hands it to the print
 * callback, and it counts the print only when the callback reports success. The remaining
 * functions return the confirmation, title and nothing-found texts.
 */
#include "trading/batch_print.h"

#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/settlement.h"
#include "trading/settlement_sheet.h"

namespace trading {

using namespace Qt::StringLiterals;

QList<int> batchPrintWaybills(const db::Books& books, BatchPrintKind kind,
                              const foundation::ReportParams& params)
{
    QString sql = u"select LadingNo from "_s + books.yearTable(db::tables::BarNameh) +
                  u" where Tarikh >= ? and Tarikh <= ? and Kind = 0 and Status = 1 and CanPrint = 1"_s;
    db::Params values{params.fromDate, params.toDate};
    // UnprintedOfDays and UnprintedOfConsignor keep only never-printed waybills, and a NULL
    // PrintCount counts as never printed.
    if (kind != BatchPrintKind::OfConsignor)
        sql += u" and coalesce(PrintCount, 0) = 0"_s;
    // OfConsignor and UnprintedOfConsignor add the account filter. The bound values follow the
    // placeholders in order: the two dates, then the account.
    if (kind != BatchPrintKind::UnprintedOfDays) {
        sql += u" and SahebNo = ?"_s;
        values.append(params.accNo);
    }
    sql += u" order by Tarikh, LadingNo"_s;
    db::AQuery q(books);
    q.prepare(sql);
    q.bindAll(values);
    QList<int> ladingNos;
    for (q.open(); !q.Eof(); q.Next())
        ladingNos.append(int(q.AsInteger(u"LadingNo"_s)));
    return ladingNos;
}

QString batchPrintQuestion(int count)
{
    return u"تعداد "_s + QString::number(count) +
           u" بارنامه چاپ نشده در این بازه تاریخی، به چاپگر ارسال خواهد شد، ادامه می دهید"_s;
}

QString batchPrintTitle()
{
    return u"نرم افزار کلواران"_s;
}

QString nothingToPrintMessage()
{
    return u"اطلاعاتی برای نمایش وجود ندارد"_s;
}

BatchPrintResult printSettlementSheets(Settlement& settlement, const QList<int>& ladingNos,
                                       const std::function<bool(const report::Report&)>& print,
                                       const std::function<void()>& between)
{
    BatchPrintResult result;
    bool first = true;
    for (const int ladingNo : ladingNos) {
        SettlementState state = settlement.load(ladingNo);
        const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
        // A waybill that cannot be prepared, or whose sheet has no rows, counts as skipped and
        // does not trigger `between`.
        if (!sheet || sheet->rows.isEmpty()) {
            ++result.skipped;
            continue;
        }
        // `between` runs before every sheet except the first, so it only ever falls between two
        // sheets that were sent; three sheets give two calls.
        if (!first && between)
            between();
        first = false;
        // When printing fails, the print count is not raised and the waybill is added to neither
        // printed nor skipped.
        if (print(settlementSheetReport(*sheet, SheetLayout::Plain))) {
            settlement.countPrint(ladingNo);
            ++result.printed;
        }
    }
    return result;
}

} // namespace trading
