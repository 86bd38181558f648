/*
 * Writes the journal (Sanads) lines behind direct-sale rows and rebuilds a waybill's goods
 * account. DirectSaleLines prepares one insert in its constructor and reuses it for every line
 * writeRow books. writeDayCash then adds one cash-box debit per waybill, summed from the day's
 * cash 'FD' sales already in the sales table, so it must run after those sales are inserted.
 * RewriteGoodsAccount deletes a waybill's 200001 lines and rewrites them from the purchase and
 * sale totals now stored, so it also reads the sales after they changed.
 */
#include "trading/direct_sale_lines.h"

#include "accounting/journal.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"

namespace trading {

using namespace Qt::StringLiterals;

namespace {

const QString CashBox = u"100001"_s;
const QString LabourIncome = u"700004"_s;
const QString LabourSharh = u"کارگري در فروشها"_s;
const QString PaidAtLoad = u"دريافت وجه پاي بار"_s;

} // namespace

DirectSaleLines::DirectSaleLines(const db::Books& books)
    : m_books(books), m_items(books), m_choice(books), m_line(books)
{
    // Status is fixed to 0 in the statement; the thirteen placeholders are bound in exactly the
    // order the line lambda in writeRow passes them.
    m_line.prepare(u"insert into "_s + books.yearTable(db::tables::Sanads) +
                   u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Row, "_s
                   u"Quantity, Weight, Fi) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"_s);
}

void DirectSaleLines::writeRow(int sanadNo, qint64 ladingNo, const SaleRow& row, int position)
{
    // Only a credit row has a buyer account. A cash row leaves it empty, so its charge and payment
    // are not booked here and its labour falls on the cash box.
    const QString buyer = row.isCredit() ? row.accNo.trimmed() : QString();
    // Every line of a direct-sale row is "FD", the out-of-town credit account's too: the day's next
    // store deletes exactly those, and an out-of-town invoice's own "F"+n lines stay its own.
    const QString type = u"FD"_s;
    const qint64 receiptNumber = m_choice.receiptNumber(ladingNo);
    // Quantity, weight and fi go only on the charge line (details true); payment and labour lines
    // store zeros there.
    const auto line = [&](const QString& accNo, const QString& sharh, qint64 bed, qint64 bes, bool details) {
        m_line.bindAll({sanadNo, accNo, sharh, bed, bes, ladingNo, type, receiptNumber, row.ind.trimmed(),
                        position, details ? row.quantity : 0.0, details ? row.weight : 0.0,
                        details ? row.fi : 0.0});
        m_line.ExecSQL();
    };
    if (!buyer.isEmpty()) {
        if (row.sumFi != 0)
            line(buyer, m_items.name(row.code()), row.sumFi, 0, true);
        // A payment of 500 on a credit row writes a buyer credit of 500 and a cash-box debit of
        // 500, so the pair balances.
        if (row.payment != 0) {
            line(buyer, PaidAtLoad, 0, row.payment, false);
            line(CashBox, PaidAtLoad, row.payment, 0, false);
        }
    }
    // Labour of 300 debits the buyer, or the cash box for a cash row, and credits LabourIncome by
    // 300.
    if (row.kargari != 0) {
        line(buyer.isEmpty() ? CashBox : buyer, LabourSharh, row.kargari, 0, false);
        line(LabourIncome, LabourSharh, 0, row.kargari, false);
    }
}

void DirectSaleLines::writeDayCash(int sanadNo, const QString& date, qint64 ladingNo)
{
    // The "? = 0 or LadingNo = ?" test lets a ladingNo of 0 cover every waybill of the date. Rows
    // with a blank NesiehNo are the cash sales. Each waybill's SumFi total is rounded to one
    // integer debit.
    db::ExecSQL(
        m_books,
        u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) select ?, '100001', 'بابت فروشهاي روزانه', "_s
            u"cast(round(sum(SumFi)) as integer), 0, LadingNo, 'FD' from "_s +
            m_books.yearTable(db::tables::Foroosh) +
            u" where Tarikh = ? and Type = 'FD' and trim(coalesce(NesiehNo, '')) = '' "_s
            u"and (? = 0 or LadingNo = ?) group by LadingNo order by LadingNo"_s,
        {sanadNo, date, ladingNo, ladingNo});
}

void RewriteGoodsAccount(const db::Books& books, qint64 ladingNo)
{
    const QString sharh = u"بابت بارنامه هاي روز"_s;
    const QString lines = books.yearTable(db::tables::Sanads);
    const QString sales = books.yearTable(db::tables::Foroosh);
    // Only this waybill's 'F' lines on 200001 with this description are removed, so rerunning the
    // function replaces those lines rather than adding them twice.
    db::ExecSQL(books,
                u"delete from "_s + lines +
                    u" where LadingNo = ? and AccNo = '200001' and Type = 'F' and Sharh = ?"_s,
                {ladingNo, sharh});
    const QString lineSql = u"insert into "_s + lines +
                            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind) "_s
                            u"values (?, '200001', ?, ?, ?, ?, 'F', 0, 0, '')"_s;
    // The dates come from both 'F' and 'FD' sales, sorted, so first() below is the earliest sale
    // date.
    QStringList saleDates;
    for (db::AQuery q = db::OpenQuery(books,
                                      u"select distinct Tarikh from "_s + sales +
                                          u" where Type in ('F', 'FD') and LadingNo = ? order by Tarikh"_s,
                                      {ladingNo});
         !q.Eof(); q.Next())
        saleDates.append(q.AsString(u"Tarikh"_s));
    accounting::Journal journal(books);
    const qint64 kind = db::ScalarInt(
        books, u"select Kind from "_s + books.yearTable(db::tables::BarNameh) + u" where LadingNo = ?"_s,
        {ladingNo});
    // The purchase credit is written only for Kind 1 and only when the waybill has a sale. With no
    // sale dates, nothing is written back after the delete.
    if (kind == 1 && !saleDates.isEmpty()) {
        const qint64 purchaseTotal = foundation::roundHalfEven(db::ScalarFloat(
            books,
            u"select sum(SumFi) from "_s + books.yearTable(db::tables::Kherid) + u" where LadingNo = ?"_s,
            {ladingNo}));
        db::ExecSQL(books, lineSql,
                    {journal.ensureDocument(saleDates.first()), sharh, 0, purchaseTotal, ladingNo});
    }
    // Each sale date gets one debit of that day's rounded sales total, in the journal document
    // ensureDocument returns for that date.
    for (const QString& date : saleDates) {
        const qint64 daySales = foundation::roundHalfEven(
            db::ScalarFloat(books,
                            u"select sum(SumFi) from "_s + sales +
                                u" where Type in ('F', 'FD') and Tarikh = ? and LadingNo = ?"_s,
                            {date, ladingNo}));
        db::ExecSQL(books, lineSql, {journal.ensureDocument(date), sharh, daySales, 0, ladingNo});
    }
}

} // namespace trading
