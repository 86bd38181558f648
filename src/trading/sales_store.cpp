// The store of a waybill's sales grid: the closing checks, then in one transaction the sales rows,
// the buyers' and the day's journal lines, the settlement copy, the labour income, the goods
// account and the pending copy.
#include "trading/sales.h"

#include "accounting/journal.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/format_settings.h"
#include "foundation/number_text.h"
#include "master/items.h"
#include "trading/goods_receipt.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

namespace {

QVariant textOrNull(const QString& text)
{
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

QVariant numberOrNull(double value)
{
    return value == 0 ? QVariant() : QVariant(value);
}

QVariant buyerOf(const SaleRow& r)
{
    return r.isCredit() ? QVariant(r.accNo.trimmed()) : QVariant();
}

// The rows the closing checks look at: up to the last filled one, without a trailing row that has
// neither weight nor quantity.
QList<SaleRow> consideredRows(const QList<SaleRow>& rows)
{
    QList<SaleRow> considered = Sales::filledRows(rows);
    if (!considered.isEmpty() && !considered.last().hasAmount())
        considered.removeLast();
    return considered;
}

} // namespace

master::UserMessage Sales::closingRefusal(qint64 n, const QList<SaleRow>& rows, SalesCloseKey key) const
{
    const QList<SaleRow> considered = consideredRows(rows);
    for (const SaleRow& r : considered) {
        if (r.weight > 0 && r.tarikh.trimmed().isEmpty())
            return master::UserMessage::notice(u"فروش بدون تاريخ امکان پذير نمي باشد"_s);
    }
    if (key == SalesCloseKey::Esc) {
        QString numbers;
        for (int p = 0; p < considered.size(); ++p) {
            if (considered[p].hasAmount() && !itemOnReceipt(n, considered[p].itemNo))
                numbers += QString::number(p + 1) + u", "_s;
        }
        if (!numbers.isEmpty())
            return master::UserMessage::notice(u"کالاهاي موجود در رديف "_s + numbers +
                                               u" در ليست خريد موجود نمي باشد"_s);
    }
    for (int p = 0; p < considered.size(); ++p) {
        const SaleRow& r = considered[p];
        if (!r.hasAmount())
            continue;
        if (r.tarikh.size() != 10)
            return master::UserMessage::notice(u"تاريخ فروش ايراد دارد"_s);
        if (r.isCredit() && std::trunc(r.fi) == 0)
            return master::UserMessage::notice(u"فروش با فی صفر در ردیف "_s + QString::number(p + 1) +
                                               u" امکان پذیر نیست. فی را یک  بزنید"_s);
    }
    return {};
}

SalesStoreResult Sales::store(qint64 n, const QList<SaleRow>& rows, SalesCloseKey key)
{
    SalesStoreResult result;
    result.message = closingRefusal(n, rows, key);
    if (!result.message.isEmpty() || !isOpen(n))
        return result;
    foundation::FixFormatSettings();
    int currentRow = 0;
    try {
        db::Transaction t(m_books);
        writeSales(n, rows, currentRow);
        t.commit();
    } catch (const db::Error&) {
        result.message = master::UserMessage::notice(
            currentRow > 0 ? GoodsReceipt::rowErrorMessage(currentRow) : storeFailed());
        return result;
    }
    result.ok = true;
    return result;
}

void Sales::writeSales(qint64 n, const QList<SaleRow>& input, int& currentRow)
{
    const QString sales = table(db::tables::Foroosh);
    const QString sanads = table(db::tables::Sanads);
    db::ExecSQL(m_books, u"delete from "_s + sanads + u" where Type in ('F', 'FD') and LadingNo = ?"_s, {n});
    db::ExecSQL(m_books, u"delete from "_s + sales + u" where Type in ('F', 'FD') and LadingNo = ?"_s, {n});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s, {n});

