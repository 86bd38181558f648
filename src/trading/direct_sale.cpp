// The direct sales of a market day: loading a date, the dates that have sales, the balance line,
// deleting the day, the pending copy and the printed day list.
#include "trading/direct_sale.h"

#include "accounting/journal.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "report/report.h"
#include "trading/direct_sale_lines.h"
#include "trading/settlement_figures.h"

#include <QSet>

namespace trading {

using namespace Qt::StringLiterals;

DirectSale::DirectSale(db::Books books, TradingState state)
    : m_books(std::move(books)), m_state(std::move(state))
{
}

QList<DirectSaleRow> DirectSale::load(const QString& date) const
{
    // Only FD rows dated exactly `date` are read, ordered by RadifRow and then Radif. Every join
    // is a left join, so a row whose buyer, item, waybill or consignor is missing still appears,
    // just with empty names.
    db::AQuery q = db::OpenQuery(
        m_books,
        u"select AF.Ind, AF.LadingNo, AF.Tarikh, AF.NesiehNo, AF.ItemNo, AF.Quantity, AF.Weight, AF.Fi, AF.SumFi, "_s
        u"AF.Payment, AF.FNO, AF.FCityNo, AF.Type, AA.AccOnvan, AF.Kargari, I.ItemName, AA1.AccOnvan SahebName, "_s
        u"AF.RadifRow, B.CarNo, B.ResidNo, AF.FiBarnameh from "_s +
            table(db::tables::Foroosh) + u" AF left join "_s + table(db::tables::Accounts) +
            u" AA on AF.NesiehNo = AA.Accno left join "_s + db::tables::Items +
            u" I on AF.ItemNo = I.ItemNo left join "_s + table(db::tables::BarNameh) +
            u" B on AF.LadingNo = B.LadingNo left join "_s + table(db::tables::Accounts) +
            u" AA1 on B.SahebNo = AA1.Accno where AF.Type = 'FD' and AF.Tarikh = ? order by AF.RadifRow, AF.Radif"_s,
        {date});
    QList<DirectSaleRow> rows;
    for (; !q.Eof(); q.Next()) {
        DirectSaleRow r;
        r.tarikh = q.AsString(u"Tarikh"_s);
        r.ind = q.AsString(u"Ind"_s);
        r.ladingNo = q.AsInteger(u"LadingNo"_s);
        // Account, type and car codes are trimmed as they are read; the names are kept as stored.
        r.accNo = q.AsString(u"NesiehNo"_s).trimmed();
        r.accOnvan = q.AsString(u"AccOnvan"_s);
        // ItemNo is read as a number and kept as its decimal text.
        r.itemNo = QString::number(q.AsInteger(u"ItemNo"_s));
        r.itemName = q.AsString(u"ItemName"_s);
        r.quantity = q.AsFloat(u"Quantity"_s);
        r.weight = q.AsFloat(u"Weight"_s);
        r.fi = q.AsFloat(u"Fi"_s);
        // SumFi and Payment are rounded half to even while loading, so later code uses whole
        // amounts.
        r.sumFi = foundation::roundHalfEven(q.AsFloat(u"SumFi"_s));
        r.payment = foundation::roundHalfEven(q.AsFloat(u"Payment"_s));
        r.fno = q.AsFloat(u"FNO"_s);
        r.fCityNo = int(q.AsInteger(u"FCityNo"_s));
        r.type = q.AsString(u"Type"_s).trimmed();
        r.kargari = q.AsInteger(u"Kargari"_s);
        r.consignorName = q.AsString(u"SahebName"_s);
        r.radifRow = int(q.AsInteger(u"RadifRow"_s));
        r.carNo = q.AsString(u"CarNo"_s).trimmed();
        r.residNo = q.AsInteger(u"ResidNo"_s);
        r.fiBarNameh = q.AsFloat(u"FiBarnameh"_s);
        rows.append(r);
    }
    return rows;
}

std::optional<QString> DirectSale::previousDate(const QString& date) const
{
    const QString d = db::ScalarText(m_books,
                                     u"select max(Tarikh) from "_s + table(db::tables::Foroosh) +
                                         u" where Type = 'FD' and Tarikh < ?"_s,
                                     {date});
    // An empty result means no direct sale comes before `date`, and gives nullopt.
    return d.isEmpty() ? std::nullopt : std::optional<QString>(d);
}

std::optional<QString> DirectSale::nextDate(const QString& date) const
{
    const QString d = db::ScalarText(m_books,
                                     u"select min(Tarikh) from "_s + table(db::tables::Foroosh) +
                                         u" where Type = 'FD' and Tarikh > ?"_s,
                                     {date});
    // Mirrors previousDate: the earliest later FD date, or nullopt when there is none.
    return d.isEmpty() ? std::nullopt : std::optional<QString>(d);
}

QString DirectSale::balanceText(const QString& accNo, bool withCheques) const
{
    const QString buyer = accNo.trimmed();
    // An empty buyer account, or the account "0", gets no balance line at all.
    if (buyer.isEmpty() || buyer == u"0")
        return {};
    const accounting::Journal journal(m_books);
    // Because this date string sorts after every real date, the balance covers all journal
    // entries.
    const qint64 balance = journal.balance(buyer, u"9999/99/99"_s);
    // A positive balance gives the debtor text and a negative one the creditor text, with the sign
    // dropped from the amount; zero prints a bare 0.
    QString text = balance > 0 ? u" مانده حساب :  "_s + groupedAmount(balance) + u" بدهکار است"_s
                   : balance < 0 ? u" مانده حساب :  "_s + groupedAmount(-balance) + u" بستانکار است"_s
                                 : u" مانده حساب : 0 "_s;
    // Unpassed cheques are counted up to the working date, and only when asked for; a total of
    // zero adds nothing to the line.
    const qint64 cheques = withCheques ? journal.unpassedCheques(buyer, m_state.workingDate) : 0;
    if (cheques > 0)
        text += u"  مبلغ چکهاي پاس نشده: "_s + groupedAmount(cheques) + u' ' + m_state.currencyUnit;
    return text;
}

master::UserMessage DirectSale::removeDayRefusal(const QString& date) const
{
    // The first row whose waybill has Status 1 decides the refusal, with its 1-based row number;
    // if the third row is the first such row, the notice names row 3.
    const QList<DirectSaleRow> rows = load(date);
    for (int index = 0; index < rows.size(); ++index) {
        if (db::ScalarInt(m_books,
                          u"select count(*) from "_s + table(db::tables::BarNameh) +
                              u" where LadingNo = ? and Status = 1"_s,
                          {rows[index].ladingNo}) > 0)
            return master::UserMessage::notice(settledDayRow(index + 1));
    }
    return {};
}

bool DirectSale::removeDay(const QString& date, const std::optional<QList<DirectSaleRow>>& loaded)
{
    // The day is read under the write lock: rows another workstation added meanwhile are
    // checked and their waybills' goods accounts rewritten too.
    db::Transaction transaction(m_books);
    // The day is refused if any of its waybills is settled, or if `loaded` is given and the day no
    // longer matches it. Returning here skips the commit, so nothing is written.
    if (!removeDayRefusal(date).isEmpty() || (loaded && !sameDay(load(date), *loaded)))
        return false;
    // The day's document number is looked up before any rows are deleted.
    const int sanadNo = accounting::Journal(m_books).documentOf(date);
    // A set is used so that each waybill's goods account is rewritten once, even when many rows
    // share that waybill.
    QSet<qint64> waybills;
    for (const DirectSaleRow& row : load(date))
        waybills.insert(row.ladingNo);
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Foroosh) + u" where Tarikh = ? and Type = 'FD'"_s,
                {date});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) + u" where Type = 'FD' and SanadNo = ?"_s,
                {sanadNo});
    // The goods accounts are rewritten after both deletes, inside the same transaction.
    for (const qint64 ladingNo : std::as_const(waybills))
        RewriteGoodsAccount(m_books, ladingNo);
    transaction.commit();
    return true;
}

