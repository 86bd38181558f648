/*
 * Reads, numbers, lists, checks and deletes goods receipts kept in the BarNameh, Kherid and
 * Foroosh tables and their companions, and supplies the messages shown around them. load assembles
 * a LoadedReceipt from readHeader, readGoods, the sales totals, the remaining goods and the scale
 * remainders. signature turns a header and its goods into one text, so comparing a loaded
 * signature with storedSignature inside remove detects a change made elsewhere. The list methods
 * build SQL around remainingTotalsJoin and hand it to db::QueryRows for the grids.
 */
#include "trading/goods_receipt.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_parse.h"
#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/bonehs.h"
#include "trading/settlement_state.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

QStringList SettlementMethods()
{
    // The order matters: clearedHeader picks the default method by its index residRevesh in this
    // list.
    return {SettlementMethod::separate(), SettlementMethod::hundreds(), SettlementMethod::average()};
}

bool ReceiptGoodsRow::hasItem() const
{
    // A row whose item text is not a whole number counts as having no item, because code() falls
    // back to 0.
    return code() != 0;
}

std::optional<qint64> TypedWholeNumber(const QString& text)
{
    const foundation::ParsedNumber number = foundation::ParseNumber(text);
    // Anything ParseNumber flags is rejected, and so is any number with a fraction, so a typed
    // 12.5 gives nothing rather than 12.
    if (number.check != foundation::NumberCheck::Ok || number.fraction)
        return std::nullopt;
    return qint64(number.value);
}

qint64 ReceiptGoodsRow::code() const
{
    return TypedWholeNumber(itemNo).value_or(0);
}

bool ReceiptSearch::isEmpty() const
{
    // The number fields count as unset when blank or "0", while the car number and date must be
    // blank.
    const auto blankOrZero = [](const QString& s) { return s.trimmed().isEmpty() || s.trimmed() == u"0"; };
    return blankOrZero(ladingNo) && blankOrZero(receiptNumber) && carNo.trimmed().isEmpty() &&
           date.trimmed().isEmpty();
}

GoodsReceipt::GoodsReceipt(db::Books books, TradingState state)
    : m_books(std::move(books)), m_state(std::move(state))
{
}

// ---------------------------------------------------------------- numbering

qint64 GoodsReceipt::proposedNumber() const
{
    // The result is one past the highest stored number, so the first receipt of empty books gets 1
    // when the empty maximum falls to 0.
    return db::ScalarInt(m_books,
                         u"select coalesce(max(LadingNo), 0) + 1 from "_s + table(db::tables::BarNameh));
}

std::optional<qint64> GoodsReceipt::previousNumber(qint64 ladingNo) const
{
    const QString waybills = table(db::tables::BarNameh);
    // A result of 0 means there is no earlier number and gives nullopt. With numbers 3, 7 and 9,
    // ladingNo 7 gives 3, while ladingNo 3 gives nothing.
    const qint64 before = db::ScalarInt(
        m_books, u"select max(LadingNo) from "_s + waybills + u" where LadingNo < ?"_s, {ladingNo});
    const qint64 first = db::ScalarInt(m_books, u"select min(LadingNo) from "_s + waybills);
    if (before >= first && before != 0)
        return before;
    return std::nullopt;
}

qint64 GoodsReceipt::nextNumber(qint64 ladingNo) const
{
    const QString waybills = table(db::tables::BarNameh);
    const qint64 after = db::ScalarInt(
        m_books, u"select min(LadingNo) from "_s + waybills + u" where LadingNo > ?"_s, {ladingNo});
    const qint64 last = db::ScalarInt(m_books, u"select max(LadingNo) from "_s + waybills);
    // When there is no later number, the answer is last + 1, the number a new receipt would take:
    // with 3, 7 and 9, ladingNo 7 gives 9, and 9 gives 10.
    if (after <= last && after != 0)
        return after;
    return last + 1;
}

// ---------------------------------------------------------------- reading

bool GoodsReceipt::exists(qint64 ladingNo) const
{
    // This counts rows with the number rather than reading the row, so duplicates still count as
    // existing.
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {ladingNo}) > 0;
}

