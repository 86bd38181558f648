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
#include "foundation/date_text.h"
#include "foundation/format_settings.h"
#include "foundation/number_text.h"
#include "master/items.h"
#include "trading/direct_sale_lines.h"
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

QVariant buyerOf(const SaleRow& row)
{
    return row.isCredit() ? QVariant(row.accNo.trimmed()) : QVariant();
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

// Whether a store writes the row as a sale: out-of-town rows belong to their invoice and invoice
// rows to theirs, and a row without item or amount sells nothing.
bool writesSale(const SaleRow& row)
{
    return row.fCityNo == 0 && row.hasAmount() && row.type.trimmed() != u"FF" && row.hasItem();
}

// What the rows book, sorted: the rows a store writes, in the form it writes them.
QStringList bookedSales(const QList<SaleRow>& rows)
{
    QStringList booked;
    for (const SaleRow& row : rows) {
        if (!writesSale(row))
            continue;
        SaleRow stored = row;
        if (stored.weight == 0 && row.storedType() != u"FD")
            stored.weight = 1;
        booked.append(QStringList{row.tarikh.trimmed(), row.storedType(), row.ind.trimmed(),
                                  foundation::FloatText(row.jamWeight), foundation::FloatText(row.fiBarNameh),
                                  SaleSignature(stored)}
                          .join(u'|'));
    }
    booked.sort();
    return booked;
}

} // namespace

bool Sales::sameSales(const QList<SaleRow>& a, const QList<SaleRow>& b)
{
    return bookedSales(a) == bookedSales(b);
}

QString Sales::changedElsewhereQuestion(qint64 ladingNo, bool deleting)
{
    return ChangedElsewhereQuestion(u"فروشهاي بارنامه "_s + QString::number(ladingNo),
                                    u"فروشهاي اين بارنامه"_s, deleting);
}

master::UserMessage Sales::closingRefusal(qint64 ladingNo, const QList<SaleRow>& rows,
                                          SalesCloseKey key) const
{
    const QList<SaleRow> considered = consideredRows(rows);
    for (const SaleRow& row : considered) {
        if (row.weight > 0 && row.tarikh.trimmed().isEmpty())
            return master::UserMessage::notice(u"فروش بدون تاريخ امکان پذير نمي باشد"_s);
    }
    if (key == SalesCloseKey::Esc) {
        QString rowNumbers;
        for (int index = 0; index < considered.size(); ++index) {
            if (considered[index].hasAmount() && !itemOnReceipt(ladingNo, considered[index].itemNo))
                rowNumbers += QString::number(index + 1) + u", "_s;
        }
        if (!rowNumbers.isEmpty())
            return master::UserMessage::notice(u"کالاهاي موجود در رديف "_s + rowNumbers +
                                               u" در ليست خريد موجود نمي باشد"_s);
    }
    for (int index = 0; index < considered.size(); ++index) {
        const SaleRow& row = considered[index];
        if (!row.hasAmount())
            continue;
        // Ten characters, as the grid writes a date, and a day the calendar has.
        QString date = row.tarikh;
        if (row.tarikh.size() != 10 || !foundation::IsDate(date))
            return master::UserMessage::notice(u"تاريخ فروش ايراد دارد"_s);
        if (row.isCredit() && std::trunc(row.fi) == 0)
            return master::UserMessage::notice(u"فروش با فی صفر در ردیف "_s + QString::number(index + 1) +
                                               u" امکان پذیر نیست. فی را یک  بزنید"_s);
    }
    return {};
}

