// The sales invoices: numbering, loading, deletion, the pending copy and the messages.
#include "trading/sales_invoice.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"

namespace trading {

using namespace Qt::StringLiterals;

namespace {

// Invoices reachable by number: those with at least one line that is not a direct sale.
QString reachable(const db::Books& books)
{
    // The inner join also leaves out an invoice with no lines at all, so navigation by previous
    // and next skips such a header even though exists() still finds it.
    return u"select distinct MF.Ind from "_s + books.yearTable(db::tables::MasterForoosh) +
           u" MF inner join "_s + books.yearTable(db::tables::Foroosh) +
           u" F on MF.Ind = F.Ind where F.Type <> 'FD'"_s;
}

} // namespace

SalesInvoices::SalesInvoices(db::Books books, TradingState state)
    : m_books(std::move(books)), m_state(std::move(state))
{
}

QString SalesInvoices::proposedNumber() const
{
    // Casting to integer compares numerically: stored TMPInd values "7" and "12" give 13, where a
    // text comparison would pick "7". On an empty table, coalesce gives 0 + 1, so the result is
    // "1".
    return QString::number(
        db::ScalarInt(m_books, u"select coalesce(max(cast(TMPInd as integer)), 0) + 1 from "_s +
                                   table(db::tables::MasterForoosh)));
}

std::optional<QString> SalesInvoices::previousNumber(const QString& ind) const
{
    // The largest reachable number below `ind`. With reachable invoices 3, 5 and 9 and `ind` "6",
    // the result is 5. Text that is not a number reads as 0, so nothing lies below it.
    const qint64 n = db::ScalarInt(m_books,
                                   u"select coalesce(max(cast(Ind as integer)), 0) from ("_s +
                                       reachable(m_books) + u") where cast(Ind as integer) < ?"_s,
                                   {ind.toLongLong()});
    // The coalesce turns "none found" into 0, which becomes nullopt here, so a first invoice has
    // no previous one.
    return n > 0 ? std::optional<QString>(QString::number(n)) : std::nullopt;
}

std::optional<QString> SalesInvoices::nextNumber(const QString& ind) const
{
    // The smallest reachable number above `ind`. With 3, 5 and 9, "9" finds nothing and returns
    // nullopt, while a non-numeric `ind` (read as 0) lands on 3.
    const qint64 n = db::ScalarInt(m_books,
                                   u"select coalesce(min(cast(Ind as integer)), 0) from ("_s +
                                       reachable(m_books) + u") where cast(Ind as integer) > ?"_s,
                                   {ind.toLongLong()});
    return n > 0 ? std::optional<QString>(QString::number(n)) : std::nullopt;
}

bool SalesInvoices::exists(const QString& ind) const
{
    // This counts any stored header, including one whose lines are all "FD" and which
    // previous/next therefore never reach.
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::MasterForoosh) + u" where Ind = ?"_s,
                         {ind.trimmed()}) > 0;
}