bool GoodsReceipt::isOpen(qint64 ladingNo) const
{
    // Only Status 1 counts as settled; any other value, including 0, is open, which matches how
    // load sets settled.
    return db::ScalarInt(m_books,
                         u"select Status from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {ladingNo}) != 1;
}

bool GoodsReceipt::hasStoredGoods(qint64 ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::Kherid) + u" where LadingNo = ?"_s,
                         {ladingNo}) > 0;
}

ReceiptHeader GoodsReceipt::clearedHeader(qint64 ladingNo) const
{
    ReceiptHeader header;
    header.ladingNo = ladingNo;
    // A new receipt starts with all three of its dates on the working date.
    header.tarikh = m_state.workingDate;
    header.fareDate = m_state.workingDate;
    header.miscellaneousDate = m_state.workingDate;
    const QStringList methods = SettlementMethods();
    // An index outside the list falls back to the first method.
    header.method = methods.value(m_state.residRevesh, methods.first());
    return header;
}

ReceiptTotals GoodsReceipt::totals(qint64 ladingNo) const
{
    const QString sales = table(db::tables::Foroosh);
    const auto sum = [&](const QString& sql) {
        // Each sum is rounded half to even, so 2.5 becomes 2 and 3.5 becomes 4.
        return foundation::roundHalfEven(db::ScalarFloat(m_books, sql, {ladingNo}));
    };
    ReceiptTotals totals;
    // A cash sale has no buyer: its NesiehNo is empty (older rows) or NULL.
    totals.cashSales =
        sum(u"select sum(SumFi) from "_s + sales + u" where LadingNo = ? and coalesce(NesiehNo, '') = ''"_s);
    totals.creditSales =
        sum(u"select sum(SumFi) from "_s + sales + u" where LadingNo = ? and coalesce(NesiehNo, '') <> ''"_s);
    // Payments are summed over cash and credit sales alike.
    totals.payments = sum(u"select sum(Payment) from "_s + sales + u" where LadingNo = ?"_s);
    return totals;
}

QString GoodsReceipt::finishedPrice(const QList<ReceiptGoodsRow>& goods, qint64 fare)
{
    double weight = 0;
    double purchases = 0;
    for (const ReceiptGoodsRow& row : goods) {
        weight += row.weight;
        purchases += double(row.purchaseAmount);
    }
    // No weight or a negative total gives an empty text, which also keeps the division below from
    // dividing by zero.
    if (weight <= 0)
        return {};
    // Fare plus purchases is spread over the total weight: a fare of 1000 and purchases of 9000
    // over a weight of 50 give 200.
    return u"في تمام شده: "_s +
           QString::number(foundation::roundHalfEven((double(fare) + purchases) / weight));
}