SalesStoreResult Sales::store(qint64 ladingNo, const QList<SaleRow>& rows, SalesCloseKey key,
                              const std::optional<QList<SaleRow>>& loaded)
{
    SalesStoreResult result;
    result.message = closingRefusal(ladingNo, rows, key);
    if (!result.message.isEmpty())
        return result;
    foundation::FixFormatSettings();
    // Every date passed the check above: each is written in its full form.
    QList<SaleRow> written = rows;
    for (SaleRow& row : written) {
        QString date = row.tarikh.trimmed();
        if (foundation::IsDate(date))
            row.tarikh = date;
    }
    int currentRow = 0;
    try {
        // Under the write lock: another workstation's store of the waybill's sales (or its
        // settlement) comes before these checks or after this store, never between them.
        db::Transaction transaction(m_books);
        if (!isOpen(ladingNo)) {
            // Settled (closed) since the grid opened: its sales are the settlement's now.
            result.message = master::UserMessage::notice(u"بارنامه "_s + QString::number(ladingNo) +
                                                         u" تسويه شده است و فروشهاي آن ذخيره نشد."_s);
            return result;
        }
        if (loaded && !sameSales(load(ladingNo), *loaded)) {
            // Rows left as they were loaded have nothing to add to what the other one stored.
            if (sameSales(written, *loaded)) {
                result.ok = true;
                return result;
            }
            result.changedElsewhere = true;
            result.message = master::UserMessage::notice(changedElsewhereQuestion(ladingNo));
            return result;
        }
        writeSales(ladingNo, written, currentRow);
        transaction.commit();
    } catch (const db::Error&) {
        result.message = master::UserMessage::notice(
            currentRow > 0 ? GoodsReceipt::rowErrorMessage(currentRow) : storeFailed());
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

const QString CashBox = u"100001"_s;
const QString OutOfTownCredit = u"200003"_s; // "نسيه شهرستانها"
const QString LabourSharh = u"کارگري در فروشها"_s;

// Writes a waybill's sales inside the store's transaction: the sales rows with the buyers' lines,
// the day's cash, the labour income and the goods account.
class SalesWriter {
public:
    SalesWriter(const db::Books& books, qint64 ladingNo)
        : m_books(books), m_ladingNo(ladingNo), m_journal(books), m_items(books),
          m_receiptNumber(db::ScalarValue(books,
                                          u"select ResidNo from "_s + books.yearTable(db::tables::BarNameh) +
                                              u" where LadingNo = ?"_s,
                                          {ladingNo})),
          m_directSaleLines(books)
    {
    }

    void removeStoredSales();
    void writeRows(const QList<SaleRow>& rows, int& currentRow);
    void writeDayCash();
    void writeLabourIncome(const QStringList& saleDates);
    QStringList saleDates() const;

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    void writeRow(const SaleRow& row, int position, int saleNumber);
    void writeBuyerLines(const SaleRow& row, int saleNumber);

    const db::Books& m_books;
    const qint64 m_ladingNo;
    accounting::Journal m_journal;
    const master::Items m_items;
    const QVariant m_receiptNumber; // the waybill's ResidNo, on every line of its sales
    DirectSaleLines m_directSaleLines;
};

void SalesWriter::removeStoredSales()
{
    const QString where = u" where Type in ('F', 'FD') and LadingNo = ?"_s;
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Sanads) + where, {m_ladingNo});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Foroosh) + where, {m_ladingNo});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s,
                {m_ladingNo});
}

void SalesWriter::writeRows(const QList<SaleRow>& rows, int& currentRow)
{
    int saleNumber = 0; // counts the rows of type "F": the `Row` of their lines
    for (int position = 1; position <= rows.size(); ++position) {
        const SaleRow& row = rows[position - 1];
        // A row without item has nothing to sell: neither a sale nor a charge is written for it.
        if (!writesSale(row))
            continue;
        currentRow = position;
        if (row.storedType() == u"F")
            ++saleNumber;
        writeRow(row, position, saleNumber);
    }
    currentRow = 0;
}

void SalesWriter::writeRow(const SaleRow& row, int position, int saleNumber)
{
    const QString type = row.storedType();
    const bool directSale = type == u"FD";
    // A grid row without weight is stored with 1; a direct sale's row stays as that screen wrote it.
    const double weight = row.weight == 0 && !directSale ? 1 : row.weight;
    const qint64 payment = row.isCredit() ? row.payment : 0;
    const int displayOrder = directSale ? row.radifRow : position; // RadifRow
    db::ExecSQL(
        m_books,
        u"insert into "_s + table(db::tables::Foroosh) +
            u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, FCityNo, "_s
            u"Type, Ind, Kargari, JamWeight, FiBarnameh, RadifRow) "_s
            u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {m_ladingNo, row.code(), buyerOf(row), row.quantity, weight, row.fi, double(row.sumFi),
         double(payment), row.tarikh, row.fno, row.fCityNo != 0 ? QVariant(row.fCityNo) : QVariant(), type,
         textOrNull(row.ind), row.kargari != 0 ? QVariant(row.kargari) : QVariant(),
         numberOrNull(row.jamWeight), numberOrNull(row.fiBarNameh), displayOrder});
    if (directSale)
        m_directSaleLines.writeRow(m_journal.ensureDocument(row.tarikh), m_ladingNo, row, row.radifRow);
    else
        writeBuyerLines(row, saleNumber);
}

