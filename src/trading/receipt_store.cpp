// The store of a goods receipt: the checks in their order, then the waybill row, its goods, the
// goods summary, the 'K' journal lines and the backup copies in one transaction.
#include "trading/goods_receipt.h"

#include "accounting/journal.h"
#include "accounting/line_types.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "foundation/format_settings.h"
#include "master/bonehs.h"
#include "master/items.h"
#include "trading/settlement_state.h"

#include <QSet>

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

namespace {

QVariant intOrNull(const QString& text)
{
    const std::optional<qint64> value = TypedWholeNumber(text);
    return value ? QVariant(*value) : QVariant();
}

// The waybill columns the store writes (KerayehAcc follows them) and the backup copies.
const QString WaybillColumns =
    u"LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, K_Tarikh, PeyBari, P_Takhlie, P_Dasti, "
    "Weight, PH, Revesh, CostMotafarreghe, SherikNo, Tozihat, Kind, MotafarregheSharh, Status, "
    "CanPrint, BID, PrintCount, MotafaregheDate, EndWeight, SMSCount, CanChangeDarsad"_s;

// The accounts the receipt books to.
const QString CashBox = u"100001"_s;
const QString WaybillBalance = u"600001"_s;  // "تراز بارنامه"
const QString UnloadingIncome = u"700002"_s; // "تخليه در رسيد بارها"

// A journal line of the receipt: 'K', the waybill number and the car number as its reference.
struct ReceiptLine {
    QString date;
    QString accNo;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    // Only a purchase's goods lines carry these.
    QVariant quantity = {};
    QVariant weight = {};
    QVariant price = {};
    QVariant row = {};
};

// Any goods row with a purchase price makes the receipt a purchase.
bool isPurchase(const QList<ReceiptGoodsRow>& goods)
{
    for (const ReceiptGoodsRow& row : goods) {
        if (row.hasItem() && std::trunc(row.purchasePrice) != 0)
            return true;
    }
    return false;
}

// "کدهاي کالا در رديفهاي 3 و 1 تکراري مي باشد" for the first item found twice (the later row
// first), or empty.
QString duplicateItemMessage(const QList<ReceiptGoodsRow>& goods)
{
    for (int first = 0; first < goods.size(); ++first) {
        if (!goods[first].hasItem())
            continue;
        for (int later = first + 1; later < goods.size(); ++later) {
            if (goods[later].code() == goods[first].code())
                return u"کدهاي کالا در رديفهاي "_s + QString::number(later + 1) + u" و "_s +
                       QString::number(first + 1) + u" تکراري مي باشد"_s;
        }
    }
    return {};
}

// Writes one receipt inside the store's transaction: the waybill row, the goods with their
// summary, the journal lines and the backups.
class ReceiptWriter {
public:
    ReceiptWriter(const db::Books& books, const ReceiptHeader& header, bool purchase)
        : m_books(books), m_header(header), m_ladingNo(header.ladingNo), m_purchase(purchase),
          m_journal(books)
    {
    }

    void replaceWaybillRow();
    void writeGoods(const QList<ReceiptGoodsRow>& goods, int& currentRow);
    void writeCostLines();
    void writeBackups();

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    // The values of the waybill row (Status 0, Kind by the purchase prices).
    QVariantList waybillValues(qint64 printCount, qint64 smsCount) const;
    void writeLine(const ReceiptLine& line);
    QList<ReceiptLine> costLines() const;

    const db::Books& m_books;
    const ReceiptHeader& m_header;
    const qint64 m_ladingNo;
    const bool m_purchase;
    accounting::Journal m_journal;
};

void ReceiptWriter::replaceWaybillRow()
{
    const QString waybill = table(db::tables::BarNameh);
    // The counters belong to the stored row: prints and messages sent since the screen loaded count.
    const qint64 printCount = db::ScalarInt(
        m_books, u"select PrintCount from "_s + waybill + u" where LadingNo = ?"_s, {m_ladingNo});
    const qint64 smsCount =
        db::ScalarInt(m_books, u"select SMSCount from "_s + waybill + u" where LadingNo = ?"_s, {m_ladingNo});
    // The old row goes with its goods (the schema cascades); it comes back at once below, in the
    // same transaction.
    db::ExecSQL(m_books, u"delete from "_s + waybill + u" where LadingNo = ?"_s, {m_ladingNo});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Kherid) + u" where LadingNo = ?"_s,
                {m_ladingNo});
    m_journal.ensureDocument(m_header.tarikh);

    const QVariantList values = waybillValues(printCount, smsCount);
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(u"?"_s);
    db::ExecSQL(m_books,
                u"insert into "_s + waybill + u" ("_s + WaybillColumns + u", KerayehAcc) values ("_s +
                    marks.join(u", "_s) + u')',
                db::Params(values));
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) + u" where LadingNo = ? and Type = 'K'"_s,
                {m_ladingNo});
}