// A number with no stored header still yields an invoice: its trimmed number, the working date and
// the header's defaults, with no lines.
SalesInvoice SalesInvoices::load(const QString& ind) const
{
    SalesInvoice invoice;
    InvoiceHeader& h = invoice.header;
    h.ind = ind.trimmed();
    h.tarikh = m_state.workingDate;
    db::AQuery header = db::OpenQuery(
        m_books,
        u"select MF.TMPInd, MF.Tarikh, MF.AccNo, AA.AccOnvan, MF.Payment, MF.SaleKind, MF.Dsc, MF.Cost, "_s
        u"MF.CostTitle from "_s +
            table(db::tables::MasterForoosh) + u" MF left join "_s + table(db::tables::Accounts) +
            u" AA on MF.AccNo = AA.Accno where MF.Ind = ?"_s,
        {h.ind});
    if (header.Eof())
        return invoice;
    h.tmpInd = header.AsString(u"TMPInd"_s).trimmed();
    h.tarikh = header.AsString(u"Tarikh"_s);
    h.accNo = header.AsString(u"AccNo"_s).trimmed();
    h.accOnvan = header.AsString(u"AccOnvan"_s);
    h.payment = header.AsInteger(u"Payment"_s);
    // Only SaleKind 1 is cash; every other stored value loads as credit.
    h.cash = header.AsInteger(u"SaleKind"_s) == 1;
    h.dsc = header.AsString(u"Dsc"_s);
    h.cost = header.AsInteger(u"Cost"_s);
    h.costTitle = header.AsString(u"CostTitle"_s);
    // The purchase row of the same waybill and item supplies PFi, which belowCost() compares with.
    // The left joins keep a line that has no item name or purchase row, and Radif order keeps the
    // stored line order.
    db::AQuery lines = db::OpenQuery(
        m_books,
        u"select AF.LadingNo, AF.ItemNo, AF.Quantity, AF.Weight, AF.JamWeight, AF.Fi, AF.SumFi, AF.FCityNo, "_s
        u"AF.Type, AF.Payment, I.ItemName, AK.Fi PFi from "_s +
            table(db::tables::Foroosh) + u" AF left join "_s + db::tables::Items +
            u" I on AF.ItemNo = I.ItemNo left join "_s + table(db::tables::Kherid) +
            u" AK on AF.LadingNo = AK.LadingNo and AF.ItemNo = AK.ItemNo where AF.Ind = ? order by AF.Radif"_s,
        {h.ind});
    for (; !lines.Eof(); lines.Next()) {
        InvoiceLine l;
        l.ladingNo = lines.AsInteger(u"LadingNo"_s);
        l.itemNo = QString::number(lines.AsInteger(u"ItemNo"_s));
        l.itemName = lines.AsString(u"ItemName"_s);
        l.quantity = lines.AsFloat(u"Quantity"_s);
        l.weight = lines.AsFloat(u"Weight"_s);
        l.jamWeight = lines.AsFloat(u"JamWeight"_s);
        l.fi = lines.AsFloat(u"Fi"_s);
        // SumFi and Payment are read as floats and rounded half to even into whole amounts.
        l.sumFi = foundation::roundHalfEven(lines.AsFloat(u"SumFi"_s));
        l.fCityNo = int(lines.AsInteger(u"FCityNo"_s));
        l.type = lines.AsString(u"Type"_s).trimmed();
        l.payment = foundation::roundHalfEven(lines.AsFloat(u"Payment"_s));
        l.purchaseFi = lines.AsFloat(u"PFi"_s);
        invoice.lines.append(l);
    }
    return invoice;
}

qint64 SalesInvoices::share(qint64 payment, qint64 amount, qint64 total)
{
    // For payment 1000, amount 300 and total 700, the share is 428.57, which rounds to 429. A half
    // goes to even: 5 × 1 / 2 = 2.5 gives 2. A zero total gives 0 instead of dividing by zero.
    return total == 0 ? 0 : foundation::roundHalfEven(double(payment) * double(amount) / double(total));
}

qint64 SalesInvoices::total(const SalesInvoice& invoice)
{
    // Starting from the cost counts it once. Cost 500 with lines of 1000 and 2000 gives 3500.
    qint64 sum = invoice.header.cost;
    for (const InvoiceLine& l : invoice.lines)
        sum += l.sumFi;
    return sum;
}

master::UserMessage SalesInvoices::removalRefusal(const QString& ind) const
{
    // An unstored number loads with no lines and so is never refused. Otherwise, the first line
    // whose waybill has Status 1 in BarNameh gives the notice, numbered from 1.
    const SalesInvoice invoice = load(ind);
    for (int index = 0; index < invoice.lines.size(); ++index) {
        if (db::ScalarInt(m_books,
                          u"select count(*) from "_s + table(db::tables::BarNameh) +
                              u" where LadingNo = ? and Status = 1"_s,
                          {invoice.lines[index].ladingNo}) > 0)
            return master::UserMessage::notice(settledLine(index + 1));
    }
    return {};
}

void SalesInvoices::deleteStored(const QString& ind)
{
    // This has no transaction of its own. remove() runs the four deletes inside one, so the
    // header, lines, pending copy and "FF"/"FD" journal lines go together.
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::MasterForoosh) + u" where Ind = ?"_s, {ind});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Foroosh) + u" where Ind = ?"_s, {ind});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshPre) + u" where Ind = ?"_s, {ind});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) + u" where Ind = ? and Type in ('FF', 'FD')"_s,
                {ind});
}

DocumentRemoval SalesInvoices::remove(const QString& ind, const std::optional<QString>& loaded)
{
    // Under the write lock: what is checked here stays so until the rows are gone.
    db::Transaction transaction(m_books);
    // Without `loaded`, the comparison is skipped and only the settled-waybill check applies. Both
    // early returns leave without calling commit.
    if (loaded && storedSignature(ind) != *loaded)
        return DocumentRemoval::ChangedElsewhere;
    if (!removalRefusal(ind).isEmpty())
        return DocumentRemoval::Refused;
    deleteStored(ind.trimmed());
    transaction.commit();
    return DocumentRemoval::Removed;
}

