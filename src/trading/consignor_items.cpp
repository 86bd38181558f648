/*
 * Builds an item-list filter that keeps the items on this year's purchase rows of waybills whose
 * consignor is accNo, ordered by item number, with the account bound as the only parameter; the
 * clause names the item table I, so it fits only a query that uses that alias.
 */
#include "trading/consignor_items.h"

#include "db/books.h"
#include "db/schema/table_names.h"

namespace trading {

using namespace Qt::StringLiterals;

master::ItemListFilter consignorItems(const db::Books& books, const QString& accNo)
{
    return {u" where I.ItemNo in (select K.ItemNo from "_s + books.yearTable(db::tables::Kherid) +
                u" K inner join "_s + books.yearTable(db::tables::BarNameh) +
                u" B on K.LadingNo = B.LadingNo where B.SahebNo = ?) order by I.ItemNo"_s,
            {accNo}};
}

} // namespace trading