    const QList<SaleRow> rows = filledRows(input);
    accounting::Journal journal(m_books);
    const master::Items items(m_books);
    const QVariant residNo = db::ScalarValue(
        m_books, u"select ResidNo from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s, {n});
    const QString saleSql =
        u"insert into "_s + sales +
        u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, FCityNo, "_s
        u"Type, Ind, Kargari, JamWeight, FiBarnameh, RadifRow) "_s
        u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    const QString lineSql =
        u"insert into "_s + sanads +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, "_s
        u"Fi, Row) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, coalesce(?, 0), coalesce(?, 0), "_s
        u"coalesce(?, 0), ?)"_s;
    const QString labour = u"کارگري در فروشها"_s;

    int counter = 0;
    for (int p = 1; p <= rows.size(); ++p) {
        const SaleRow& r = rows[p - 1];
        // Out-of-town rows belong to their invoice and invoice rows to theirs.
        if (r.fCityNo != 0 || !r.hasAmount() || r.type.trimmed() == u"FF")
            continue;
        // A row without item has nothing to sell: neither a sale nor a charge is written for it.
        if (!r.hasItem())
            continue;
        currentRow = p;
        const QString type = r.storedType();
        // The out-of-town credit account books its lines as plain sales.
        const QString lineType = r.accNo.trimmed() == u"200003" ? u"F"_s : type;
        if (type == u"F")
            ++counter;
        const double weight = r.weight == 0 ? 1 : r.weight;
        const qint64 payment = r.isCredit() ? r.payment : 0;
        const int radifRow = type == u"FD" ? r.radifRow : p;
        db::ExecSQL(m_books, saleSql,
                    {n, r.code(), buyerOf(r), r.quantity, weight, r.fi, double(r.sumFi), double(payment),
                     r.tarikh, r.fno, r.fCityNo != 0 ? QVariant(r.fCityNo) : QVariant(), type,
                     textOrNull(r.ind), r.kargari != 0 ? QVariant(r.kargari) : QVariant(),
                     numberOrNull(r.jamWeight), numberOrNull(r.fiBarNameh), radifRow});
        const int sanadNo = journal.ensureDocument(r.tarikh);
        const auto line = [&](const QString& acc, const QString& sharh, qint64 bed, qint64 bes,
                              bool details) {
            db::ExecSQL(m_books, lineSql,
                        {sanadNo, acc, sharh, bed, bes, n, lineType, residNo, textOrNull(r.ind),
                         details ? QVariant(r.quantity) : QVariant(), details ? QVariant(weight) : QVariant(),
                         details ? QVariant(r.fi) : QVariant(), details ? QVariant(counter) : QVariant()});
        };
        if (r.isCredit()) {
            const QString buyer = r.accNo.trimmed();
            if (r.sumFi != 0)
                line(buyer, items.name(r.code()), r.sumFi, 0, true);
            if (payment != 0)
                line(buyer, u"دريافت وجه پاي بار"_s, 0, payment, false);
            if (r.kargari != 0)
                line(buyer, labour, r.kargari, 0, false);
        } else if (r.kargari != 0) {
            line(u"100001"_s, labour, r.kargari, 0, true);
        }
    }
    currentRow = 0;

    // The day's cash: cash sales and the credit buyers' payments, one line per date and type.
    db::ExecSQL(
        m_books,
        u"insert into "_s + sanads +
            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, Fi) "_s
            u"select D.SanadNo, '100001', 'دريافتيهاي بابت فروش روزانه', "_s
            u"cast(round(sum(case when coalesce(F.NesiehNo, '') = '' then F.SumFi else coalesce(F.Payment, 0) end)) "_s
            u"as integer), 0, F.LadingNo, F.Type, 0, 0, '0', 0, 0, 0 from "_s +
            sales + u" F inner join "_s + table(db::tables::SanadDate) +
            u" D on F.Tarikh = D.Tarikh where F.Type in ('F', 'FD') and F.LadingNo = ? "_s
            u"group by D.SanadNo, F.Tarikh, F.LadingNo, F.Type order by F.Tarikh, F.Type"_s,
        {n});

    insertSettlementCopy(n, true);

    db::AQuery dates = db::OpenQuery(m_books,
                                     u"select distinct Tarikh from "_s + sales +
                                         u" where Type in ('F', 'FD') and LadingNo = ? order by Tarikh"_s,
                                     {n});
    QStringList saleDates;
    for (; !dates.Eof(); dates.Next())
        saleDates.append(dates.AsString(u"Tarikh"_s));

    // The day's labour is the business's income.
    for (const QString& d : saleDates) {
        const qint64 kargeri = foundation::roundHalfEven(db::ScalarFloat(
            m_books, u"select sum(Kargari) from "_s + sales + u" where LadingNo = ? and Tarikh = ?"_s,
            {n, d}));
        if (kargeri == 0)
            continue;
        db::ExecSQL(
            m_books,
            u"insert into "_s + sanads +
                u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, "_s
                u"Fi, ItemNo, Row) values (?, '700004', ?, 0, ?, ?, 'F', null, null, null, null, null, null, "_s
                u"null, null)"_s,
            {journal.documentOf(d), labour, kargeri, n});
    }