void SalesWriter::writeBuyerLines(const SaleRow& row, int saleNumber)
{
    const int sanadNo = m_journal.ensureDocument(row.tarikh);
    // The out-of-town credit account books its lines as plain sales.
    const QString lineType = row.accNo.trimmed() == OutOfTownCredit ? u"F"_s : row.storedType();
    const double weight = row.weight == 0 ? 1 : row.weight;
    const auto line = [&](const QString& accNo, const QString& sharh, qint64 bed, qint64 bes, bool details) {
        db::ExecSQL(
            m_books,
            u"insert into "_s + table(db::tables::Sanads) +
                u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, "_s
                u"Weight, Fi, Row) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, coalesce(?, 0), "_s
                u"coalesce(?, 0), coalesce(?, 0), ?)"_s,
            {sanadNo, accNo, sharh, bed, bes, m_ladingNo, lineType, m_receiptNumber, textOrNull(row.ind),
             details ? QVariant(row.quantity) : QVariant(), details ? QVariant(weight) : QVariant(),
             details ? QVariant(row.fi) : QVariant(), details ? QVariant(saleNumber) : QVariant()});
    };
    if (row.isCredit()) {
        const QString buyer = row.accNo.trimmed();
        const qint64 payment = row.payment;
        if (row.sumFi != 0)
            line(buyer, m_items.name(row.code()), row.sumFi, 0, true);
        if (payment != 0)
            line(buyer, u"دريافت وجه پاي بار"_s, 0, payment, false);
        if (row.kargari != 0)
            line(buyer, LabourSharh, row.kargari, 0, false);
    } else if (row.kargari != 0) {
        line(CashBox, LabourSharh, row.kargari, 0, true);
    }
}

void SalesWriter::writeDayCash()
{
    // The cash sales and the credit buyers' payments of the grid's rows, one cash-box line per date;
    // a day without either has no line. The direct sales of the waybill book theirs by their rule.
    const QString sales = table(db::tables::Foroosh);
    const QString dayCash =
        u"cast(round(sum(case when coalesce(F.NesiehNo, '') = '' then F.SumFi else coalesce(F.Payment, 0) end)) "_s
        u"as integer)"_s;
    db::ExecSQL(
        m_books,
        u"insert into "_s + table(db::tables::Sanads) +
            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, Fi) "_s
            u"select D.SanadNo, '100001', 'دريافتيهاي بابت فروش روزانه', "_s +
            dayCash + u", 0, F.LadingNo, F.Type, 0, 0, '0', 0, 0, 0 from "_s + sales + u" F inner join "_s +
            table(db::tables::SanadDate) +
            u" D on F.Tarikh = D.Tarikh where F.Type = 'F' and F.LadingNo = ? "_s
            u"group by D.SanadNo, F.Tarikh, F.LadingNo, F.Type having "_s +
            dayCash + u" <> 0 order by F.Tarikh, F.Type"_s,
        {m_ladingNo});
    for (db::AQuery q = db::OpenQuery(m_books,
                                      u"select distinct Tarikh from "_s + table(db::tables::Foroosh) +
                                          u" where Type = 'FD' and LadingNo = ? order by Tarikh"_s,
                                      {m_ladingNo});
         !q.Eof(); q.Next()) {
        const QString date = q.AsString(u"Tarikh"_s);
        m_directSaleLines.writeDayCash(m_journal.ensureDocument(date), date, m_ladingNo);
    }
}

QStringList SalesWriter::saleDates() const
{
    db::AQuery dates = db::OpenQuery(m_books,
                                     u"select distinct Tarikh from "_s + table(db::tables::Foroosh) +
                                         u" where Type in ('F', 'FD') and LadingNo = ? order by Tarikh"_s,
                                     {m_ladingNo});
    QStringList saleDates;
    for (; !dates.Eof(); dates.Next())
        saleDates.append(dates.AsString(u"Tarikh"_s));
    return saleDates;
}

