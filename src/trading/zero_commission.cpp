/*
 * Builds the row source of the waybills whose PH is 0, each with its consignor's account, its
 * smallest goods name and its sales total, all read from the year's tables.
 */
#include "trading/zero_commission.h"

#include "db/books.h"
#include "db/schema/table_names.h"

namespace trading {

using namespace Qt::StringLiterals;

std::unique_ptr<db::RowSource> zeroCommissionRows(const db::Books& books)
{
    // Kalas and Foroosh are each grouped by LadingNo before the join, so a waybill with several
    // goods or sales stays one row. A waybill without sales gets a null FSumFi, and the inner join
    // drops waybills whose SahebNo matches no account.
    return std::make_unique<db::QueryRows>(
        books,
        u"select AB.Tarikh, AB.LadingNo, AB.SahebNo AccNo, A.AccOnvan, K.Kala, F.FSumFi from "_s +
            books.yearTable(db::tables::BarNameh) + u" AB inner join "_s +
            books.yearTable(db::tables::Accounts) +
            u" A on AB.SahebNo = A.Accno left join (select LadingNo, min(Kala) Kala from "_s +
            books.yearTable(db::tables::Kalas) +
            u" group by LadingNo) K on AB.LadingNo = K.LadingNo left join (select LadingNo, sum(SumFi) FSumFi from "_s +
            books.yearTable(db::tables::Foroosh) +
            u" group by LadingNo) F on AB.LadingNo = F.LadingNo where AB.PH = 0 order by AB.Tarikh, AB.LadingNo"_s);
}

} // namespace trading
