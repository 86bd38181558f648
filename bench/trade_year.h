#pragma once

// A year of consignments for the trade benchmarks, written by the engine from number series:
// parties, goods, a document per day, waybills of 20 goods with 20 sales each and journal lines.
#include "db/books.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

#include <QString>

namespace benchyear {

using namespace Qt::StringLiterals;

constexpr int Waybills = 5000; // the last OpenWaybills are open, the others settled
constexpr int OpenWaybills = 40;
constexpr int ItemCount = 60;
inline const QString Date = u"1403/12/20"_s;

// Runs `insert`, a statement over the numbers i = 1 … count of the series n.
inline void series(const db::Books& b, const QString& insert, int count)
{
    db::ExecSQL(b, u"with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "_s + insert,
                {count});
}

// Parties, goods, a document per day, waybills of 20 goods with 20 sales each, and journal lines
// up to `lines`, all written by the engine from number series.
inline void fillYear(const db::Books& b, int lines)
{
    const auto series = [&](const QString& insert, int count) { benchyear::series(b, insert, count); };
    db::Transaction t(b);
    series(
        u"insert into "_s + b.yearTable(db::tables::Accounts) +
            u" (Accno, PAccno, AccOnvan) select '30' || substr('000' || (i + 10), -4), '30', 'مشتري ' || i "_s
            u"from n"_s,
        300);
    series(
        u"insert into "_s + b.yearTable(db::tables::Accounts) +
            u" (Accno, PAccno, AccOnvan) select '50' || substr('000' || (i + 10), -4), '50', 'صاحب بار ' || i "_s
            u"from n"_s,
        40);
    series(u"insert into ac_t_nn$Items (ItemNo, ItemName) select i, 'کالا ' || i from n"_s, ItemCount);
    series(u"insert into "_s + b.yearTable(db::tables::SanadDate) +
               u" (SanadNo, Tarikh) select i, '1403/' || substr('0' || (1 + (i - 1) / 30), -2) || '/' || "_s
               u"substr('0' || (1 + (i - 1) % 30), -2) from n"_s,
           350);
    series(
        u"insert into "_s + b.yearTable(db::tables::BarNameh) +
            u" (LadingNo, SahebNo, Tarikh, Kind, Status, PH) select i, '50' || substr('000' || (11 + i % 40), -4), "_s
            u"'1403/01/01', 0, case when i > "_s +
            QString::number(Waybills - OpenWaybills) + u" then 0 else 1 end, 10 from n"_s,
        Waybills);
    series(
        u"insert into "_s + b.yearTable(db::tables::Kherid) +
            u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) select 1 + (i - 1) / 20, 1 + (i - 1) % 20, "_s
            u"500, 10000, 0, 0 from n"_s,
        Waybills * 20);
    series(
        u"insert into "_s + b.yearTable(db::tables::Foroosh) +
            u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, Type, RadifRow) "_s
            u"select 1 + (i - 1) / 20, '1403/06/01', '30' || substr('000' || (10 + 1 + i % 300), -4), "_s
            u"1 + (i - 1) % 20, 5, 100, 30000, 3000000, 0, 'F', 1 + (i - 1) % 20 from n"_s,
        100000);
    series(u"insert into "_s + b.yearTable(db::tables::Sanads) +
               u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind) "_s
               u"select 1 + i % 340, '30' || substr('000' || (10 + 1 + i % 300), -4), 'کالا', 3000000, 0, "_s
               u"1 + i % "_s +
               QString::number(Waybills) + u", 'F', 0, 0, '' from n"_s,
           lines);
    t.commit();
}

} // namespace benchyear
