// The out-of-town invoices: numbering, loading, the figures of a load, the store with its goods
// rows and journal lines, deletion and search.
#include "trading/out_of_town.h"

#include "accounting/journal.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"
#include "trading/goods_receipt.h"
#include "trading/waybill_choice.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

namespace {

const QString OutOfTownCredit = u"200003"_s; // "نسيه شهرستانها"
const QString CashBox = u"100001"_s;
const QString ProfitAndLoss = u"700006"_s; // "سود و زيان بارهاي شهرستان"

// The rows up to the last one with anything typed.
QList<OutOfTownRow> usedRows(const QList<OutOfTownRow>& rows)
{
    // Scans back from the end past rows with nothing typed, so blank rows in the middle are kept
    // and only the trailing ones go. Rows [filled, blank, filled, blank, blank] give the first
    // three, and an empty list stays empty.
    qsizetype last = rows.size();
    while (last > 0 && !rows[last - 1].isFilled())
        --last;
    return rows.first(last);
}

} // namespace

bool OutOfTownRow::isFilled() const
{
    // Only the numeric fields and the item count here. The display names itemName and
    // consignorName play no part, so a row holding nothing but a name is not filled.
    return ladingNo != 0 || hasItem() || quantity != 0 || weight != 0 || fi != 0 || sumFi != 0;
}

OutOfTownInvoices::OutOfTownInvoices(db::Books books, TradingState state)
    : m_books(std::move(books)), m_state(std::move(state))
{
}

int OutOfTownInvoices::proposedNumber() const
{
    // coalesce turns an empty year table into 0 + 1 = 1. With numbers up to 41 stored, the
    // proposal is 42.
    return int(
        db::ScalarInt(m_books, u"select coalesce(max(FCityNo), 0) + 1 from "_s + table(db::tables::FCity)));
}

std::optional<int> OutOfTownInvoices::previousNumber(int number) const
{
    // The highest stored number below `number`, or 0 when there is none. With 3, 5 and 9 stored, 7
    // gives 5 and 3 gives nothing.
    const int previous = int(db::ScalarInt(m_books,
                                           u"select coalesce(max(FCityNo), 0) from "_s +
                                               table(db::tables::FCity) + u" where FCityNo < ?"_s,
                                           {number}));
    // 0 stands for "none", so a stored number of 0 or below is never offered as a previous one.
    return previous > 0 ? std::optional<int>(previous) : std::nullopt;
}

int OutOfTownInvoices::nextNumber(int number) const
{
    // The lowest stored number above `number`. With 3, 5 and 9 stored, 5 gives 9.
    const int next = int(db::ScalarInt(m_books,
                                       u"select coalesce(min(FCityNo), 0) from "_s +
                                           table(db::tables::FCity) + u" where FCityNo > ?"_s,
                                       {number}));
    // Past the last stored invoice the answer is proposedNumber, the highest + 1. With 3, 5 and 9
    // stored, both 9 and 20 give 10.
    return next > 0 ? next : proposedNumber();
}

bool OutOfTownInvoices::exists(int number) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::FCity) + u" where FCityNo = ?"_s,
                         {number}) > 0;
}

