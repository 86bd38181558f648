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

#include <QSet>

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

namespace {

QVariant intOrNull(const QString& text)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

// A journal line of the receipt: 'K', the waybill number and the car number as its reference.
struct ReceiptLine {
    QString date;
    QString accNo;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    QVariant quantity, weight, fi, row;
};

} // namespace

ReceiptStoreResult GoodsReceipt::store(const ReceiptHeader& input, const QList<ReceiptGoodsRow>& goods)
{
    foundation::FixFormatSettings();
    ReceiptStoreResult result;
    ReceiptHeader h = input;
    const qint64 n = h.ladingNo;
    const auto fail = [&](const master::UserMessage& message) {
        result.ok = false;
        result.message = message;
        return result;
    };

    // A blank fare date takes the receipt date below; only a typed one must have its separators.
    if (foundation::HasBadDateSeparators(h.date) ||
        (!h.fareDate.trimmed().isEmpty() && foundation::HasBadDateSeparators(h.fareDate)))
        return fail(master::UserMessage::notice(foundation::BadDateSeparatorsMessage()));

    if (h.fareAccount.trimmed().size() != 6 && h.fare > 0)
        h.fareAccount = u"100001"_s;

    // Goods that were sold from this waybill must stay on it.
    QSet<qint64> codes;
    for (const ReceiptGoodsRow& g : goods) {
        if (g.hasItem())
            codes.insert(g.code());
    }
    {
        db::AQuery sold(m_books);
        sold.prepare(u"select distinct K.ItemNo, I.ItemName from "_s + table(db::tables::Foroosh) +
                     u" K left join "_s + db::tables::Items +
                     u" I on K.ItemNo = I.ItemNo where K.LadingNo = ? order by K.ItemNo"_s);
        sold.addBind(n);
        QString missing;
        for (sold.open(); !sold.Eof(); sold.Next()) {
            if (!codes.contains(sold.AsInteger(u"ItemNo"_s)))
                missing += QString::number(sold.AsInteger(u"ItemNo"_s)) + u'"' +
                           sold.AsString(u"ItemName"_s) + u'"' + u", "_s;
        }
        if (!missing.isEmpty())
            return fail(master::UserMessage::notice(
                u"کالاهاي "_s + missing + u" در فروش اين فاکتور مي باشد اما از فاکتور خريد حذف شده است"_s));
    }

    if (!foundation::IsDate(h.date))
        return fail(master::UserMessage::notice(u"تاريخ رسيد صحيح نمي باشد"_s));

    if (h.consignorAccount.trimmed().size() < 6)
        return fail(master::UserMessage::box(u"کد صاحب بار صحيح نمي باشد."_s, 2));

    if (!h.fareDate.trimmed().isEmpty() && h.fareDate.size() < 10)
        foundation::IsDate(h.fareDate);
    if (h.fareDate.trimmed().isEmpty())
        h.fareDate = h.date;
    if (h.miscellaneousDate.trimmed().isEmpty())
        h.miscellaneousDate = h.date;

    for (int i = 0; i < goods.size(); ++i) {
        if (!goods[i].hasItem())
            continue;
        for (int j = i + 1; j < goods.size(); ++j) {
            if (goods[j].code() == goods[i].code())
                return fail(master::UserMessage::notice(u"کدهاي کالا در رديفهاي "_s + QString::number(j + 1) +
                                                        u" و "_s + QString::number(i + 1) +
                                                        u" تکراري مي باشد"_s));
        }
    }

    bool purchase = false;
    for (const ReceiptGoodsRow& g : goods) {
        if (g.hasItem() && std::trunc(g.purchasePrice) != 0)
            purchase = true;
    }
    // A purchase without a partner keeps the whole result: commission 100.
    if (purchase && h.purchasePartnerName.trimmed().isEmpty())
        h.commissionPercent = 100;

    // A settled waybill is changed only by its settlement.
    if (!isOpen(n))
        return fail({});

    int currentRow = 0;
    try {
        db::Transaction t(m_books);
        writeReceipt(h, goods, purchase ? 1 : 0, currentRow);
        t.commit();
    } catch (const db::Error&) {
        if (currentRow > 0)
            return fail(master::UserMessage::notice(rowErrorMessage(currentRow)));
        throw;
    }
    result.ok = true;
    result.stored = h;
    return result;
}