master::UserMessage DirectSale::readWithPending(qint64 ladingNo, const QString& date,
                                                const QList<DirectSaleRow>& rows,
                                                const std::function<void()>& read)
{
    // The rows before the first that would not pass the store's checks, of this waybill only.
    master::UserMessage refusal;
    // `passing` starts at the full row count. The check grows the prefix one row at a time, so if
    // rows 1 and 2 pass and row 3 fails, `passing` becomes 2 and `refusal` holds the message for
    // the first three rows.
    qsizetype passing = rows.size();
    for (qsizetype index = 0; index < rows.size(); ++index) {
        refusal = storeRefusal(date, rows.first(index + 1));
        if (!refusal.isEmpty()) {
            passing = index;
            break;
        }
    }
    // The waybill's date is read before the scratch transaction begins.
    const QString waybillDate = db::ScalarText(
        m_books, u"select Tarikh from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
        {ladingNo});
    // The scratch transaction always ends in a rollback, so the pending rows exist only while
    // `read` runs and nothing written here remains.
    db::Transaction scratch(m_books);
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::ForooshPre) + u" where LadingNo = ? and Type = 'FD'"_s,
                {ladingNo});
    // Dates are compared as text. If the sale date is earlier than the waybill date, no pending
    // rows are written, and `read` sees this waybill's pending FD rows as deleted.
    if (date >= waybillDate) {
        for (const DirectSaleRow& row : rows.first(passing)) {
            // Rows of other waybills, and rows without an item or an amount, are skipped, though
            // they were still counted in `passing`.
            if (row.ladingNo != ladingNo || !row.hasItem() || !row.hasAmount())
                continue;
            // The buyer and the payment are written only for credit rows; a cash row stores a NULL
            // buyer and a payment of 0. A city of 0 is stored as NULL, and JamWeight is quantity
            // times weight, e.g. 10 × 2.5 = 25.
            db::ExecSQL(
                m_books,
                u"insert into "_s + table(db::tables::ForooshPre) +
                    u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, "_s
                    u"FCityNo, Type, JamWeight, FiBarnameh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'FD', ?, ?)"_s,
                {ladingNo, row.code(), row.isCredit() ? QVariant(row.accNo.trimmed()) : QVariant(),
                 row.quantity, row.weight, row.fi, double(row.sumFi),
                 double(row.isCredit() ? row.payment : 0), date, row.fno,
                 row.fCityNo != 0 ? QVariant(row.fCityNo) : QVariant(), row.quantity * row.weight,
                 row.fiBarNameh});
        }
    }
    // `read` runs inside the open transaction, so it sees the pending rows written above.
    read();
    scratch.rollback();
    // The refusal is returned even when earlier rows were written, so the caller learns why the
    // later rows were left out.
    return refusal;
}