OutOfTownInvoice OutOfTownInvoices::load(int number) const
{
    // A number without a stored row still yields an invoice: the header keeps its defaults with
    // the given number and working date, and the row list stays empty.
    OutOfTownInvoice invoice;
    OutOfTownHeader& h = invoice.header;
    h.number = number;
    db::AQuery header = db::OpenQuery(
        m_books,
        u"select AFC.AccNO, AA.AccOnvan, AFC.CarNo, AFC.Tarikh, AFC.Keraye, AFC.Makharej, AFC.Safi, "_s
        u"AFC.Tozihat, AFC.Weight from "_s +
            table(db::tables::FCity) + u" AFC left join "_s + table(db::tables::Accounts) +
            u" AA on AFC.AccNO = AA.Accno where AFC.FCityNo = ?"_s,
        {number});
    if (!header.Eof()) {
        h.accNo = header.AsString(u"AccNO"_s).trimmed();
        h.accOnvan = header.AsString(u"AccOnvan"_s);
        h.carNo = header.AsString(u"CarNo"_s).trimmed();
        h.tarikh = header.AsString(u"Tarikh"_s);
        h.keraye = header.AsInteger(u"Keraye"_s);
        h.makharej = header.AsInteger(u"Makharej"_s);
        h.safi = header.AsInteger(u"Safi"_s);
        h.tozihat = header.AsString(u"Tozihat"_s);
        h.weight = header.AsFloat(u"Weight"_s);
    }
    // The working date fills in both when no row exists and when the stored date is empty.
    if (h.tarikh.isEmpty())
        h.tarikh = m_state.workingDate;
    // The goods rows are the sale rows carrying this FCityNo, in Radif order. The item name comes
    // from the items table, not a year table. The consignor name comes from the account of the
    // waybill's SahebNo. Left joins keep a sale even when the item, waybill or account has no
    // match.
    db::AQuery rows = db::OpenQuery(
        m_books,
        u"select AF.LadingNo, AF.ItemNo, AF.Quantity, AF.Weight, AF.Fi, AF.SumFi, AI.ItemName, "_s
        u"A.AccOnvan SahebName from "_s +
            table(db::tables::Foroosh) + u" AF left join "_s + db::tables::Items +
            u" AI on AF.ItemNo = AI.ItemNo left join "_s + table(db::tables::BarNameh) +
            u" AB on AF.LadingNo = AB.LadingNo left join "_s + table(db::tables::Accounts) +
            u" A on AB.SahebNo = A.Accno where AF.FCityNo = ? order by AF.Radif"_s,
        {number});
    for (; !rows.Eof(); rows.Next()) {
        OutOfTownRow row;
        row.ladingNo = rows.AsInteger(u"LadingNo"_s);
        // The item text is rebuilt from the integer value, so it never carries leading zeros or
        // spaces.
        row.itemNo = QString::number(rows.AsInteger(u"ItemNo"_s));
        row.itemName = rows.AsString(u"ItemName"_s);
        row.consignorName = rows.AsString(u"SahebName"_s);
        row.quantity = rows.AsFloat(u"Quantity"_s);
        row.weight = rows.AsFloat(u"Weight"_s);
        row.fi = rows.AsFloat(u"Fi"_s);
        // SumFi is read as a float and rounded half-even to a whole amount: 1250.5 becomes 1250
        // and 1251.5 becomes 1252.
        row.sumFi = foundation::roundHalfEven(rows.AsFloat(u"SumFi"_s));
        invoice.rows.append(row);
    }
    return invoice;
}

QList<int> OutOfTownInvoices::search(const OutOfTownSearch& search) const
{
    // Each non-empty trimmed field adds one condition, and the conditions are joined with "and".
    // All fields empty lists every invoice in number order.
    QStringList conditions;
    db::Params params;
    if (!search.number.trimmed().isEmpty()) {
        conditions.append(u"FCityNo = ?"_s);
        // QString::toInt gives 0 for text that is not a number, so such text searches for number
        // 0.
        params.append(search.number.trimmed().toInt());
    }
    if (!search.carNo.trimmed().isEmpty()) {
        conditions.append(u"CarNo = ?"_s);
        params.append(search.carNo.trimmed());
    }
    if (!search.tarikh.trimmed().isEmpty()) {
        conditions.append(u"Tarikh = ?"_s);
        params.append(search.tarikh.trimmed());
    }
    const QString where = conditions.isEmpty() ? QString() : u" where "_s + conditions.join(u" and "_s);
    db::AQuery q = db::OpenQuery(
        m_books, u"select FCityNo from "_s + table(db::tables::FCity) + where + u" order by FCityNo"_s,
        params);
    QList<int> numbers;
    for (; !q.Eof(); q.Next())
        numbers.append(int(q.AsInteger(u"FCityNo"_s)));
    return numbers;
}