bool GoodsReceipt::readHeader(qint64 ladingNo, ReceiptHeader& header) const
{
    db::AQuery waybill(m_books);
    // The left join keeps a waybill whose BID matches no Boneh row, so its header still reads.
    waybill.prepare(u"select B.*, N.Boneh BonehText from "_s + table(db::tables::BarNameh) +
                    u" B left join "_s + master::Bonehs::table() +
                    u" N on B.BID = N.BID where B.LadingNo = ?"_s);
    waybill.addBind(ladingNo);
    waybill.open();
    if (waybill.Eof())
        return false;
    const master::Accounts accounts(m_books);
    header.ladingNo = ladingNo;
    header.consignorAccount = waybill.AsString(u"SahebNo"_s);
    header.consignorName = accounts.name(header.consignorAccount);
    header.tarikh = waybill.AsString(u"Tarikh"_s);
    header.carNo = waybill.AsString(u"CarNo"_s).trimmed();
    header.receiptNumber = QString::number(waybill.AsInteger(u"ResidNo"_s));
    header.description = waybill.AsString(u"Tozihat"_s);
    header.fare = waybill.AsCurrency(u"Keraye"_s);
    header.fareDate = waybill.AsString(u"K_Tarikh"_s);
    header.porterage = waybill.AsCurrency(u"PeyBari"_s);
    header.handMoney = waybill.AsCurrency(u"P_Dasti"_s);
    header.originScale = waybill.AsFloat(u"Weight"_s);
    header.endWeight = waybill.AsFloat(u"EndWeight"_s);
    header.commissionPercent = waybill.AsFloat(u"PH"_s);
    header.miscellaneousCosts = waybill.AsCurrency(u"CostMotafarreghe"_s);
    header.miscellaneousDate = waybill.AsString(u"MotafaregheDate"_s);
    header.miscellaneousDescription = waybill.AsString(u"MotafarregheSharh"_s);
    header.purchasePartner = waybill.AsString(u"SherikNo"_s);
    // A stored partner of "0" means there is no partner, so no name is looked up.
    if (header.purchasePartner == u"0")
        header.purchasePartner.clear();
    header.purchasePartnerName =
        header.purchasePartner.isEmpty() ? QString() : accounts.name(header.purchasePartner);
    // A method stored with Arabic letters shows as the method it names; one that names none is
    // kept as stored, and the store refuses it until the user picks a method.
    const QString storedMethod = waybill.AsString(u"Revesh"_s);
    const QString method = SettlementMethod::recognised(storedMethod);
    header.method = method.isEmpty() ? storedMethod : method;
    header.unloading = waybill.AsCurrency(u"P_Takhlie"_s);
    header.recurringDescription = waybill.AsString(u"BonehText"_s);
    header.printCount = int(waybill.AsInteger(u"PrintCount"_s));
    header.smsCount = int(waybill.AsInteger(u"SMSCount"_s));
    header.canPrint = waybill.AsInteger(u"CanPrint"_s) == 1;
    header.commissionSetByHand = waybill.AsInteger(u"CanChangeDarsad"_s) == 1;
    // A null KerayehAcc gives an empty account instead of the text "0".
    header.fareAccount =
        waybill.isNull(u"KerayehAcc"_s) ? QString() : QString::number(waybill.AsInteger(u"KerayehAcc"_s));
    header.fareAccountName = accounts.name(header.fareAccount);
    header.status = int(waybill.AsInteger(u"Status"_s));
    return true;
}

QList<ReceiptGoodsRow> GoodsReceipt::readGoods(qint64 ladingNo) const
{
    db::AQuery goods(m_books);
    goods.prepare(u"select K.*, I.ItemName from "_s + table(db::tables::Kherid) + u" K left join "_s +
                  db::tables::Items + u" I on K.ItemNo = I.ItemNo where K.LadingNo = ? order by K.Radif"_s);
    goods.addBind(ladingNo);
    QList<ReceiptGoodsRow> rows;
    for (goods.open(); !goods.Eof(); goods.Next()) {
        ReceiptGoodsRow row;
        // The item number is kept as text in the row, and code() parses it back when saving or
        // signing.
        row.itemNo = QString::number(goods.AsInteger(u"ItemNo"_s));
        row.itemName = goods.AsString(u"ItemName"_s);
        row.containerWeight = goods.AsFloat(u"JamWeight"_s);
        row.quantity = goods.AsFloat(u"Quantity"_s);
        row.weight = goods.AsFloat(u"Weight"_s);
        row.purchaseAmount = goods.AsCurrency(u"SumFi"_s);
        // The unit price shown is the row's own amount over its weight.
        row.purchasePrice = row.weight != 0
                                ? double(foundation::roundHalfEven(double(row.purchaseAmount) / row.weight))
                                : goods.AsFloat(u"Fi"_s);
        rows.append(row);
    }
    return rows;
}

QString GoodsReceipt::settledAmount(qint64 ladingNo) const
{
    // SafiRndVal is added only when present; a null or blank result gives an empty text.
    const QVariant net = db::ScalarValue(m_books,
                                         u"select Safi + coalesce(SafiRndVal, 0) from "_s +
                                             table(db::tables::work::Safi) + u" where LadingNo = ?"_s,
                                         {ladingNo});
    if (net.isNull() || net.toString().trimmed().isEmpty())
        return {};
    // The amount is rounded half to even, grouped in thousands and followed by the currency unit.
    return foundation::GroupThousands(QString::number(foundation::roundHalfEven(net.toDouble()))) + u' ' +
           m_state.currencyUnit;
}

