#pragma once

// Rows the tests of the balance lists and the credit statement put into a fresh company.

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "master/test_rows.h"

#include <QString>

namespace balancerows {

using namespace Qt::StringLiterals;

inline void addItem(const db::Books& books, int itemNo, const QString& name)
{
    db::ExecSQL(books, u"insert into "_s + db::tables::Items + u" (ItemNo, ItemName) values (?, ?)"_s,
                {itemNo, name});
}

// A waybill of the consignor 509999 (made with the first waybill).
inline void addWaybill(const db::Books& books, int ladingNo, int status,
                       const QString& date = u"1403/01/01"_s)
{
    db::ExecSQL(books, u"insert or ignore into "_s + books.yearTable(db::tables::Accounts) +
                           u" (Accno, PAccno, AccOnvan) values ('509999', '50', 'صاحب بار نمونه')"_s);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, '509999', ?, 1, ?)"_s,
                {ladingNo, date, status});
}

// A sale row of a waybill to a credit customer.
inline void addSale(const db::Books& books, int ladingNo, const QString& date, const QString& customer,
                    int itemNo, double quantity, double weight, double fi, double sumFi, double kargari = 0)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                    u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, Type, Ind, "
                    u"Kargari) values (?, ?, ?, ?, ?, ?, ?, ?, 0, 'F', '0', ?)"_s,
                {ladingNo, date, customer, itemNo, quantity, weight, fi, sumFi, kargari});
}

} // namespace balancerows