void SalesWriter::writeLabourIncome(const QStringList& saleDates)
{
    // The day's labour of the grid's rows is the business's income (a direct sale books its own).
    for (const QString& date : saleDates) {
        const qint64 dayLabour = foundation::roundHalfEven(
            db::ScalarFloat(m_books,
                            u"select sum(Kargari) from "_s + table(db::tables::Foroosh) +
                                u" where LadingNo = ? and Tarikh = ? and Type = 'F'"_s,
                            {m_ladingNo, date}));
        if (dayLabour == 0)
            continue;
        db::ExecSQL(
            m_books,
            u"insert into "_s + table(db::tables::Sanads) +
                u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, "_s
                u"Fi, ItemNo, Row) values (?, '700004', ?, 0, ?, ?, 'F', null, null, null, null, null, null, "_s
                u"null, null)"_s,
            {m_journal.documentOf(date), LabourSharh, dayLabour, m_ladingNo});
    }
}

} // namespace

void Sales::writeSales(qint64 ladingNo, const QList<SaleRow>& input, int& currentRow)
{
    SalesWriter writer(m_books, ladingNo);
    writer.removeStoredSales();
    writer.writeRows(filledRows(input), currentRow);
    writer.writeDayCash();
    insertSettlementCopy(ladingNo, true);
    const QStringList saleDates = writer.saleDates();
    writer.writeLabourIncome(saleDates);
    RewriteGoodsAccount(m_books, ladingNo);
    writePendingRows(ladingNo, input, false);
}

void Sales::readWithPending(qint64 ladingNo, const QList<SaleRow>& rows, const std::function<void()>& read)
{
    db::Transaction scratch(m_books);
    writePendingRows(ladingNo, rows, true);
    read();
    scratch.rollback();
}

void Sales::writePendingRows(qint64 ladingNo, const QList<SaleRow>& input, bool editing)
{
    const QString pending = table(db::tables::ForooshPre);
    // The out-of-town rows of the grid are written again with the others, so they are removed too.
    db::ExecSQL(m_books,
                u"delete from "_s + pending +
                    u" where LadingNo = ? and (Type in ('F', 'FD') or coalesce(FCityNo, 0) <> 0)"_s,
                {ladingNo});
    const QList<SaleRow> rows = filledRows(input);
    if (editing && (rows.isEmpty() || !rows.first().hasAmount()))
        return;
    const QString receiptDate = editing ? this->receiptDate(ladingNo) : QString();
    const QString sql =
        u"insert into "_s + pending +
        u" (LadingNo, ItemNo, NesiehNo, Quantity, Weight, Fi, SumFi, Payment, Tarikh, FNO, FCityNo, "_s
        u"Type, JamWeight, FiBarnameh) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
    for (const SaleRow& row : rows) {
        if (row.type.trimmed() == u"FF" || !row.hasItem() || !row.hasAmount())
            continue;
        // While the grid is edited, rows of the out-of-town credit account and rows dated before
        // the receipt are left out.
        if (editing && (row.accNo.trimmed() == OutOfTownCredit || row.tarikh.trimmed().isEmpty() ||
                        row.tarikh < receiptDate))
            continue;
        db::ExecSQL(m_books, sql,
                    {ladingNo, row.code(), buyerOf(row), row.quantity, row.weight, row.fi, double(row.sumFi),
                     double(row.isCredit() ? row.payment : 0), row.tarikh, row.fno,
                     row.fCityNo != 0 ? QVariant(row.fCityNo) : QVariant(), row.storedType(),
                     numberOrNull(row.jamWeight), numberOrNull(row.fiBarNameh)});
    }
}

void Sales::insertSettlementCopy(qint64 ladingNo, bool saleTypesOnly)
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
        {ladingNo});
}

void Sales::rebuildSettlementCopy(qint64 ladingNo)
{
    db::Transaction transaction(m_books);
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s,
                {ladingNo});
    insertSettlementCopy(ladingNo, false);
    transaction.commit();
}

bool Sales::removeAll(qint64 ladingNo, const std::optional<QList<SaleRow>>& loaded)
{
    db::Transaction transaction(m_books);
    if (!isOpen(ladingNo))
        return true;
    if (loaded && !sameSales(load(ladingNo), *loaded))
        return false;
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::ForooshTMP) + u" where LadingNo = ?"_s,
                {ladingNo});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::ForooshPre) +
                    u" where Type in ('F', 'FD') and LadingNo = ?"_s,
                {ladingNo});
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Foroosh) +
                    u" where Type in ('F', 'FD') and LadingNo = ?"_s,
                {ladingNo});
    // The income lines (accounts 7…) stay.
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) +
                    u" where LadingNo = ? and Type in ('F', 'FD') and AccNo not like '7%'"_s,
                {ladingNo});
    transaction.commit();
    return true;
}

} // namespace trading