LoadedReceipt GoodsReceipt::load(qint64 ladingNo) const
{
    LoadedReceipt receipt;
    // A number with no stored header still loads its goods and totals, on a cleared header for a
    // new receipt.
    receipt.stored = readHeader(ladingNo, receipt.header);
    if (!receipt.stored)
        receipt.header = clearedHeader(ladingNo);
    receipt.goods = readGoods(ladingNo);
    receipt.totals = totals(ladingNo);
    receipt.remaining = remainingGoods(ladingNo);
    receipt.originRemainder = scaleRemainder(ladingNo, u"Foroosh"_s, false);
    receipt.endRemainder = scaleRemainder(ladingNo, u"Foroosh"_s, true);
    // Only a stored waybill with Status 1 is settled, so a cleared header never is.
    receipt.settled = receipt.stored && receipt.header.status == 1;
    receipt.finishedPrice = finishedPrice(receipt.goods, receipt.header.fare);
    receipt.settledAmount = settledAmount(ladingNo);
    // Only a stored receipt gets a signature; a caller passes it back to remove to detect changes
    // made elsewhere.
    if (receipt.stored)
        receipt.signature = signature(receipt.header, receipt.goods);
    return receipt;
}

QList<RemainingGoodsRow> GoodsReceipt::remainingGoods(qint64 ladingNo, const QString& goodsTable,
                                                      const QString& salesTable) const
{
    db::AQuery remaining(m_books);
    // Each goods row is reduced by what its item sold on the same waybill. Sales are grouped by
    // item first, so several sale rows of one item subtract together, and the left join keeps
    // unsold items at their full amounts.
    remaining.prepare(
        u"select K.ItemNo, I.ItemName, K.Quantity - coalesce(F.Qty, 0) Qty, K.Weight - coalesce(F.Wght, 0) Wght "_s
        u"from "_s +
        table(goodsTable) + u" K left join "_s + db::tables::Items +
        u" I on K.ItemNo = I.ItemNo "_s
        u"left join (select ItemNo, sum(coalesce(Quantity, 0)) Qty, sum(coalesce(Weight, 0)) Wght from "_s +
        table(salesTable) +
        u" where LadingNo = ? group by ItemNo) F on K.ItemNo = F.ItemNo "_s
        u"where K.LadingNo = ? order by K.Radif"_s);
    // There are two binds, in placeholder order: the sales subquery first, then the goods filter.
    remaining.addBind(ladingNo);
    remaining.addBind(ladingNo);
    QList<RemainingGoodsRow> rows;
    for (remaining.open(); !remaining.Eof(); remaining.Next())
        rows.append({remaining.AsInteger(u"ItemNo"_s), remaining.AsString(u"ItemName"_s),
                     remaining.AsFloat(u"Qty"_s), remaining.AsFloat(u"Wght"_s)});
    return rows;
}

ScaleRemainder GoodsReceipt::scaleRemainder(qint64 ladingNo, const QString& salesTable, bool endScale) const
{
    // The column is one of two fixed names, chosen by endScale.
    const QVariant scale =
        db::ScalarValue(m_books,
                        u"select coalesce("_s + (endScale ? u"EndWeight"_s : u"Weight"_s) + u", 0) from "_s +
                            table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                        {ladingNo});
    const QVariant sold = db::ScalarValue(
        m_books, u"select sum(Weight) from "_s + table(salesTable) + u" where LadingNo = ?"_s, {ladingNo});
    // Nothing sold (or no stored waybill) reads as "0".
    if (scale.isNull() || sold.isNull())
        return {u"0"_s, false};
    // The rest is rounded to one decimal. A scale of 1000 with sales of 998.26 gives 1.7, shown as
    // a shortfall; sales of 1000.4 give -0.4, shown as an excess with the flag set.
    const double rest = foundation::roundHalfAwayFromZero(scale.toDouble() - sold.toDouble(), 1);
    if (rest > 0)
        return {foundation::FloatText(rest) + u" کسر"_s, false};
    if (rest < 0)
        return {foundation::FloatText(-rest) + u"   اضافه  "_s, true};
    return {u"0"_s, false};
}