    // The goods account: a purchase is credited once with its price, every day's sales debit it.
    const QString goodsSharh = u"بابت بارنامه هاي روز"_s;
    const QString goodsSql = u"insert into "_s + sanads +
                             u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind) "_s
                             u"values (?, '200001', ?, ?, ?, ?, 'F', 0, 0, '')"_s;
    const qint64 kind = db::ScalarInt(
        m_books, u"select Kind from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s, {n});
    if (kind == 1 && !saleDates.isEmpty()) {
        const int sanadNo = journal.ensureDocument(saleDates.first());
        const qint64 purchase = foundation::roundHalfEven(db::ScalarFloat(
            m_books, u"select sum(SumFi) from "_s + table(db::tables::Kherid) + u" where LadingNo = ?"_s,
            {n}));
        db::ExecSQL(m_books, goodsSql, {sanadNo, goodsSharh, 0, purchase, n});
    }
    for (const QString& d : saleDates) {
        const int sanadNo = journal.ensureDocument(d);
        const qint64 sold = foundation::roundHalfEven(
            db::ScalarFloat(m_books,
                            u"select sum(SumFi) from "_s + sales +
                                u" where Type in ('F', 'FD') and Tarikh = ? and LadingNo = ?"_s,
                            {d, n}));
        db::ExecSQL(m_books, goodsSql, {sanadNo, goodsSharh, sold, 0, n});
    }

    writePendingRows(n, input, false);
}

void Sales::writePending(qint64 n, const QList<SaleRow>& rows)
{
    db::Transaction t(m_books);
    writePendingRows(n, rows, true);
    t.commit();
}

void Sales::writePendingRows(qint64 n, const QList<SaleRow>& input, bool editing)
{
    const QString pending = table(db::tables::ForooshPre);
    // The out-of-town rows of the grid are written again with the others, so they are removed too.
    db::ExecSQL(m_books,
                u"delete from "_s + pending +
                    u" where LadingNo = ? and (Type in ('F', 'FD') or coalesce(FCityNo, 0) <> 0)"_s,
                {n});
    const QList<SaleRow> rows = filledRows(input);
    if (editing && (rows.isEmpty() || !rows.first().hasAmount()))
        return;
    const QString receipt = editing ? receiptDate(n) : QString();
    const QString sql =
        u"insert into "_s + pending +
        u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, FCityNo, "_s
        u"Type, JamWeight, FiBarnameh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    for (const SaleRow& r : rows) {
        if (r.type.trimmed() == u"FF" || !r.hasItem() || !r.hasAmount())
            continue;
        if (editing && (r.accNo.trimmed() == u"200003" || r.tarikh.trimmed().isEmpty() || r.tarikh < receipt))
            continue;
        db::ExecSQL(m_books, sql,
                    {n, r.code(), buyerOf(r), r.quantity, r.weight, r.fi, double(r.sumFi),
                     double(r.isCredit() ? r.payment : 0), r.tarikh, r.fno,
                     r.fCityNo != 0 ? QVariant(r.fCityNo) : QVariant(), r.storedType(),
                     numberOrNull(r.jamWeight), numberOrNull(r.fiBarNameh)});
    }
}

void Sales::insertSettlementCopy(qint64 n, bool saleTypesOnly)
{
    db::ExecSQL(
        m_books,
        u"insert into "_s + table(db::tables::ForooshTMP) +
            u" (LadingNo, Radif, ItemNo, Quantity, Weight, JamWeight, Fi, SumFi) "_s
            u"select LadingNo, Radif, ItemNo, Quantity, Weight, JamWeight, "_s
            u"case when coalesce(FiBarnameh, 0) > 0 then FiBarnameh else Fi end, "_s
            u"case when coalesce(FiBarnameh, 0) > 0 then FiBarnameh * Weight else Fi * Weight end from "_s +
            table(db::tables::Foroosh) + u" where LadingNo = ?"_s +
            (saleTypesOnly ? u" and Type in ('F', 'FD')"_s : QString()) + u" order by Radif"_s,
        {n});
}

void Sales::rebuildSettlementCopy(qint64 n)
{
    db::Transaction t(m_books);
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s, {n});
    insertSettlementCopy(n, false);
    t.commit();
}

void Sales::removeAll(qint64 n)
{
    if (!isOpen(n))
        return;
    db::Transaction t(m_books);
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s, {n});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::ForooshPre) +
                    u" where Type in ('F', 'FD') and LadingNo = ?"_s,
                {n});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Foroosh) +
                    u" where Type in ('F', 'FD') and LadingNo = ?"_s,
                {n});
    // The income lines (accounts 7…) stay.
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) +
                    u" where LadingNo = ? and Type in ('F', 'FD') and AccNo not like '7%'"_s,
                {n});
    t.commit();
}

} // namespace trading