QList<int> OutOfTownInvoices::numbersOf(const QString& accNo, const QString& from, const QString& to) const
{
    // The account is trimmed but the date bounds are passed as given. Both bounds are inclusive
    // and compared as text.
    db::AQuery q = db::OpenQuery(m_books,
                                 u"select FCityNo from "_s + table(db::tables::FCity) +
                                     u" where AccNO = ? and Tarikh >= ? and Tarikh <= ? order by FCityNo"_s,
                                 {accNo.trimmed(), from, to});
    QList<int> numbers;
    for (; !q.Eof(); q.Next())
        numbers.append(int(q.AsInteger(u"FCityNo"_s)));
    return numbers;
}

// goods is the sumFi of the used rows, cost adds the fare and expenses, and result is the declared
// net less the cost. For example, goods 1,000,000 plus keraye 50,000 plus makharej 20,000 gives
// cost 1,070,000; with safi 1,100,000 the result is 30,000.
OutOfTownFigures OutOfTownInvoices::figures(const QList<OutOfTownRow>& rows, const OutOfTownHeader& header)
{
    OutOfTownFigures f;
    for (const OutOfTownRow& row : usedRows(rows))
        f.goods += row.sumFi;
    f.cost = f.goods + header.keraye + header.makharej;
    f.result = header.safi - f.cost;
    return f;
}

WeightLine OutOfTownInvoices::weightLine(double declared, const QList<OutOfTownRow>& rows)
{
    // Every row is summed, not just the used ones; trailing unfilled rows have weight 0 anyway.
    double total = 0;
    for (const OutOfTownRow& row : rows)
        total += row.weight;
    const auto grouped = [](double w) -> QString {
        // The difference is rounded half-even to one decimal and shown without decimals when
        // whole. A difference of 200 shows as 200, and 12.5 shows as 12.5.
        const double r = foundation::roundHalfEven(w, 1);
        return foundation::GroupThousands(r == std::trunc(r) ? QString::number(qint64(r))
                                                             : QString::number(r, 'f', 1));
    };
    WeightLine line;
    // When the declared and row weights are exactly equal, neither branch runs and the returned
    // line keeps its default kind and empty text.
    if (declared < total) {
        line.kind = WeightLine::Kind::Short;
        line.text = u"وزن فاکتور "_s + grouped(total - declared) + u" کیلوگرم کسر است."_s;
    } else if (declared > total) {
        line.kind = WeightLine::Kind::Over;
        line.text = u"وزن فاکتور "_s + grouped(declared - total) + u" کیلوگرم اضافه است."_s;
    }
    return line;
}

qint64 OutOfTownInvoices::sumFromFi(double price, double weight)
{
    // The price times the weight, rounded half-even to a whole amount: 12,500 × 3.5 gives 43,750.
    return foundation::roundHalfEven(price * weight);
}

double OutOfTownInvoices::fiFromSum(qint64 amount, double weight, double price)
{
    // A zero weight keeps the given price instead of dividing by zero. Otherwise 43,750 / 3.5
    // gives 12,500.
    return weight == 0 ? price : double(foundation::roundHalfEven(double(amount) / weight));
}

QString OutOfTownInvoices::signature(const OutOfTownInvoice& invoice)
{
    const OutOfTownHeader& h = invoice.header;
    const auto real = foundation::FloatText;
    // The invoice number is not part of the signature; callers compare signatures of the same
    // number. Text fields are trimmed as the store writes them, and floats go through FloatText so
    // equal values give equal text.
    QStringList fields{
        h.accNo.trimmed(),           h.carNo.trimmed(),       h.tarikh.trimmed(), QString::number(h.keraye),
        QString::number(h.makharej), QString::number(h.safi), h.tozihat,          real(h.weight)};
    // Only used rows count, so trailing blank rows never change the signature. Each row is keyed
    // by code(), not by the item text.
    for (const OutOfTownRow& row : usedRows(invoice.rows))
        fields << QString::number(row.ladingNo) + u'|' + QString::number(row.code()) + u'|' +
                      real(row.quantity) + u'|' + real(row.weight) + u'|' + real(row.fi) + u'|' +
                      QString::number(row.sumFi);
    return fields.join(u'\n');
}