QList<RemainingGoodsRow> GoodsReceipt::remainingOfTyped(qint64 ladingNo, const QList<ReceiptGoodsRow>& goods)
{
    const QString workingCopy = table(db::tables::KheridTmp);
    // The typed rows go into the KheridTmp working copy inside a transaction that is rolled back
    // after reading, so remainingGoods can join them like stored goods without keeping them.
    db::Transaction scratch(m_books);
    db::ExecSQL(m_books, u"delete from "_s + workingCopy + u" where LadingNo = ?"_s, {ladingNo});
    for (const ReceiptGoodsRow& row : goods) {
        // Rows without an item are skipped, as in signature.
        if (!row.hasItem())
            continue;
        db::ExecSQL(m_books,
                    u"insert into "_s + workingCopy +
                        u" (LadingNo, ItemNo, Quantity, Weight) values (?, ?, ?, ?)"_s,
                    {ladingNo, row.code(), row.quantity, row.weight});
    }
    const QList<RemainingGoodsRow> remaining = remainingGoods(ladingNo, u"KheridTmp"_s, u"Foroosh"_s);
    scratch.rollback();
    return remaining;
}

QString GoodsReceipt::signature(const ReceiptHeader& h, const QList<ReceiptGoodsRow>& goods)
{
    const auto real = foundation::FloatText;
    // The method and partner are normalised the way readHeader stores them, so a header typed in
    // the form and one read back give the same text.
    const QString method = SettlementMethod::recognised(h.method);
    const QString partner = h.purchasePartner.trimmed();
    QStringList fields{h.consignorAccount.trimmed(),
                       h.tarikh.trimmed(),
                       QString::number(TypedWholeNumber(h.receiptNumber).value_or(0)),
                       h.carNo.trimmed(),
                       QString::number(h.fare),
                       h.fareDate.trimmed(),
                       QString::number(h.porterage),
                       QString::number(h.unloading),
                       QString::number(h.handMoney),
                       real(h.originScale),
                       real(h.endWeight),
                       QString::number(h.miscellaneousCosts),
                       h.miscellaneousDate.trimmed(),
                       h.miscellaneousDescription,
                       real(h.commissionPercent),
                       QString::number(h.commissionSetByHand),
                       method.isEmpty() ? h.method : method,
                       partner == u"0" ? QString() : partner,
                       h.description,
                       h.recurringDescription.trimmed(),
                       h.fareAccount.trimmed(),
                       QString::number(h.canPrint),
                       QString::number(h.status)};
    // Field order and formatting must stay fixed, since signatures are compared as whole texts;
    // each goods row with an item adds one |-separated line.
    for (const ReceiptGoodsRow& row : goods) {
        if (row.hasItem())
            fields << QString::number(row.code()) + u'|' + real(row.quantity) + u'|' + real(row.weight) +
                          u'|' + QString::number(row.purchaseAmount) + u'|' + real(row.containerWeight);
    }
    return fields.join(u'\n');
}

QString GoodsReceipt::storedSignature(qint64 ladingNo) const
{
    ReceiptHeader header;
    // No stored waybill gives an empty signature, which differs from any signature of a header,
    // since that always holds its joined fields.
    if (!readHeader(ladingNo, header))
        return {};
    return signature(header, readGoods(ladingNo));
}