void GoodsReceipt::writeReceipt(const ReceiptHeader& h, const QList<ReceiptGoodsRow>& goods, int kind,
                                int& currentRow)
{
    const qint64 n = h.ladingNo;
    const QString waybill = table(db::tables::BarNameh);

    // The counters belong to the stored row: prints and messages sent since the screen loaded count.
    const qint64 printCount =
        db::ScalarInt(m_books, u"select PrintCount from "_s + waybill + u" where LadingNo = ?"_s, {n});
    const qint64 smsCount =
        db::ScalarInt(m_books, u"select SMSCount from "_s + waybill + u" where LadingNo = ?"_s, {n});
    // The old row goes with its goods (the schema cascades); it comes back at once below, in the
    // same transaction.
    db::ExecSQL(m_books, u"delete from "_s + waybill + u" where LadingNo = ?"_s, {n});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Kherid) + u" where LadingNo = ?"_s, {n});

    accounting::Journal journal(m_books);
    journal.ensureDocument(h.date);

    const int bid = master::Bonehs(m_books).bidOf(h.recurringDescription.trimmed());
    const QString sherikNo = h.purchasePartner.trimmed().isEmpty() ? u"0"_s : h.purchasePartner.trimmed();
    const QVariantList values = {n,
                                 h.carNo,
                                 intOrNull(h.receiptNumber),
                                 h.consignorAccount.trimmed(),
                                 h.date,
                                 h.fare,
                                 h.fareDate,
                                 double(h.porterage),
                                 double(h.unloading),
                                 double(h.handMoney),
                                 h.baskool,
                                 h.commissionPercent,
                                 h.method,
                                 h.miscellaneousCosts,
                                 sherikNo,
                                 h.description,
                                 kind,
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
    const QString columns =
        u"LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, K_Tarikh, PeyBari, P_Takhlie, P_Dasti, "_s
        u"Weight, PH, Revesh, CostMotafarreghe, SherikNo, Tozihat, Kind, MotafarregheSharh, Status, "_s
        u"CanPrint, BID, PrintCount, MotafaregheDate, EndWeight, SMSCount, CanChangeDarsad"_s;
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks.append(u"?"_s);
    db::ExecSQL(m_books,
                u"insert into "_s + waybill + u" ("_s + columns + u", KerayehAcc) values ("_s +
                    marks.join(u", "_s) + u')',
                db::Params(values));

    const QString sanads = table(db::tables::Sanads);
    db::ExecSQL(m_books, u"delete from "_s + sanads + u" where LadingNo = ? and Type = 'K'"_s, {n});

    const QString lineSql =
        u"insert into "_s + sanads +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight, "_s
        u"Fi, Row) values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, coalesce(?, 0), coalesce(?, 0), "_s
        u"coalesce(?, 0), ?)"_s;
    const QVariant residNo = intOrNull(h.receiptNumber);
    const auto writeLine = [&](const ReceiptLine& line) {
        db::ExecSQL(m_books, lineSql,
                    {journal.documentOf(line.date), line.accNo, line.sharh, line.bed, line.bes, n,
                     accounting::LineType::K.toString(), residNo, h.carNo, line.quantity, line.weight,
                     line.fi, line.row});
    };

    const master::Items items(m_books);
    const QString goodsSql =
        u"insert into "_s + table(db::tables::Kherid) +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, ?, ?, ?)"_s;
    QString kala = u"- "_s;
    for (int i = 0; i < goods.size(); ++i) {
        const ReceiptGoodsRow& g = goods[i];
        if (!g.hasItem())
            continue;
        currentRow = i + 1;
        db::ExecSQL(m_books, goodsSql,
                    {n, g.code(), g.quantity, g.weight, g.purchasePrice, double(g.purchaseAmount),
                     g.containerWeight});
        const QString name = items.name(g.code());
        kala += name + u" - "_s;
        db::ExecSQL(m_books, u"delete from "_s + table(db::tables::Kalas) + u" where LadingNo = ?"_s, {n});
        db::ExecSQL(m_books,
                    u"insert into "_s + table(db::tables::Kalas) + u" (LadingNo, Kala) values (?, ?)"_s,
                    {n, kala.left(248)});
        // A purchase credits the consignor with every goods row, a row of amount 0 too.
        if (kind == 1)
            writeLine({h.date, h.consignorAccount.trimmed(), name, 0, g.purchaseAmount, g.quantity, g.weight,
                       g.purchasePrice, currentRow});
    }
    currentRow = 0;

    const QString payments = u"پرداختيهاي رسيد بار"_s;
    QList<ReceiptLine> costs;
    if (kind == 1)
        costs.append({h.date,
                      h.consignorAccount.trimmed(),
                      u"وجه دستي در رسيد بار"_s,
                      h.handMoney,
                      0,
                      {},
                      {},
                      {},
                      {}});
    costs.append({h.date, u"100001"_s, payments, 0, h.porterage + h.handMoney, {}, {}, {}, {}});
    costs.append({h.miscellaneousDate,
                  u"100001"_s,
                  u"پرداختيهاي هزينه متفرقه"_s,
                  0,
                  h.miscellaneousCosts,
                  {},
                  {},
                  {},
                  {}});
    costs.append({h.fareDate,
                  h.fareAccount.trimmed(),
                  u"پرداختي بابت کرایه بارنامه "_s + QString::number(n),
                  0,
                  h.fare,
                  {},
                  {},
                  {},
                  {}});
    costs.append({h.date, u"700002"_s, u"بابت تخليه"_s, 0, h.unloading, {}, {}, {}, {}});
    if (kind == 0) {
        costs.append({h.date,
                      u"600001"_s,
                      payments,
                      h.porterage + h.handMoney + h.miscellaneousCosts + h.unloading,
                      0,
                      {},
                      {},
                      {},
                      {}});
        costs.append({h.fareDate, u"600001"_s, payments, h.fare, 0, {}, {}, {}, {}});
    }
    for (const ReceiptLine& line : costs) {
        if (line.bed == 0 && line.bes == 0)
            continue;
        journal.ensureDocument(line.date);
        writeLine(line);
    }

    // The backup copies hold the receipt as of this store.
    const QString backup = table(db::tables::BarNamehBckUp);
    db::ExecSQL(m_books, u"delete from "_s + backup + u" where LadingNo = ?"_s, {n});
    db::ExecSQL(m_books, u"delete from "_s + table(db::tables::KheridBckUp) + u" where LadingNo = ?"_s, {n});
    db::ExecSQL(m_books,
                u"insert into "_s + backup + u" ("_s + columns + u") select "_s + columns + u" from "_s +
                    waybill + u" where LadingNo = ?"_s,
                {n});
    db::ExecSQL(m_books,
                u"insert into "_s + table(db::tables::KheridBckUp) +
                    u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) select LadingNo, ItemNo, "_s
                    u"Quantity, Weight, Fi, SumFi, JamWeight from "_s +
                    table(db::tables::Kherid) + u" where LadingNo = ? order by Radif"_s,
                {n});
}

} // namespace trading