QString OutOfTownInvoices::storedSignature(int number) const
{
    // Goes through load, so the stored side is built from the rounded sumFi and the date fallback
    // that load applies.
    return exists(number) ? signature(load(number)) : QString();
}

master::UserMessage OutOfTownInvoices::storeRefusal(const OutOfTownInvoice& invoice) const
{
    const OutOfTownHeader& h = invoice.header;
    QString date = h.tarikh.trimmed();
    // Checked first: a positive number, a car, an account and a valid date. IsDate is given a copy
    // of the trimmed date.
    if (h.number <= 0 || h.carNo.trimmed().isEmpty() || h.accNo.trimmed().isEmpty() ||
        !foundation::IsDate(date))
        return master::UserMessage::box(incompleteHeader(), 2);
    const WaybillChoice choice(m_books);
    for (const OutOfTownRow& row : usedRows(invoice.rows)) {
        // A lading number without an item, or an item without a lading number, is refused.
        if ((row.ladingNo != 0) != row.hasItem())
            return master::UserMessage::box(incompleteRows(), 2);
        // A row must name goods its waybill received: anything else would be a sale of nothing.
        if (row.hasItem() && !choice.holdsItem(row.ladingNo, row.code()))
            return master::UserMessage::box(incompleteRows(), 2);
    }
    // Checked last, so an incomplete header or incomplete rows are reported before a short
    // account. Accounts of five characters or fewer are refused with a notice, not a box.
    if (h.accNo.trimmed().size() <= 5)
        return master::UserMessage::notice(shortBuyer());
    return {};
}

OutOfTownStoreResult OutOfTownInvoices::store(const OutOfTownInvoice& input, DocumentNumbering numbering,
                                              const std::optional<QString>& loaded)
{
    OutOfTownStoreResult result;
    result.message = storeRefusal(input);
    if (!result.message.isEmpty())
        return result;
    OutOfTownInvoice invoice = input;
    // Trailing unfilled rows are dropped before anything is computed or written.
    invoice.rows = usedRows(input.rows);
    // Passes the invoice's own date, unlike storeRefusal, which gave a copy; the result is not
    // used.
    foundation::IsDate(invoice.header.tarikh);
    const OutOfTownHeader& h = invoice.header;
    // Worked out before the transaction on the trimmed rows. cost is stored as Maye and result as
    // Sood.
    const OutOfTownFigures f = figures(invoice.rows, h);
    // writeLines sets this to the 1-based row being written, so an error during that row reports
    // the row instead of the database text.
    int currentRow = 0;
    try {
        db::Transaction transaction(m_books);
        // Under the write lock: a number another workstation took meanwhile is not written over.
        if (numbering == DocumentNumbering::New && exists(h.number)) {
            invoice.header.number = proposedNumber();
            result.renumbered = true;
        }
        // Only stored invoices with a loaded signature are compared. An invoice whose number a
        // renumber just changed is new and skips this step.
        if (numbering == DocumentNumbering::Stored && loaded) {
            const QString now = storedSignature(h.number);
            if (now != *loaded) {
                // An invoice left as it was read has nothing to add to what the other one stored.
                result.ok = signature(input) == *loaded;
                result.changedElsewhere = !result.ok;
                if (result.changedElsewhere)
                    result.message = master::UserMessage::notice(changedElsewhereQuestion(h.number));
                result.number = h.number;
                // What the screen read stays its reading: a change made to it later is still refused.
                result.signature = *loaded;
                return result;
            }
        }
        // The stored header, its sale rows and its F-type journal lines are removed first, so a
        // store always rewrites the whole invoice rather than merging.
        deleteStored(h.number);
        db::ExecSQL(
            m_books,
            u"insert into "_s + table(db::tables::FCity) +
                u" (FCityNo, AccNO, CarNo, Tarikh, Keraye, Makharej, Safi, Maye, Tozihat, Sood, Weight) "_s
                u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {h.number, h.accNo.trimmed(), h.carNo.trimmed(), h.tarikh, h.keraye, h.makharej, h.safi, f.cost,
             h.tozihat, f.result, h.weight});
        writeLines(invoice, f, currentRow);
        // Taken inside the transaction, after the writes, so it matches what the commit keeps.
        result.signature = storedSignature(h.number);
        transaction.commit();
    } catch (const db::Error& error) {
        result.message = master::UserMessage::notice(
            currentRow > 0 ? GoodsReceipt::rowErrorMessage(currentRow) : error.message());
        // A renumber that was not stored is not reported. ok stays false and number is left unset.
        result.renumbered = false;
        return result;
    }
    result.ok = true;
    result.number = h.number;
    return result;
}