std::optional<double> GoodsReceipt::commissionDefault(qint64 ladingNo, const QString& consignorAccount,
                                                      bool commissionSetByHand) const
{
    // There is no default when the commission was set by hand or the consignor account is not six
    // characters long.
    if (commissionSetByHand || consignorAccount.size() != 6)
        return std::nullopt;
    const double stored = db::ScalarFloat(
        m_books, u"select PH from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s, {ladingNo});
    // A nonzero stored PH is kept as it is.
    if (stored != 0)
        return std::nullopt;
    const double commission = db::ScalarFloat(
        m_books, u"select Commission from "_s + table(db::tables::Accounts) + u" where AccNo = ?"_s,
        {consignorAccount});
    // The account's Commission is used, or 10 when it is 0.
    return commission != 0 ? commission : 10.0;
}

// ---------------------------------------------------------------- deleting

master::UserMessage GoodsReceipt::rowRemovalRefusal(qint64 ladingNo, const QString& itemNo) const
{
    // Text that is not a number reads as 0 and is never refused.
    const qint64 code = itemNo.trimmed().toLongLong();
    if (code == 0)
        return {};
    const qint64 sold = db::ScalarInt(m_books,
                                      u"select count(*) from "_s + table(db::tables::Foroosh) +
                                          u" where LadingNo = ? and ItemNo = ?"_s,
                                      {ladingNo, code});
    // Any sale of this item on this waybill blocks removing its row.
    if (sold > 0)
        return master::UserMessage::notice(u"اين کالا به فروش رفته و شما قادر به حذف آن نيستيد"_s);
    return {};
}

master::UserMessage GoodsReceipt::removalRefusal(qint64 ladingNo) const
{
    // Any sale row on the waybill blocks deleting it until the sales are removed.
    if (db::ScalarInt(m_books,
                      u"select count(*) from "_s + table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
                      {ladingNo}) != 0)
        return master::UserMessage::box(u"جهت حذف بارنامه ابتدا فروش آن را حذف نماييد"_s, 2);
    return {};
}

DocumentRemoval GoodsReceipt::remove(qint64 ladingNo, const std::optional<QString>& loaded)
{
    // Under the write lock: what is checked here stays so until the rows are gone.
    db::Transaction transaction(m_books);
    // The signature check runs first, so a change made elsewhere is reported before any refusal;
    // with no loaded signature the check is skipped.
    if (loaded && storedSignature(ladingNo) != *loaded)
        return DocumentRemoval::ChangedElsewhere;
    // A settled waybill is refused as well as one with sales.
    if (!isOpen(ladingNo) || !removalRefusal(ladingNo).isEmpty())
        return DocumentRemoval::Refused;
    for (const QString& name : {u"BarNameh"_s, u"BarNamehTMP"_s, u"BarNamehBckUp"_s, u"KheridBckUp"_s,
                                u"KheridTmp"_s, u"Kalas"_s, u"Foroosh"_s, u"ForooshTMP"_s, u"ForooshPre"_s})
        db::ExecSQL(m_books, u"delete from "_s + table(name) + u" where LadingNo = ?"_s, {ladingNo});
    // Every line that refers to the waybill; the money screens' lines use LadingNo for accounts and
    // cheque rows, and a waybill with the same number must not take them along.
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) +
                    u" where LadingNo = ? and coalesce(Type, '') not in ('D', 'DD', 'CD', 'CS', 'S')"_s,
                {ladingNo});
    // The commit comes only after every delete; the early returns above never reach it.
    transaction.commit();
    return DocumentRemoval::Removed;
}

// ---------------------------------------------------------------- lists

QString GoodsReceipt::remainingTotalsJoin() const
{
    // The join is named M and matched on AB, so every statement using it must call the waybill
    // table AB. IQ and IW are the quantity and weight still unsold per waybill, with sales grouped
    // by waybill and item before subtracting. The text ends with a space so a following clause can
    // be appended directly.
    return u" left join (select K.LadingNo, sum(K.Quantity - coalesce(F.AFQ, 0)) IQ, sum(K.Weight - coalesce(F.AFW, 0)) IW "_s
           u"from "_s +
           table(db::tables::Kherid) +
           u" K left join (select LadingNo, ItemNo, sum(coalesce(Quantity, 0)) AFQ, "_s
           u"sum(coalesce(Weight, 0)) AFW from "_s +
           table(db::tables::Foroosh) +
           u" group by LadingNo, ItemNo) F "_s
           u"on K.LadingNo = F.LadingNo and K.ItemNo = F.ItemNo group by K.LadingNo) M on AB.LadingNo = M.LadingNo "_s;
}

