/*
 * Reads, checks and computes the sales grid of one waybill against the year's books. The `SaleRow`
 * helpers decide what counts as an item, a credit buyer or a filled row. `load` reads the stored
 * sale rows together with the buyer's, the item's and the out-of-town customer's names. The
 * per-cell checks query the waybill (BarNameh) and its purchases (Kherid) and sales (Foroosh) for
 * one lading number. Static helpers convert between unit price, amount and weight, and the message
 * functions return the fixed dialog texts.
 */
#include "trading/sales.h"

#include "trading/balance_colours.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"
#include "master/accounts.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

bool SaleRow::isCredit() const
{
    // The buyer is trimmed, so a blank text or " 0 " is a cash sale.
    const QString buyer = accNo.trimmed();
    return !buyer.isEmpty() && buyer != u"0";
}

QString SaleSignature(const SaleRow& r)
{
    // Fifteen digits: a price of seven or more digits changed by one rial still differs (the
    // default six would hide it).
    const auto exact = foundation::FloatText;
    // The buyer and the payment enter the signature only for a credit sale. A cash row thus always
    // gives an empty buyer and a payment of 0, whatever those cells hold.
    return QStringList{QString::number(r.code()),
                       exact(r.quantity),
                       exact(r.weight),
                       exact(r.fi),
                       QString::number(r.sumFi),
                       r.isCredit() ? r.accNo.trimmed() : QString(),
                       QString::number(r.isCredit() ? r.payment : 0),
                       QString::number(r.kargari)}
        .join(u'|');
}

bool SaleRow::hasItem() const
{
    // `code` gives 0 for blank or non-numeric text, so text like "abc" counts as no item.
    return code() != 0;
}

bool SaleRow::hasAmount() const
{
    return quantity != 0 || weight != 0;
}

bool SaleRow::isFilled() const
{
    // The date and the looked-up names do not count. A row holding only a date is therefore
    // unfilled.
    return hasItem() || hasAmount() || isCredit() || sumFi != 0 || fi != 0 || payment != 0 || kargari != 0 ||
           !ind.trimmed().isEmpty() || !type.trimmed().isEmpty();
}

qint64 SaleRow::code() const
{
    // `QString::toLongLong` returns 0 when the text is not a whole number.
    return itemNo.trimmed().toLongLong();
}

QString SaleRow::storedType() const
{
    const QString typed = type.trimmed();
    return (typed.isEmpty() || typed == u"0") ? u"F"_s : typed;
}

Sales::Sales(db::Books books, TradingState state) : m_books(std::move(books)), m_state(std::move(state)) {}

QList<SaleRow> Sales::filledRows(const QList<SaleRow>& rows)
{
    // Only trailing unfilled rows are dropped; blank rows between filled ones stay. For example,
    // filled, blank, filled, blank, blank gives the first three rows.
    qsizetype last = rows.size();
    while (last > 0 && !rows[last - 1].isFilled())
        --last;
    return rows.mid(0, last);
}

// ---------------------------------------------------------------- reading

QList<SaleRow> Sales::load(qint64 ladingNo) const
{
    db::AQuery sales(m_books);
    // Only rows whose Type starts with F are read, in stored display order (RadifRow, then Radif).
    // The out-of-town customer's name comes through FCity's account and is read as CityName.
    sales.prepare(
        u"select AF.*, AA.AccOnvan, AI.ItemName, AA2.AccOnvan CityName from "_s + table(db::tables::Foroosh) +
        u" AF left join "_s + table(db::tables::Accounts) +
        u" AA on AF.NesiehNo = AA.AccNo "_s
        u"left join "_s +
        db::tables::Items + u" AI on AF.ItemNo = AI.ItemNo left join "_s + table(db::tables::FCity) +
        u" AC on AF.FCityNo = AC.FCityNo left join "_s + table(db::tables::Accounts) +
        u" AA2 on AC.AccNo = AA2.AccNo where AF.LadingNo = ? and AF.Type like 'F%' order by AF.RadifRow, AF.Radif"_s);
    sales.addBind(ladingNo);
    QList<SaleRow> rows;
    for (sales.open(); !sales.Eof(); sales.Next()) {
        SaleRow row;
        row.tarikh = sales.AsString(u"Tarikh"_s);
        // A null or empty buyer is read as "0", so the row loads as a cash sale.
        row.accNo = sales.isNull(u"NesiehNo"_s) || sales.AsString(u"NesiehNo"_s).isEmpty()
                        ? u"0"_s
                        : sales.AsString(u"NesiehNo"_s);
        row.accOnvan = sales.AsString(u"AccOnvan"_s);
        row.itemNo = QString::number(sales.AsInteger(u"ItemNo"_s));
        row.itemName = sales.AsString(u"ItemName"_s);
        row.quantity = sales.AsFloat(u"Quantity"_s);
        row.jamWeight = sales.AsFloat(u"JamWeight"_s);
        row.weight = sales.AsFloat(u"Weight"_s);
        row.sumFi = sales.AsCurrency(u"SumFi"_s);
        // The unit price is shown as the amount over the weight.
        row.fi = row.weight != 0 ? double(row.sumFi) / row.weight : sales.AsFloat(u"Fi"_s);
        row.payment = sales.AsCurrency(u"Payment"_s);
        row.fno = sales.AsFloat(u"FNO"_s);
        // When there is a quantity, the stored FNO is replaced by weight over quantity; for
        // example, 510 over 20 gives 25.5.
        if (row.quantity != 0)
            row.fno = averageWeight(row.weight, row.quantity);
        row.fiBarNameh = sales.AsFloat(u"FiBarnameh"_s);
        row.fCityNo = int(sales.AsInteger(u"FCityNo"_s));
        row.type = sales.AsString(u"Type"_s).trimmed();
        row.radifRow = int(sales.AsInteger(u"RadifRow"_s));
        row.ind = sales.AsString(u"Ind"_s);
        row.kargari = sales.AsCurrency(u"Kargari"_s);
        row.cityName = sales.AsString(u"CityName"_s);
        rows.append(row);
    }
    return rows;
}