QVariantList ReceiptWriter::waybillValues(qint64 printCount, qint64 smsCount) const
{
    const ReceiptHeader& h = m_header;
    const int bid = master::Bonehs(m_books).bidOf(h.recurringDescription.trimmed());
    const QString purchasePartner =
        h.purchasePartner.trimmed().isEmpty() ? u"0"_s : h.purchasePartner.trimmed();
    // In the order of WaybillColumns, then KerayehAcc.
    return {m_ladingNo,
            h.carNo,
            intOrNull(h.receiptNumber),
            h.consignorAccount.trimmed(),
            h.tarikh,
            h.fare,
            h.fareDate,
            double(h.porterage),
            double(h.unloading),
            double(h.handMoney),
            h.originScale,
            h.commissionPercent,
            h.method,
            h.miscellaneousCosts,
            purchasePartner,
            h.description,
            m_purchase ? 1 : 0,
            h.miscellaneousDescription,
            0,
            h.canPrint ? 1 : 0,
            bid != 0 ? QVariant(bid) : QVariant(),
            printCount,
            h.miscellaneousDate,
            h.endWeight,
            smsCount,
            h.commissionSetByHand ? 1 : 0,
            intOrNull(h.fareAccount)};
}

void ReceiptWriter::writeLine(const ReceiptLine& line)
{
    db::ExecSQL(
        m_books,
        u"insert into "_s + table(db::tables::Sanads) +
            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, "_s
            u"Fi, Row) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, coalesce(?, 0), coalesce(?, 0), "_s
            u"coalesce(?, 0), ?)"_s,
        {m_journal.documentOf(line.date), line.accNo, line.sharh, line.bed, line.bes, m_ladingNo,
         accounting::LineType::K.toString(), intOrNull(m_header.receiptNumber), m_header.carNo, line.quantity,
         line.weight, line.price, line.row});
}

void ReceiptWriter::writeGoods(const QList<ReceiptGoodsRow>& goods, int& currentRow)
{
    const master::Items items(m_books);
    const QString goodsSql =
        u"insert into "_s + table(db::tables::Kherid) +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, ?, ?, ?)"_s;
    const QString summaryTable = table(db::tables::Kalas);
    QString summary = u"- "_s; // Kala: "- " and every item's name followed by " - "
    for (int i = 0; i < goods.size(); ++i) {
        const ReceiptGoodsRow& row = goods[i];
        if (!row.hasItem())
            continue;
        currentRow = i + 1;
        db::ExecSQL(m_books, goodsSql,
                    {m_ladingNo, row.code(), row.quantity, row.weight, row.purchasePrice,
                     double(row.purchaseAmount), row.containerWeight});
        const QString itemName = items.name(row.code());
        summary += itemName + u" - "_s;
        db::ExecSQL(m_books, u"delete from "_s + summaryTable + u" where LadingNo = ?"_s, {m_ladingNo});
        db::ExecSQL(m_books, u"insert into "_s + summaryTable + u" (LadingNo, Kala) values (?, ?)"_s,
                    {m_ladingNo, summary.left(248)});
        // A purchase credits the consignor with every goods row, a row of amount 0 too.
        if (m_purchase)
            writeLine({m_header.tarikh, m_header.consignorAccount.trimmed(), itemName, 0, row.purchaseAmount,
                       row.quantity, row.weight, row.purchasePrice, currentRow});
    }
    currentRow = 0;
}

