// The store of a market day's direct sales: the checks, then in one transaction the day's "FD"
// rows and lines replaced as a whole, the credit invoices' headers and one cash-box line per
// waybill of the day's cash sales.
#include "trading/direct_sale.h"

#include "accounting/journal.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"
#include "master/items.h"
#include "trading/direct_sale_lines.h"
#include "trading/goods_receipt.h"
#include "trading/waybill_choice.h"

#include <QSet>
#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

namespace {

qsizetype usedCount(const QList<DirectSaleRow>& rows)
{
    qsizetype last = rows.size();
    while (last > 0 && !rows[last - 1].isFilled() && rows[last - 1].ladingNo == 0)
        --last;
    return last;
}

bool written(const DirectSaleRow& row)
{
    return row.hasItem() && row.hasAmount();
}

// What the day's rows book, sorted: the rows a store writes, each with its waybill and invoice.
QStringList bookedRows(const QList<DirectSaleRow>& rows)
{
    QStringList booked;
    for (const DirectSaleRow& row : rows) {
        if (written(row))
            booked.append(QString::number(row.ladingNo) + u'|' + row.ind.trimmed() + u'|' +
                          SaleSignature(row));
    }
    booked.sort();
    return booked;
}

} // namespace

bool DirectSale::sameDay(const QList<DirectSaleRow>& a, const QList<DirectSaleRow>& b)
{
    return bookedRows(a) == bookedRows(b);
}

QString DirectSale::changedElsewhereQuestion(bool deleting)
{
    return ChangedElsewhereQuestion(u"فروشهاي اين روز"_s, u"فروشهاي اين روز"_s, deleting);
}

master::UserMessage DirectSale::storeRefusal(const QString& date, const QList<DirectSaleRow>& rows) const
{
    QString day = date.trimmed();
    if (!foundation::IsDate(day))
        return master::UserMessage::notice(invalidDate());
    const WaybillChoice choice(m_books);
    const QList<DirectSaleRow> used = rows.first(usedCount(rows));
    for (int index = 0; index < used.size(); ++index) {
        const DirectSaleRow& row = used[index];
        if (row.isCredit() && std::trunc(row.fi) == 0 && (row.hasItem() || row.weight != 0))
            return master::UserMessage::notice(zeroPrice(index + 1));
        if (row.hasItem() != (row.weight != 0))
            return master::UserMessage::box(incomplete(), 2);
        if (!row.hasItem())
            continue;
        // A sale names goods its waybill received, on or after the waybill's date.
        if (!choice.holdsItem(row.ladingNo, row.code()) || day < choice.date(row.ladingNo))
            return master::UserMessage::box(incomplete(), 2);
    }
    if (settledRowsChanged(day, used))
        return master::UserMessage::box(WaybillChoice::settledWaybillEdit(), 2);
    return {};
}

bool DirectSale::settledRowsChanged(const QString& date, const QList<DirectSaleRow>& rows) const
{
    // The settlement counted the sales of a settled waybill: the day's store must write them as
    // they are.
    const WaybillChoice choice(m_books);
    QHash<qint64, QStringList> stored;
    QHash<qint64, QStringList> given;
    for (const DirectSaleRow& row : load(date))
        stored[row.ladingNo].append(SaleSignature(row));
    for (const DirectSaleRow& row : rows) {
        if (written(row))
            given[row.ladingNo].append(SaleSignature(row));
    }
    QSet<qint64> waybills;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        waybills.insert(it.key());
    for (auto it = given.cbegin(); it != given.cend(); ++it)
        waybills.insert(it.key());
    for (const qint64 ladingNo : waybills) {
        if (choice.isOpen(ladingNo))
            continue;
        QStringList before = stored.value(ladingNo);
        QStringList after = given.value(ladingNo);
        before.sort();
        after.sort();
        if (before != after)
            return true;
    }
    return false;
}