QString Sales::receiptDate(qint64 ladingNo) const
{
    // The waybill's own date, which `checkDate` uses as the earliest allowed sale date.
    return db::ScalarText(m_books,
                          u"select Tarikh from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                          {ladingNo});
}

bool Sales::isOpen(qint64 ladingNo) const
{
    // Only Status 1 counts as settled; any other status leaves the waybill open.
    return db::ScalarInt(m_books,
                         u"select Status from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {ladingNo}) != 1;
}

namespace {

// A price rounded to tens, halves away from zero, grouped.
QString tensText(double value)
{
    // For example, 2,345 becomes 234.5, rounds to 235 and shows as 2,350.
    return foundation::GroupThousands(QString::number(foundation::roundHalfAwayFromZero(value / 10.0) * 10));
}

} // namespace

QString Sales::averagePriceText(qint64 ladingNo) const
{
    // This averages over all of the waybill's sale rows, not only the F types that `load` reads.
    // With no weight it shows 0.
    const double amount = db::ScalarFloat(
        m_books, u"select sum(SumFi) from "_s + table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
        {ladingNo});
    const double weight = db::ScalarFloat(
        m_books, u"select sum(Weight) from "_s + table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
        {ladingNo});
    return u"ميانگين في:"_s + tensText(weight > 0 ? amount / weight : 0);
}

QString Sales::pendingAveragePriceText(qint64 ladingNo) const
{
    const double amount = db::ScalarFloat(
        m_books, u"select sum(SumFi) from "_s + table(db::tables::ForooshPre) + u" where LadingNo = ?"_s,
        {ladingNo});
    const double weight = db::ScalarFloat(
        m_books, u"select sum(Weight) from "_s + table(db::tables::ForooshPre) + u" where LadingNo = ?"_s,
        {ladingNo});
    // Drafts from ForooshPre are averaged here. With zero weight the divisor is 1, so the summed
    // amount itself is shown.
    return u"في:"_s + tensText(amount / (weight == 0 ? 1 : weight));
}

accounting::BalanceLine Sales::balanceLine(const QString& accNo) const
{
    // Yellow for a party who owes, red for one who is owed, each readable on the line's strip.
    const QColor red = BalanceColours::owed();
    const QString account = accNo.trimmed();
    const QString date = m_state.workingDate;
    // A blank or "0" account, or no working date, gives an empty line.
    if (account.isEmpty() || account == u"0" || date.isEmpty())
        return {QString(), red};
    // Accounts starting with 70 show nothing unless `managerFlag` is 1.
    if (m_state.managerFlag != 1 && account.startsWith(u"70"_s))
        return {QString(), red};
    const accounting::Journal journal(m_books);
    const qint64 balance = journal.balance(account, date);
    accounting::BalanceLine line{QString(), red};
    // The amount is shown without its sign. A negative balance is worded as owed and coloured red,
    // a positive one as owing and coloured with the owes colour. A zero balance leaves the text
    // empty, though the cheques may still be added below.
    if (balance != 0) {
        line.text = u" مبلغ "_s + foundation::GroupThousands(QString::number(qAbs(balance))) +
                    (balance < 0 ? u" بستانکار است "_s : u" بدهکار است "_s) + u'"' +
                    master::Accounts(m_books).name(account) + u'"' + u" تا تاريخ  "_s + date;
        line.colour = balance < 0 ? red : BalanceColours::owes();
    }
    const qint64 cheques = journal.unpassedCheques(account, date);
    // When the balance is zero, the line starts with "--" followed by the cheque total.
    if (cheques > 0)
        line.text += u"--"_s + u" چکهاي پاس نشده: "_s + foundation::GroupThousands(QString::number(cheques)) +
                     u' ' + m_state.currencyUnit;
    return line;
}

// ---------------------------------------------------------------- leaving a cell

SaleDateCheck Sales::checkDate(qint64 ladingNo, const QString& text, int& errorCnt) const
{
    SaleDateCheck check;
    QString date = text.trimmed();
    // `errorCnt` belongs to the caller and grows with each invalid date; it is not reset here. The
    // first two failures give a notice, and later ones give a box that quotes the count.
    if (!foundation::IsDate(date)) {
        if (errorCnt < 2)
            check.message = master::UserMessage::notice(u"تاريخ را به صورت صحيح وارد نماييد"_s);
        else
            check.message = master::UserMessage::box(u"به زبون خوش "_s + QString::number(errorCnt) +
                                                         u" بار بهت گفتم تاريخ رو درست وارد کن!!!!!؟"_s,
                                                     2);
        ++errorCnt;
        return check;
    }
    // Dates are compared as text, and a sale dated before the waybill's date is refused.
    if (date < receiptDate(ladingNo)) {
        check.message = master::UserMessage::notice(u"تاريخ فروش قبل از تاريخ خريد است"_s);
        return check;
    }
    check.ok = true;
    check.date = date;
    return check;
}

bool Sales::quantityExceeds(qint64 ladingNo, const QString& itemNo, double quantity) const
{
    const qint64 code = itemNo.trimmed().toLongLong();
    if (code == 0)
        return false;
    // Only the quantity of the first matching purchase row is read here. When it is 0 the check is
    // skipped.
    const double received = db::ScalarFloat(m_books,
                                            u"select quantity from "_s + table(db::tables::Kherid) +
                                                u" where ItemNo = ? and LadingNo = ?"_s,
                                            {code, ladingNo});
    if (received == 0)
        return false;
    // What remains is all purchases less all stored sales of this item on this waybill. For
    // example, 100 bought and 70 sold leaves 30, so typing 40 exceeds it.
    const double remaining = db::ScalarFloat(m_books,
                                             u"select sum(Quantity) from "_s + table(db::tables::Kherid) +
                                                 u" where LadingNo = ? and ItemNo = ?"_s,
                                             {ladingNo, code}) -
                             db::ScalarFloat(m_books,
                                             u"select sum(Quantity) from "_s + table(db::tables::Foroosh) +
                                                 u" where LadingNo = ? and ItemNo = ?"_s,
                                             {ladingNo, code});
    return remaining < quantity;
}

bool Sales::itemOnReceipt(qint64 ladingNo, const QString& itemNo) const
{
    const qint64 code = itemNo.trimmed().toLongLong();
    // An item code of 0 is never on the receipt, so the books are not queried for it.
    return code != 0 && db::ScalarInt(m_books,
                                      u"select count(ItemNo) from "_s + table(db::tables::Kherid) +
                                          u" where LadingNo = ? and ItemNo = ?"_s,
                                      {ladingNo, code}) > 0;
}

double Sales::containerWeight(qint64 ladingNo, const QString& itemNo) const
{
    const qint64 code = itemNo.trimmed().toLongLong();
    if (code == 0)
        return 0;
    return db::ScalarFloat(m_books,
                           u"select JamWeight from "_s + table(db::tables::Kherid) +
                               u" where LadingNo = ? and ItemNo = ?"_s,
                           {ladingNo, code});
}

// ---------------------------------------------------------------- computations

double Sales::fiFromSum(qint64 amount, double weight)
{
    // The amount over the weight is rounded to a whole price; for example, 1,000,000 over 3 gives
    // 333,333. A zero weight gives 0.
    return weight != 0 ? double(foundation::roundHalfEven(double(amount) / weight)) : 0;
}

qint64 Sales::sumFromFi(double price, double weight)
{
    // For example, a price of 2,500 times a weight of 12.5 gives 31,250.
    return foundation::roundHalfEven(price * weight);
}

double Sales::averageWeight(double weight, double quantity)
{
    // The average weight of a piece is rounded to one decimal, and a zero quantity gives 0.
    return quantity != 0 ? foundation::roundHalfEven(weight / quantity, 1) : 0;
}

// ---------------------------------------------------------------- messages

QString Sales::quantityWarning()
{
    // Shown with `quantityWarningTitle` when `quantityExceeds` holds.
    return u"تعداد فروش بیشتر از خرید شد"_s;
}

QString Sales::quantityWarningTitle()
{
    return u"برنامه کلواران"_s;
}

QString Sales::itemNotOnReceipt()
{
    return u"اين کالا در بارنامه موجود نمي باشد"_s;
}

QString Sales::closeQuestion()
{
    return u"آيا اطلاعات جديد ذخيره گردد؟"_s;
}

QString Sales::rowDeleteQuestion()
{
    return u"آيا مايل به حذف رديف هستيد"_s;
}

QString Sales::cityRowRefusal()
{
    return u"شما مجاز به حذف فروش شهرستان نيستيد"_s;
}

QString Sales::removeAllQuestion()
{
    return u"پس از حذف کلي امکان بازگشت اطلاعات وجود ندارد، آيا مايل به حذف فروشهاي اين بارنامه هستيد؟"_s;
}

QString Sales::incompleteMessage()
{
    return u"اطلاعات براي ثبت کامل نمي باشد"_s;
}

QString Sales::storeFailed()
{
    return u"عمليات ذخيره سازي با مشکل مواجه گرديد"_s;
}

} // namespace trading