QList<ReceiptLine> ReceiptWriter::costLines() const
{
    const ReceiptHeader& h = m_header;
    const QString paidOnReceipt = u"پرداختيهاي رسيد بار"_s;
    QList<ReceiptLine> lines;
    if (m_purchase)
        lines.append({h.tarikh, h.consignorAccount.trimmed(), u"وجه دستي در رسيد بار"_s, h.handMoney, 0});
    lines.append({h.tarikh, CashBox, paidOnReceipt, 0, h.porterage + h.handMoney});
    lines.append({h.miscellaneousDate, CashBox, u"پرداختيهاي هزينه متفرقه"_s, 0, h.miscellaneousCosts});
    lines.append({h.fareDate, h.fareAccount.trimmed(),
                  u"پرداختي بابت کرایه بارنامه "_s + QString::number(m_ladingNo), 0, h.fare});
    lines.append({h.tarikh, UnloadingIncome, u"بابت تخليه"_s, 0, h.unloading});
    if (!m_purchase) {
        // A consignment's costs wait on the waybill balance until the settlement charges them back.
        lines.append({h.tarikh, WaybillBalance, paidOnReceipt,
                      h.porterage + h.handMoney + h.miscellaneousCosts + h.unloading, 0});
        lines.append({h.fareDate, WaybillBalance, paidOnReceipt, h.fare, 0});
    }
    return lines;
}

void ReceiptWriter::writeCostLines()
{
    for (const ReceiptLine& line : costLines()) {
        if (line.bed == 0 && line.bes == 0)
            continue;
        m_journal.ensureDocument(line.date);
        writeLine(line);
    }
}

void ReceiptWriter::writeBackups()
{
    // The backup copies hold the receipt as of this store.
    const QString waybillBackup = table(db::tables::BarNamehBckUp);
    const QString goodsBackup = table(db::tables::KheridBckUp);
    db::ExecSQL(m_books, u"delete from "_s + waybillBackup + u" where LadingNo = ?"_s, {m_ladingNo});
    db::ExecSQL(m_books, u"delete from "_s + goodsBackup + u" where LadingNo = ?"_s, {m_ladingNo});
    db::ExecSQL(m_books,
                u"insert into "_s + waybillBackup + u" ("_s + WaybillColumns + u") select "_s +
                    WaybillColumns + u" from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                {m_ladingNo});
    db::ExecSQL(m_books,
                u"insert into "_s + goodsBackup +
                    u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) select LadingNo, ItemNo, "_s
                    u"Quantity, Weight, Fi, SumFi, JamWeight from "_s +
                    table(db::tables::Kherid) + u" where LadingNo = ? order by Radif"_s,
                {m_ladingNo});
}

} // namespace

QString GoodsReceipt::soldGoodsMissing(qint64 ladingNo, const QList<ReceiptGoodsRow>& goods) const
{
    QSet<qint64> codes;
    for (const ReceiptGoodsRow& row : goods) {
        if (row.hasItem())
            codes.insert(row.code());
    }
    db::AQuery sold(m_books);
    sold.prepare(u"select distinct K.ItemNo, I.ItemName from "_s + table(db::tables::Foroosh) +
                 u" K left join "_s + db::tables::Items +
                 u" I on K.ItemNo = I.ItemNo where K.LadingNo = ? order by K.ItemNo"_s);
    sold.addBind(ladingNo);
    QString missing;
    for (sold.open(); !sold.Eof(); sold.Next()) {
        if (!codes.contains(sold.AsInteger(u"ItemNo"_s)))
            missing += QString::number(sold.AsInteger(u"ItemNo"_s)) + u'"' + sold.AsString(u"ItemName"_s) +
                       u'"' + u", "_s;
    }
    return missing;
}

namespace {

std::optional<master::UserMessage> costDateRefusal(ReceiptHeader& header)
{
    const auto check = [&](QString& date, const QString& message) -> std::optional<master::UserMessage> {
        date = date.trimmed();
        if (date.isEmpty())
            date = header.tarikh;
        else if (!foundation::IsDate(date))
            return master::UserMessage::notice(message);
        return std::nullopt;
    };
    if (auto refusal = check(header.fareDate, u"تاريخ کرايه صحيح نمي باشد"_s))
        return refusal;
    return check(header.miscellaneousDate, u"تاريخ هزينه صحيح نمي باشد"_s);
}

// An item code or a receipt number that is no whole number would be dropped or stored as
// nothing: it is refused instead.
std::optional<master::UserMessage> typedNumberRefusal(const ReceiptHeader& header,
                                                      const QList<ReceiptGoodsRow>& goods)
{
    const QString receiptNumber = header.receiptNumber.trimmed();
    if (!receiptNumber.isEmpty() && !TypedWholeNumber(receiptNumber))
        return master::UserMessage::notice(u"شماره رسيد بايد عدد باشد"_s);
    for (int i = 0; i < goods.size(); ++i) {
        const QString code = goods[i].itemNo.trimmed();
        if (!code.isEmpty() && TypedWholeNumber(code).value_or(-1) < 0)
            return master::UserMessage::notice(u"کد کالا در رديف "_s + QString::number(i + 1) +
                                               u" بايد عدد باشد"_s);
    }
    return std::nullopt;
}

} // namespace