void OutOfTownInvoices::deleteStored(int number)
{
    // The journal lines are found by Type alone (lineType), so every line with that type goes,
    // whatever its document number.
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::FCity) + u" where FCityNo = ?"_s, {number});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Foroosh) + u" where FCityNo = ?"_s, {number});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Sanads) + u" where Type = ?"_s,
                {lineType(number)});
}

void OutOfTownInvoices::writeLines(const OutOfTownInvoice& invoice, const OutOfTownFigures& f,
                                   int& currentRow)
{
    const OutOfTownHeader& h = invoice.header;
    const QString type = lineType(h.number);
    // All lines of the invoice go into the journal document that Journal::ensureDocument gives for
    // the invoice date.
    const int sanadNo = accounting::Journal(m_books).ensureDocument(h.tarikh);
    db::AQuery sale(m_books);
    // The sale and line statements are prepared once and rebound for each row. Every sale row gets
    // Payment 0 and FNO 0, with NesiehNo the out-of-town credit account and Type the invoice's
    // line type.
    sale.prepare(
        u"insert into "_s + table(db::tables::Foroosh) +
        u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, FNO, FCityNo, Type) "_s
        u"values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"_s);
    db::AQuery line(m_books);
    // ResidNo and Status are 0 for every line. Ind takes the car number and LadingNo1 the invoice
    // number, as addLine binds them.
    line.prepare(u"insert into "_s + table(db::tables::Sanads) +
                 u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, LadingNo1) "_s
                 u"values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)"_s);
    const auto addLine = [&](const QString& accNo, const QString& sharh, qint64 bed, qint64 bes,
                             const QVariant& ladingNo) {
        line.bindAll({sanadNo, accNo, sharh, bed, bes, ladingNo, type, h.carNo.trimmed(), h.number});
        line.ExecSQL();
    };
    const QString suffix = u" - فروش شهرستان ش ف "_s + QString::number(h.number);
    const db::Books& books = m_books;
    for (int index = 0; index < invoice.rows.size(); ++index) {
        const OutOfTownRow& row = invoice.rows[index];
        // After storeRefusal, a used row without an item also has no lading number, for example a
        // row holding only a weight.
        if (!row.hasItem())
            continue;
        currentRow = index + 1;
        sale.bindAll({row.ladingNo, h.tarikh, OutOfTownCredit, row.code(), row.quantity, row.weight, row.fi,
                      double(row.sumFi), h.number, type});
        sale.ExecSQL();
        const QString itemName = db::ScalarText(
            books, u"select ItemName from "_s + db::tables::Items + u" where ItemNo = ?"_s, {row.code()});
        // Each goods row debits the credit account with its sumFi and carries the row's lading
        // number.
        addLine(OutOfTownCredit, itemName + suffix, row.sumFi, 0, row.ladingNo);
    }
    // Reset so a failure in the remaining lines reports the database message.
    currentRow = 0;
    // The balancing line: 200003 nets to zero for the invoice while showing each goods line.
    const qint64 z = db::ScalarInt(m_books,
                                   u"select coalesce(sum(Bes - Bed), 0) from "_s + table(db::tables::Sanads) +
                                       u" where Type = ?"_s,
                                   {type});
    // z < 1 includes 0, so an invoice with no goods still gets a balancing line of 0.
    if (z < 1)
        addLine(OutOfTownCredit, suffix, 0, -z, QVariant());
    else
        addLine(OutOfTownCredit, suffix, z, 0, QVariant());
    // The fare and expenses together are credited to the cash box.
    addLine(CashBox, u"کرايه و مخارج فروش شهرستان ش ف "_s + QString::number(h.number), 0,
            h.keraye + h.makharej, QVariant());
    // The buyer's account is debited with the declared net.
    addLine(h.accNo.trimmed(), u"صافی اعلامی شهرستان شماره:"_s + QString::number(h.number), h.safi, 0,
            QVariant());
    const QString resultSharh = u"سود و زيان فروش شهرستان ش ف "_s + QString::number(h.number);
    // A loss is debited and a profit credited to the profit-and-loss account; a result of 0 writes
    // no line.
    if (f.result < 0)
        addLine(ProfitAndLoss, resultSharh, -f.result, 0, QVariant());
    else if (f.result > 0)
        addLine(ProfitAndLoss, resultSharh, 0, f.result, QVariant());
}