SqlQuery GoodsReceipt::searchStatement(const ReceiptSearch& search) const
{
    SqlQuery statement;
    // Fi is the fixed text '-' on every row.
    statement.sql = u"select AB.*, AK.Kala, AA.AccOnvan, M.IQ, round(M.IW, 1) IW, '-' Fi from "_s +
                    table(db::tables::BarNameh) + u" AB left join "_s + table(db::tables::Accounts) +
                    u" AA on AB.SahebNo = AA.AccNo left join "_s + table(db::tables::Kalas) +
                    u" AK on AB.LadingNo = AK.LadingNo"_s + remainingTotalsJoin();
    // An empty search lists every waybill.
    if (search.isEmpty())
        return statement;
    // With 1 = 1 in place, each filter can begin with "and"; the params are appended in the order
    // their placeholders appear.
    statement.sql += u" where 1 = 1"_s;
    // A ladingNo that is blank, 0 or not numeric adds no filter, and the same holds for the
    // receipt number.
    const qint64 number = search.ladingNo.trimmed().toLongLong();
    if (number != 0) {
        statement.sql += u" and AB.LadingNo = ?"_s;
        statement.params.append(number);
    }
    const qint64 receiptNumber = search.receiptNumber.trimmed().toLongLong();
    if (receiptNumber != 0) {
        statement.sql += u" and AB.ResidNo = ?"_s;
        statement.params.append(receiptNumber);
    }
    if (!search.carNo.trimmed().isEmpty()) {
        statement.sql += u" and AB.CarNo = ?"_s;
        statement.params.append(search.carNo.trimmed());
    }
    if (!search.date.trimmed().isEmpty()) {
        statement.sql += u" and AB.Tarikh = ?"_s;
        statement.params.append(search.date.trimmed());
    }
    return statement;
}

QList<qint64> GoodsReceipt::searchNumbers(const ReceiptSearch& search) const
{
    const SqlQuery statement = searchStatement(search);
    db::AQuery query =
        db::OpenQuery(m_books, statement.sql + u" order by AB.Tarikh, AB.LadingNo"_s, statement.params);
    QList<qint64> numbers;
    for (; !query.Eof(); query.Next())
        numbers.append(query.AsInteger(u"LadingNo"_s));
    return numbers;
}

std::unique_ptr<db::RowSource> GoodsReceipt::searchRows(const ReceiptSearch& search) const
{
    const SqlQuery q = searchStatement(search);
    // The statement is handed to a row source instead of being run here, with the same ordering as
    // searchNumbers.
    return std::make_unique<db::QueryRows>(m_books, q.sql + u" order by AB.Tarikh, AB.LadingNo"_s, q.params);
}

std::unique_ptr<db::RowSource> GoodsReceipt::openReceiptRows() const
{
    SqlQuery statement;
    // Only rows with Status 0 are listed.
    statement.sql = u"select AB.*, AA.AccNo, AA.AccOnvan, AK.Kala, M.IQ, round(M.IW, 1) IW, '-' Fi from "_s +
                    table(db::tables::BarNameh) + u" AB left join "_s + table(db::tables::Accounts) +
                    u" AA on AB.SahebNo = AA.AccNo "_s
                    u"left join "_s +
                    table(db::tables::Kalas) + u" AK on AB.LadingNo = AK.LadingNo"_s + remainingTotalsJoin() +
                    u"where AB.Status = 0 order by AB.Tarikh, AB.LadingNo"_s;
    return std::make_unique<db::QueryRows>(m_books, statement.sql, statement.params);
}