std::optional<master::UserMessage> GoodsReceipt::storeRefusal(ReceiptHeader& header,
                                                              const QList<ReceiptGoodsRow>& goods) const
{
    using master::UserMessage;
    // A blank fare date takes the receipt date below; only a typed one must have its separators.
    if (foundation::HasBadDateSeparators(header.tarikh) ||
        (!header.fareDate.trimmed().isEmpty() && foundation::HasBadDateSeparators(header.fareDate)))
        return UserMessage::notice(foundation::BadDateSeparatorsMessage());

    if (header.fareAccount.trimmed().size() != 6 && header.fare > 0)
        header.fareAccount = CashBox;

    // Goods that were sold from this waybill must stay on it.
    const QString missing = soldGoodsMissing(header.ladingNo, goods);
    if (!missing.isEmpty())
        return UserMessage::notice(u"کالاهاي "_s + missing +
                                   u" در فروش اين فاکتور مي باشد اما از فاکتور خريد حذف شده است"_s);

    if (!foundation::IsDate(header.tarikh))
        return UserMessage::notice(u"تاريخ رسيد صحيح نمي باشد"_s);
    if (header.consignorAccount.trimmed().size() < 6)
        return UserMessage::box(u"کد صاحب بار صحيح نمي باشد."_s, 2);
    // The settlement groups the sales by the method: only one of the three is stored.
    header.method = SettlementMethod::recognised(header.method);
    if (header.method.isEmpty())
        return UserMessage::notice(SettlementMethod::unknownMessage());

    // The fare and the costs are booked under their own dates: each must be a real date (and is
    // written in its full form); a blank one takes the receipt date.
    if (const std::optional<UserMessage> refusal = costDateRefusal(header))
        return refusal;

    if (const std::optional<UserMessage> refusal = typedNumberRefusal(header, goods))
        return refusal;

    const QString duplicate = duplicateItemMessage(goods);
    if (!duplicate.isEmpty())
        return UserMessage::notice(duplicate);

    // A purchase without a partner keeps the whole result: commission 100.
    if (isPurchase(goods) && header.purchasePartnerName.trimmed().isEmpty())
        header.commissionPercent = 100;

    // A settled waybill is changed only by its settlement (nothing is said).
    if (!isOpen(header.ladingNo))
        return UserMessage{};
    return std::nullopt;
}

ReceiptStoreResult GoodsReceipt::store(const ReceiptHeader& input, const QList<ReceiptGoodsRow>& goods,
                                       DocumentNumbering numbering, const std::optional<QString>& loaded)
{
    foundation::FixFormatSettings();
    ReceiptStoreResult result;
    ReceiptHeader header = input;
    int currentRow = 0;
    bool renumbered = false;
    try {
        // The write lock is taken first: the number and everything the checks read stay as they
        // are seen until the receipt is written.
        db::Transaction transaction(m_books);
        if (numbering == DocumentNumbering::New && exists(header.ladingNo)) {
            header.ladingNo = proposedNumber();
            renumbered = true;
        }
        if (numbering == DocumentNumbering::Stored && loaded) {
            const QString now = storedSignature(header.ladingNo);
            if (now != *loaded) {
                // A receipt left as it was read has nothing to add to what the other one stored.
                result.ok = signature(input, goods) == *loaded;
                result.changedElsewhere = !result.ok;
                if (result.changedElsewhere)
                    result.message = master::UserMessage::notice(changedElsewhereQuestion(header.ladingNo));
                result.stored = header;
                // What the screen read stays its reading: a change made to it later is still refused.
                result.signature = *loaded;
                return result;
            }
        }
        if (const std::optional<master::UserMessage> refusal = storeRefusal(header, goods)) {
            result.message = *refusal;
            return result;
        }
        ReceiptWriter writer(m_books, header, isPurchase(goods));
        writer.replaceWaybillRow();
        writer.writeGoods(goods, currentRow);
        writer.writeCostLines();
        writer.writeBackups();
        result.signature = storedSignature(header.ladingNo);
        transaction.commit();
    } catch (const db::Error&) {
        if (currentRow > 0) {
            result.message = master::UserMessage::notice(rowErrorMessage(currentRow));
            return result;
        }
        throw;
    }
    result.ok = true;
    result.stored = header;
    result.renumbered = renumbered;
    return result;
}

} // namespace trading