void SalesInvoices::writePendingRows(const SalesInvoice& invoice)
{
    const QString ind = invoice.header.ind.trimmed();
    // The pending rows under this number are cleared first, so the inserts replace the copy rather
    // than add to it.
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshPre) + u" where Ind = ?"_s, {ind});
    const QString customer = invoice.header.accNo.trimmed();
    // An account number missing from Accounts is written as a null NesiehNo.
    const bool knownCustomer =
        db::ScalarInt(m_books,
                      u"select count(*) from "_s + table(db::tables::Accounts) + u" where Accno = ?"_s,
                      {customer}) > 0;
    db::AQuery insert(m_books);
    insert.prepare(
        u"insert into "_s + table(db::tables::ForooshPre) +
        u" (LadingNo, ItemNo, NesiehNo, Weight, Fi, SumFi, Payment, Tarikh, FCityNo, Type, Ind, Quantity) "_s
        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, 'FF', ?, ?)"_s);
    for (const InvoiceLine& l : invoice.lines) {
        // A line with no item, no weight or no waybill writes no pending row.
        if (!l.hasItem() || l.weight == 0 || l.ladingNo == 0)
            continue;
        // SumFi fills both the SumFi and the Payment columns, and a zero FCityNo is stored as
        // null.
        insert.bindAll({l.ladingNo, l.code(), knownCustomer ? QVariant(customer) : QVariant(), l.weight, l.fi,
                        double(l.sumFi), double(l.sumFi), invoice.header.tarikh,
                        l.fCityNo != 0 ? QVariant(l.fCityNo) : QVariant(), ind, l.quantity});
        insert.ExecSQL();
    }
}

void SalesInvoices::discardEdits(const QString& ind)
{
    db::Transaction transaction(m_books);
    // The pending copy is rebuilt from the stored invoice. When nothing is stored, load() has no
    // lines, so only the delete takes effect.
    writePendingRows(load(ind));
    transaction.commit();
}

QString SalesInvoices::incomplete()
{
    return u"اطلاعات فروش کامل نمي باشد!!؟"_s;
}

QString SalesInvoices::shortCustomer()
{
    return u"کد مشتری ناقص است"_s;
}

QString SalesInvoices::noNumber()
{
    return u"شماره فاکتور وارد نشده است"_s;
}

QString SalesInvoices::noDate()
{
    return u"تاريخ وارد نشده است"_s;
}

QString SalesInvoices::overpaid()
{
    return u"مبلغ دريافتي بابت اين فاکتوراز جمع فاکتور بيشتر مي باشد"_s;
}

QString SalesInvoices::stored()
{
    return u"اطلاعات با موفقيت ثبت گرديد"_s;
}

QString SalesInvoices::notOnWaybill(int line)
{
    // The 1-based line number goes inside the sentence.
    return u"کالاي انتخاب شده در رديف "_s + QString::number(line) + u" در بارنامه مذکور وجود ندارد"_s;
}

QString SalesInvoices::saleBeforeReceipt(int line)
{
    return u"در رديف "_s + QString::number(line) + u" تاريخ فروش قبل از تاريخ خريد است"_s;
}

QString SalesInvoices::settledLine(int line)
{
    // removalRefusal() passes the index plus one.
    return u"سطر شماره "_s + QString::number(line) +
           u" داراي بارنامه بسته شده مي باشد و شما قادر به حذف اين سطر نمي باشيد"_s;
}

QString SalesInvoices::removeQuestion()
{
    return u"آيا مايل به حذف اين فاکتور هستيد؟"_s;
}

QString SalesInvoices::closeQuestion()
{
    return u"تغييرات داده شده ذخيره گردد؟"_s;
}

QString SalesInvoices::printRefused()
{
    return u"مشخصات فاكتور كامل نمي باشد"_s;
}

QString SalesInvoices::changedElsewhereQuestion(const QString& ind, bool deleting)
{
    // The invoice number, trimmed, names the document in the shared question.
    return ChangedElsewhereQuestion(u"فاکتور فروش "_s + ind.trimmed(), u"اين فاکتور"_s, deleting);
}

} // namespace trading