std::unique_ptr<db::RowSource> GoodsReceipt::stockStatusRows(qint64 ladingNo) const
{
    SqlQuery statement;
    statement.sql =
        u"select AK.ItemNo, AI.ItemName, AKQ, AKW, AFQ, AFW, AKS, AFS, AKQ - AFQ MQ, AKW - AFW MW, AFS - AKS Sood "_s
        u"from (select ItemNo, Radif, Quantity AKQ, Weight AKW, SumFi AKS from "_s +
        table(db::tables::Kherid) +
        u" where LadingNo = ?) AK left join (select ItemNo, sum(coalesce(Quantity, 0)) AFQ, "_s
        u"sum(coalesce(Weight, 0)) AFW, sum(SumFi) AFS from "_s +
        table(db::tables::Foroosh) +
        u" where LadingNo = ? group by ItemNo) AF on AK.ItemNo = AF.ItemNo "_s
        u"left join "_s +
        db::tables::Items +
        u" AI on AK.ItemNo = AI.ItemNo "_s
        u"union all select 0, 'جمع هزینه ها', 0, 0, 0, 0, 0, -1 * (coalesce(Keraye, 0) + coalesce(P_Takhlie, 0) + "_s
        u"coalesce(CostMotafarreghe, 0)), 0, 0, -1 * (coalesce(Keraye, 0) + coalesce(P_Takhlie, 0) + "_s
        u"coalesce(CostMotafarreghe, 0)) from "_s +
        table(db::tables::BarNameh) +
        u" where LadingNo = ? and coalesce(Keraye, 0) + coalesce(P_Takhlie, 0) + coalesce(CostMotafarreghe, 0) > 0"_s;
    // There are three binds for the three LadingNo placeholders, in order: goods, sales, costs.
    statement.params = db::Params{ladingNo, ladingNo, ladingNo};
    return std::make_unique<db::QueryRows>(m_books, statement.sql, statement.params);
}

QList<int> GoodsReceipt::unpricedSalePositions(qint64 ladingNo) const
{
    db::AQuery sales = db::OpenQuery(
        m_books, u"select Fi from "_s + table(db::tables::Foroosh) + u" where LadingNo = ? order by Radif"_s,
        {ladingNo});
    QList<int> positions;
    // Positions count sale rows from 1 in Radif order.
    for (int position = 1; !sales.Eof(); sales.Next(), ++position) {
        // A price whose whole part is under 10 counts as unpriced: Fi 9.99 is listed and 10 is
        // not.
        if (std::trunc(sales.AsFloat(u"Fi"_s)) < 10)
            positions.append(position);
    }
    return positions;
}

// ---------------------------------------------------------------- messages

QString GoodsReceipt::incompleteMessage()
{
    return u"اطلاعات بارنامه کامل نمي باشد"_s;
}

QString GoodsReceipt::closeQuestion()
{
    return u"آيا اطلاعات جديد ذخيره گردد؟"_s;
}

QString GoodsReceipt::rowRemovalQuestion()
{
    return u"آيا مايل به حذف خريد اين کالا هستيد"_s;
}

QString GoodsReceipt::removalQuestion()
{
    return u"آيا مايل به حذف اين بارنامه هستيد؟"_s;
}

QString GoodsReceipt::rowErrorMessage(int row)
{
    return u"رديف شماره "_s + QString::number(row) +
           u" ايراد دارد در صورت عدم برطرف کردن مشکل اطلاعات بعد از اين رديف حذف خواهد گرديد"_s;
}

QString GoodsReceipt::unpricedSalesQuestion(const QList<int>& positions)
{
    QStringList texts;
    for (int position : positions)
        texts.append(QString::number(position));
    // Positions 2 and 5 appear in the question as "2, 5".
    return u"فروش در ردیف های "_s + texts.join(u", "_s) + u" بدون فی مي باشد آيا ادامه مي دهيد؟"_s;
}

QString GoodsReceipt::renumberedMessage(qint64 shown, qint64 stored)
{
    return NumberTakenMessage(u"بارنامه"_s, shown, stored);
}

QString GoodsReceipt::changedElsewhereQuestion(qint64 ladingNo, bool deleting)
{
    return ChangedElsewhereQuestion(u"بارنامه "_s + QString::number(ladingNo), u"اين بارنامه"_s, deleting);
}

} // namespace trading