master::UserMessage OutOfTownInvoices::removalRefusal(int number) const
{
    // Looks for the first sale of the invoice, in Radif order, whose waybill is settled (Status
    // 1). A result of 0 means none was found.
    const qint64 settled = db::ScalarInt(
        m_books,
        u"select F.LadingNo from "_s + table(db::tables::Foroosh) + u" F inner join "_s +
            table(db::tables::BarNameh) +
            u" B on F.LadingNo = B.LadingNo where F.FCityNo = ? and B.Status = 1 order by F.Radif limit 1"_s,
        {number});
    // The refusal names the settled waybill found; no settled waybill gives an empty message.
    return settled != 0 ? master::UserMessage::box(WaybillChoice::settledWaybill(settled), 2)
                        : master::UserMessage();
}

DocumentRemoval OutOfTownInvoices::remove(int number, const std::optional<QString>& loaded)
{
    // Under the write lock: what is checked here stays so until the rows are gone.
    db::Transaction transaction(m_books);
    // The order matters: a changed invoice is reported before the settlement refusal, and the
    // delete runs only after both checks. Either early return leaves the transaction uncommitted.
    if (loaded && storedSignature(number) != *loaded)
        return DocumentRemoval::ChangedElsewhere;
    if (!removalRefusal(number).isEmpty())
        return DocumentRemoval::Refused;
    deleteStored(number);
    transaction.commit();
    return DocumentRemoval::Removed;
}

QString OutOfTownInvoices::incompleteHeader()
{
    return u"اطلاعات سر فاکتور کامل نمي باشد."_s;
}

QString OutOfTownInvoices::incompleteRows()
{
    return u"اطلاعات کالاها کامل نمي باشد."_s;
}

QString OutOfTownInvoices::shortBuyer()
{
    return u"کد مشتری ناقص  است"_s;
}

QString OutOfTownInvoices::carRequired()
{
    return u"ورود شماره ماشين الزامي است"_s;
}

QString OutOfTownInvoices::noBuyer()
{
    return u"مشتري انتخاب نگرديده است"_s;
}

QString OutOfTownInvoices::rowDeleteQuestion()
{
    return u"آيا مايل به حذف اين رديف هستيد"_s;
}

QString OutOfTownInvoices::removeQuestion()
{
    return u"ايا مايل به حذف فاکتور هستيد؟"_s;
}

QString OutOfTownInvoices::notFound()
{
    return u"رسید بار بار این مشخسات وجود ندارد"_s;
}

// Names this document as the out-of-town invoice with its number and passes `deleting` on to the
// shared wording.
QString OutOfTownInvoices::changedElsewhereQuestion(int number, bool deleting)
{
    return ChangedElsewhereQuestion(u"فاکتور شهرستان "_s + QString::number(number), u"اين فاکتور"_s,
                                    deleting);
}

QString OutOfTownInvoices::lineType(int number)
{
    // For example, invoice 42 gets "F42". deleteStored, the balancing sum in writeLines and the
    // Type of the sale rows all find the invoice by this text.
    return u"F"_s + QString::number(number);
}

} // namespace trading