report::Report DirectSale::dayList(const QString& date) const
{
    using report::Align;
    using report::CellKind;
    report::Report r;
    r.companyName = m_state.companyName;
    r.title = u"تاریخ فاکتور: "_s + date;
    report::Table t;
    t.columns = {{u"ردیف"_s, {}, CellKind::Integer, 0, Align::End, 1},
                 {u"نسیه بر"_s, {}, CellKind::Text, 0, Align::Start, 3},
                 {u"نام کالا"_s, {}, CellKind::Text, 0, Align::Start, 2},
                 {u"تعداد"_s, {}, CellKind::Decimal, 1, Align::End, 1, true},
                 {u"وزن"_s, {}, CellKind::Decimal, 1, Align::End, 1, true},
                 {u"فی"_s, {}, CellKind::Integer, 0, Align::End, 1},
                 {u"قیمت به ریال"_s, {}, CellKind::Integer, 0, Align::End, 2, true},
                 {u"صاحب بار"_s, {}, CellKind::Text, 0, Align::Start, 2},
                 {u"پرداخت"_s, {}, CellKind::Integer, 0, Align::End, 2, false, true},
                 {u"ش بارنامه"_s, {}, CellKind::Integer, 0, Align::End, 1}};
    int number = 0;
    for (const DirectSaleRow& row : load(date))
        t.rows.append({++number, row.accOnvan, row.itemName, row.quantity, row.weight,
                       foundation::roundHalfEven(row.fi), row.sumFi, row.consignorName, row.payment,
                       row.ladingNo});
    t.totalsLabel = u"مجموع:"_s;
    r.tables.append(t);
    return r;
}

QString DirectSale::invalidDate()
{
    return u"تاريخ صحيح نمي باشد"_s;
}

QString DirectSale::incomplete()
{
    return u"اطلاعات فروش کامل نمي باشد!!؟"_s;
}

QString DirectSale::noDate()
{
    return u"فروش بدون تاريخ امکان پذير نمي باشد!؟"_s;
}

QString DirectSale::stored()
{
    return u"اطلاعات با موفقيت ذخيره گرديد"_s;
}

QString DirectSale::zeroPrice(int row)
{
    return u"فروش با فی صفر در ردیف "_s + QString::number(row) + u" امکان پذیر نیست. فی را یک  بزنید"_s;
}

QString DirectSale::rowDeleteQuestion()
{
    return u"آيا مايل به حذف رديف هستيد"_s;
}

QString DirectSale::settledRow()
{
    return u"اين بارنامه بسته شده است و شما قادر به حذف اين سطر نمي باشيد"_s;
}

// removeDayRefusal passes the row's 1-based position.
QString DirectSale::settledDayRow(int row)
{
    return u"سطر شماره "_s + QString::number(row) +
           u" داراي بارنامه بسته شده مي باشد و شما قادر به حذف اين سطر نمي باشيد"_s;
}

QString DirectSale::removeDayQuestion()
{
    return u"آيا مايل به حذف فروشها هستيد"_s;
}

QString DirectSale::moreThanStock()
{
    return u"بيشتر از موجودي انبار"_s;
}

QString DirectSale::correctQuestion()
{
    return u"آیا مایل به اصلاح اطلاعات هستید؟"_s;
}

} // namespace trading