DirectSaleStoreResult DirectSale::store(const QString& date, const QList<DirectSaleRow>& rows,
                                        const std::optional<QList<DirectSaleRow>>& loaded)
{
    DirectSaleStoreResult result;
    result.message = storeRefusal(date, rows);
    if (!result.message.isEmpty())
        return result;
    QString day = date.trimmed();
    foundation::IsDate(day);
    int currentRow = 0;
    try {
        // Under the write lock: another workstation's store of the day comes before this check
        // or after this store, never between them.
        db::Transaction transaction(m_books);
        if (loaded && !sameDay(load(day), *loaded)) {
            // Rows left as they were loaded have nothing to add to what the other one stored.
            if (sameDay(rows, *loaded)) {
                result.ok = true;
                return result;
            }
            result.changedElsewhere = true;
            result.message = master::UserMessage::notice(changedElsewhereQuestion());
            return result;
        }
        writeDay(day, rows.first(usedCount(rows)), currentRow);
        result.day = load(day);
        transaction.commit();
    } catch (const db::Error& error) {
        result.day.reset();
        result.databaseError = true;
        result.message = master::UserMessage::notice(
            currentRow > 0 ? GoodsReceipt::rowErrorMessage(currentRow) : error.message());
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

// Writes the day's rows inside the store's transaction.
class DaySaleWriter {
public:
    DaySaleWriter(const db::Books& books, const QString& date, int sanadNo)
        : m_date(date), m_sanadNo(sanadNo), m_sale(books), m_lines(books)
    {
        m_sale.prepare(
            u"insert into "_s + books.yearTable(db::tables::Foroosh) +
            u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, FCityNo, "_s
            u"Type, Ind, Kargari, RadifRow, FiBarnameh) "_s
            u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'FD', ?, ?, ?, ?)"_s);
    }

    void write(const DirectSaleRow& row, int position)
    {
        const QString buyer = row.isCredit() ? row.accNo.trimmed() : QString();
        m_sale.bindAll({row.ladingNo, row.code(), buyer.isEmpty() ? QVariant() : QVariant(buyer),
                        row.quantity, row.weight, row.fi, double(row.sumFi),
                        double(buyer.isEmpty() ? 0 : row.payment), m_date, row.fno,
                        row.fCityNo != 0 ? QVariant(row.fCityNo) : QVariant(),
                        row.ind.trimmed().isEmpty() ? QVariant() : QVariant(row.ind.trimmed()),
                        row.kargari != 0 ? QVariant(row.kargari) : QVariant(), position,
                        row.fiBarNameh != 0 ? QVariant(row.fiBarNameh) : QVariant()});
        m_sale.ExecSQL();
        m_lines.writeRow(m_sanadNo, row.ladingNo, row, position);
    }

    void writeDayCash() { m_lines.writeDayCash(m_sanadNo, m_date); }

private:
    const QString m_date;
    const int m_sanadNo;
    db::AQuery m_sale;
    DirectSaleLines m_lines;
};

// The waybills with direct sales on `date`.
QSet<qint64> waybillsOfDay(const db::Books& books, const QString& date)
{
    QSet<qint64> waybills;
    for (db::AQuery q =
             db::OpenQuery(books,
                           u"select distinct LadingNo from "_s + books.yearTable(db::tables::Foroosh) +
                               u" where Tarikh = ? and Type = 'FD'"_s,
                           {date});
         !q.Eof(); q.Next())
        waybills.insert(q.AsInteger(u"LadingNo"_s));
    return waybills;
}

// The header of a credit invoice whose rows were entered here: added, or brought up to date.
void keepInvoiceHeader(const db::Books& books, const QString& date, const DirectSaleRow& row)
{
    const QString headers = books.yearTable(db::tables::MasterForoosh);
    const QString ind = row.ind.trimmed();
    const qint64 paid = foundation::roundHalfEven(
        db::ScalarFloat(books,
                        u"select coalesce(sum(Payment), 0) from "_s + books.yearTable(db::tables::Foroosh) +
                            u" where Ind = ?"_s,
                        {ind}));
    const QVariant tmpInd =
        db::ScalarValue(books, u"select TMPInd from "_s + headers + u" where Ind = ?"_s, {ind});
    if (!tmpInd.isValid() || tmpInd.isNull()) {
        db::ExecSQL(books,
                    u"insert into "_s + headers +
                        u" (Ind, TMPInd, Tarikh, AccNo, SaleKind, Payment, Dsc, Cost, CostTitle) "_s
                        u"values (?, ?, ?, ?, 0, ?, '', null, '')"_s,
                    {ind, ind, date, row.accNo.trimmed(), paid});
        return;
    }
    const QString keptTmp = tmpInd.toString().trimmed().isEmpty() ? ind : tmpInd.toString().trimmed();
    db::ExecSQL(
        books,
        u"update "_s + headers +
            u" set TMPInd = ?, Tarikh = ?, AccNo = ?, SaleKind = 0, Payment = ?, Dsc = '', Cost = null, "_s
            u"CostTitle = '' where Ind = ?"_s,
        {keptTmp, date, row.accNo.trimmed(), paid, ind});
}

} // namespace

void DirectSale::writeDay(const QString& date, const QList<DirectSaleRow>& rows, int& currentRow)
{
    accounting::Journal journal(m_books);
    // The waybills that lose or gain sales here get their goods account again.
    QSet<qint64> touched = waybillsOfDay(m_books, date);
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Foroosh) + u" where Tarikh = ? and Type = 'FD'"_s,
                {date});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) + u" where Type = 'FD' and SanadNo = ?"_s,
                {journal.documentOf(date)});
    const int sanadNo = journal.ensureDocument(date);
    DaySaleWriter writer(m_books, date, sanadNo);
    for (int index = 0; index < rows.size(); ++index) {
        if (!written(rows[index]))
            continue;
        currentRow = index + 1;
        writer.write(rows[index], index + 1);
    }
    QSet<QString> invoices; // each header once: the last of its rows names the customer
    for (int index = int(rows.size()) - 1; index >= 0; --index) {
        const DirectSaleRow& row = rows[index];
        currentRow = index + 1;
        if (written(row) && row.isCredit() && !row.ind.trimmed().isEmpty() &&
            !invoices.contains(row.ind.trimmed())) {
            invoices.insert(row.ind.trimmed());
            keepInvoiceHeader(m_books, date, row);
        }
    }
    currentRow = 0;
    // One cash-box debit per waybill of the day's cash sales.
    writer.writeDayCash();
    touched.unite(waybillsOfDay(m_books, date));
    for (const qint64 ladingNo : std::as_const(touched))
        RewriteGoodsAccount(m_books, ladingNo);
}

} // namespace trading
