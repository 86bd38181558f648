#include "trading/goods_receipt.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/bonehs.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

QStringList SettlementMethods()
{
    return {u"تفکيکي"_s, u"رُند دو رقم"_s, u"ميانگين"_s};
}

bool ReceiptGoodsRow::hasItem() const
{
    return code() != 0;
}

qint64 ReceiptGoodsRow::code() const
{
    return itemNo.trimmed().toLongLong();
}

bool ReceiptSearch::isEmpty() const
{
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
    return db::ScalarInt(m_books,
                         u"select coalesce(max(LadingNo), 0) + 1 from "_s + table(db::tables::BarNameh));
}

std::optional<qint64> GoodsReceipt::previousNumber(qint64 n) const
{
    const QString t = table(db::tables::BarNameh);
    const qint64 b =
        db::ScalarInt(m_books, u"select max(LadingNo) from "_s + t + u" where LadingNo < ?"_s, {n});
    const qint64 m = db::ScalarInt(m_books, u"select min(LadingNo) from "_s + t);
    if (b >= m && b != 0)
        return b;
    return std::nullopt;
}

qint64 GoodsReceipt::nextNumber(qint64 n) const
{
    const QString t = table(db::tables::BarNameh);
    const qint64 b =
        db::ScalarInt(m_books, u"select min(LadingNo) from "_s + t + u" where LadingNo > ?"_s, {n});
    const qint64 last = db::ScalarInt(m_books, u"select max(LadingNo) from "_s + t);
    if (b <= last && b != 0)
        return b;
    return last + 1;
}

// ---------------------------------------------------------------- reading

bool GoodsReceipt::exists(qint64 n) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {n}) > 0;
}

bool GoodsReceipt::isOpen(qint64 n) const
{
    return db::ScalarInt(m_books,
                         u"select Status from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {n}) != 1;
}

bool GoodsReceipt::hasStoredGoods(qint64 n) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::Kherid) + u" where LadingNo = ?"_s,
                         {n}) > 0;
}

ReceiptHeader GoodsReceipt::clearedHeader(qint64 n) const
{
    ReceiptHeader h;
    h.ladingNo = n;
    h.date = m_state.workingDate;
    h.fareDate = m_state.workingDate;
    h.miscellaneousDate = m_state.workingDate;
    const QStringList methods = SettlementMethods();
    h.method = methods.value(m_state.residRevesh, methods.first());
    return h;
}

ReceiptTotals GoodsReceipt::totals(qint64 n) const
{
    const QString t = table(db::tables::Foroosh);
    const auto sum = [&](const QString& sql) {
        return foundation::roundHalfEven(db::ScalarFloat(m_books, sql, {n}));
    };
    ReceiptTotals r;
    // A cash sale has no buyer: its NesiehNo is empty (older rows) or NULL.
    r.cashSales =
        sum(u"select sum(SumFi) from "_s + t + u" where LadingNo = ? and coalesce(NesiehNo, '') = ''"_s);
    r.creditSales =
        sum(u"select sum(SumFi) from "_s + t + u" where LadingNo = ? and coalesce(NesiehNo, '') <> ''"_s);
    r.payments = sum(u"select sum(Payment) from "_s + t + u" where LadingNo = ?"_s);
    return r;
}

QString GoodsReceipt::finishedPrice(const QList<ReceiptGoodsRow>& goods, qint64 keraye)
{
    double weight = 0;
    double amount = 0;
    for (const ReceiptGoodsRow& g : goods) {
        weight += g.weight;
        amount += double(g.purchaseAmount);
    }
    if (weight <= 0)
        return {};
    return u"في تمام شده: "_s +
           QString::number(foundation::roundHalfEven((double(keraye) + amount) / weight));
}

LoadedReceipt GoodsReceipt::load(qint64 n) const
{
    LoadedReceipt r;
    db::AQuery q(m_books);
    q.prepare(u"select B.*, N.Boneh BonehText from "_s + table(db::tables::BarNameh) + u" B left join "_s +
              master::Bonehs::table() + u" N on B.BID = N.BID where B.LadingNo = ?"_s);
    q.addBind(n);
    q.open();
    if (q.Eof()) {
        r.header = clearedHeader(n);
    } else {
        r.stored = true;
        ReceiptHeader& h = r.header;
        const master::Accounts accounts(m_books);
        h.ladingNo = n;
        h.consignorAccount = q.AsString(u"SahebNo"_s);
        h.consignorName = accounts.name(h.consignorAccount);
        h.date = q.AsString(u"Tarikh"_s);
        h.carNo = q.AsString(u"CarNo"_s).trimmed();
        h.receiptNumber = QString::number(q.AsInteger(u"ResidNo"_s));
        h.description = q.AsString(u"Tozihat"_s);
        h.fare = q.AsCurrency(u"Keraye"_s);
        h.fareDate = q.AsString(u"K_Tarikh"_s);
        h.porterage = q.AsCurrency(u"PeyBari"_s);
        h.handMoney = q.AsCurrency(u"P_Dasti"_s);
        h.baskool = q.AsFloat(u"Weight"_s);
        h.endWeight = q.AsFloat(u"EndWeight"_s);
        h.commissionPercent = q.AsFloat(u"PH"_s);
        h.miscellaneousCosts = q.AsCurrency(u"CostMotafarreghe"_s);
        h.miscellaneousDate = q.AsString(u"MotafaregheDate"_s);
        h.miscellaneousDescription = q.AsString(u"MotafarregheSharh"_s);
        h.purchasePartner = q.AsString(u"SherikNo"_s);
        if (h.purchasePartner == u"0")
            h.purchasePartner.clear();
        h.purchasePartnerName = h.purchasePartner.isEmpty() ? QString() : accounts.name(h.purchasePartner);
        h.method = q.AsString(u"Revesh"_s);
        h.unloading = q.AsCurrency(u"P_Takhlie"_s);
        h.recurringDescription = q.AsString(u"BonehText"_s);
        h.printCount = int(q.AsInteger(u"PrintCount"_s));
        h.smsCount = int(q.AsInteger(u"SMSCount"_s));
        h.canPrint = q.AsInteger(u"CanPrint"_s) == 1;
        h.commissionSetByHand = q.AsInteger(u"CanChangeDarsad"_s) == 1;
        h.fareAccount = q.isNull(u"KerayehAcc"_s) ? QString() : QString::number(q.AsInteger(u"KerayehAcc"_s));
        h.fareAccountName = accounts.name(h.fareAccount);
        h.status = int(q.AsInteger(u"Status"_s));
    }

    db::AQuery g(m_books);
    g.prepare(u"select K.*, I.ItemName from "_s + table(db::tables::Kherid) + u" K left join "_s +
              db::tables::Items +
              u" I on K.ItemNo = I.ItemNo "_s
              u"where K.LadingNo = ? order by K.Radif"_s);
    g.addBind(n);
    for (g.open(); !g.Eof(); g.Next()) {
        ReceiptGoodsRow row;
        row.itemNo = QString::number(g.AsInteger(u"ItemNo"_s));
        row.itemName = g.AsString(u"ItemName"_s);
        row.containerWeight = g.AsFloat(u"JamWeight"_s);
        row.quantity = g.AsFloat(u"Quantity"_s);
        row.weight = g.AsFloat(u"Weight"_s);
        row.purchaseAmount = g.AsCurrency(u"SumFi"_s);
        // The unit price shown is the row's own amount over its weight.
        row.purchasePrice = row.weight != 0
                                ? double(foundation::roundHalfEven(double(row.purchaseAmount) / row.weight))
                                : g.AsFloat(u"Fi"_s);
        r.goods.append(row);
    }

    r.totals = totals(n);
    r.remaining = remainingGoods(n);
    r.originRemainder = scaleRemainder(n, u"Foroosh"_s, false);
    r.endRemainder = scaleRemainder(n, u"Foroosh"_s, true);
    r.settled = r.stored && r.header.status == 1;
    r.finishedPrice = finishedPrice(r.goods, r.header.fare);
    const QVariant safi = db::ScalarValue(m_books,
                                          u"select Safi + coalesce(SafiRndVal, 0) from "_s +
                                              table(db::tables::work::Safi) + u" where LadingNo = ?"_s,
                                          {n});
    if (!safi.isNull() && !safi.toString().trimmed().isEmpty())
        r.settledAmount =
            foundation::GroupThousands(QString::number(foundation::roundHalfEven(safi.toDouble()))) + u' ' +
            m_state.currencyUnit;
    return r;
}

QList<RemainingGoodsRow> GoodsReceipt::remainingGoods(qint64 n, const QString& goodsTable,
                                                      const QString& salesTable) const
{
    db::AQuery q(m_books);
    q.prepare(
        u"select K.ItemNo, I.ItemName, K.Quantity - coalesce(F.Qty, 0) Qty, K.Weight - coalesce(F.Wght, 0) Wght "_s
        u"from "_s +
        table(goodsTable) + u" K left join "_s + db::tables::Items +
        u" I on K.ItemNo = I.ItemNo "_s
        u"left join (select ItemNo, sum(coalesce(Quantity, 0)) Qty, sum(coalesce(Weight, 0)) Wght from "_s +
        table(salesTable) +
        u" where LadingNo = ? group by ItemNo) F on K.ItemNo = F.ItemNo "_s
        u"where K.LadingNo = ? order by K.Radif"_s);
    q.addBind(n);
    q.addBind(n);
    QList<RemainingGoodsRow> rows;
    for (q.open(); !q.Eof(); q.Next())
        rows.append(
            {q.AsInteger(u"ItemNo"_s), q.AsString(u"ItemName"_s), q.AsFloat(u"Qty"_s), q.AsFloat(u"Wght"_s)});
    return rows;
}

ScaleRemainder GoodsReceipt::scaleRemainder(qint64 n, const QString& salesTable, bool endScale) const
{
    const QVariant scale =
        db::ScalarValue(m_books,
                        u"select coalesce("_s + (endScale ? u"EndWeight"_s : u"Weight"_s) + u", 0) from "_s +
                            table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                        {n});
    const QVariant sold = db::ScalarValue(
        m_books, u"select sum(Weight) from "_s + table(salesTable) + u" where LadingNo = ?"_s, {n});
    // Nothing sold (or no stored waybill) reads as "0".
    if (scale.isNull() || sold.isNull())
        return {u"0"_s, false};
    const double rest = foundation::roundHalfAwayFromZero(scale.toDouble() - sold.toDouble(), 1);
    if (rest > 0)
        return {foundation::FloatText(rest) + u" کسر"_s, false};
    if (rest < 0)
        return {foundation::FloatText(-rest) + u"   اضافه  "_s, true};
    return {u"0"_s, false};
}

void GoodsReceipt::writeWorkingCopy(qint64 n, const QList<ReceiptGoodsRow>& goods)
{
    const QString t = table(db::tables::KheridTmp);
    db::Transaction tr(m_books);
    db::ExecSQL(m_books, u"delete from "_s + t + u" where LadingNo = ?"_s, {n});
    for (const ReceiptGoodsRow& g : goods) {
        if (!g.hasItem())
            continue;
        db::ExecSQL(m_books,
                    u"insert into "_s + t + u" (LadingNo, ItemNo, Quantity, Weight) values (?, ?, ?, ?)"_s,
                    {n, g.code(), g.quantity, g.weight});
    }
    tr.commit();
}

std::optional<double> GoodsReceipt::commissionDefault(qint64 n, const QString& sahebNo,
                                                      bool canChangeDarsad) const
{
    if (canChangeDarsad || sahebNo.size() != 6)
        return std::nullopt;
    const double stored = db::ScalarFloat(
        m_books, u"select PH from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s, {n});
    if (stored != 0)
        return std::nullopt;
    const double commission = db::ScalarFloat(
        m_books, u"select Commission from "_s + table(db::tables::Accounts) + u" where AccNo = ?"_s,
        {sahebNo});
    return commission != 0 ? commission : 10.0;
}

// ---------------------------------------------------------------- deleting

master::UserMessage GoodsReceipt::rowRemovalRefusal(qint64 n, const QString& itemNo) const
{
    const qint64 code = itemNo.trimmed().toLongLong();
    if (code == 0)
        return {};
    const qint64 sold = db::ScalarInt(m_books,
                                      u"select count(*) from "_s + table(db::tables::Foroosh) +
                                          u" where LadingNo = ? and ItemNo = ?"_s,
                                      {n, code});
    if (sold > 0)
        return master::UserMessage::notice(u"اين کالا به فروش رفته و شما قادر به حذف آن نيستيد"_s);
    return {};
}

master::UserMessage GoodsReceipt::removalRefusal(qint64 n) const
{
    if (db::ScalarInt(m_books,
                      u"select count(*) from "_s + table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
                      {n}) != 0)
        return master::UserMessage::box(u"جهت حذف بارنامه ابتدا فروش آن را حذف نماييد"_s, 2);
    return {};
}

bool GoodsReceipt::remove(qint64 n)
{
    if (!isOpen(n) || !removalRefusal(n).isEmpty())
        return false;
    db::Transaction t(m_books);
    for (const QString& name : {u"BarNameh"_s, u"BarNamehTMP"_s, u"BarNamehBckUp"_s, u"KheridBckUp"_s,
                                u"KheridTmp"_s, u"Kalas"_s, u"Foroosh"_s, u"ForooshTMP"_s, u"ForooshPre"_s})
        db::ExecSQL(m_books, u"delete from "_s + table(name) + u" where LadingNo = ?"_s, {n});
    // Every line that refers to the waybill; the money screens' lines use LadingNo for accounts and
    // cheque rows, and a waybill with the same number must not take them along.
    db::ExecSQL(m_books,
                u"delete from "_s + table(db::tables::Sanads) +
                    u" where LadingNo = ? and coalesce(Type, '') not in ('D', 'DD', 'CD', 'CS', 'S')"_s,
                {n});
    t.commit();
    return true;
}

// ---------------------------------------------------------------- lists

QString GoodsReceipt::remainingTotalsJoin() const
{
    return u" left join (select K.LadingNo, sum(K.Quantity - coalesce(F.AFQ, 0)) IQ, sum(K.Weight - coalesce(F.AFW, 0)) IW "_s
           u"from "_s +
           table(db::tables::Kherid) +
           u" K left join (select LadingNo, ItemNo, sum(coalesce(Quantity, 0)) AFQ, "_s
           u"sum(coalesce(Weight, 0)) AFW from "_s +
           table(db::tables::Foroosh) +
           u" group by LadingNo, ItemNo) F "_s
           u"on K.LadingNo = F.LadingNo and K.ItemNo = F.ItemNo group by K.LadingNo) M on AB.LadingNo = M.LadingNo "_s;
}

SqlQuery GoodsReceipt::searchQuery(const ReceiptSearch& search) const
{
    SqlQuery q;
    q.sql = u"select AB.*, AK.Kala, AA.AccOnvan, M.IQ, round(M.IW, 1) IW, '-' Fi from "_s +
            table(db::tables::BarNameh) + u" AB left join "_s + table(db::tables::Accounts) +
            u" AA on AB.SahebNo = AA.AccNo left join "_s + table(db::tables::Kalas) +
            u" AK on AB.LadingNo = AK.LadingNo"_s + remainingTotalsJoin();
    if (search.isEmpty())
        return q;
    q.sql += u" where 1 = 1"_s;
    const qint64 number = search.ladingNo.trimmed().toLongLong();
    if (number != 0) {
        q.sql += u" and AB.LadingNo = ?"_s;
        q.params.append(number);
    }
    const qint64 resid = search.receiptNumber.trimmed().toLongLong();
    if (resid != 0) {
        q.sql += u" and AB.ResidNo = ?"_s;
        q.params.append(resid);
    }
    if (!search.carNo.trimmed().isEmpty()) {
        q.sql += u" and AB.CarNo = ?"_s;
        q.params.append(search.carNo.trimmed());
    }
    if (!search.date.trimmed().isEmpty()) {
        q.sql += u" and AB.Tarikh = ?"_s;
        q.params.append(search.date.trimmed());
    }
    return q;
}

QList<qint64> GoodsReceipt::searchNumbers(const ReceiptSearch& search) const
{
    const SqlQuery q = searchQuery(search);
    db::AQuery query = db::OpenQuery(m_books, q.sql + u" order by AB.Tarikh, AB.LadingNo"_s, q.params);
    QList<qint64> numbers;
    for (; !query.Eof(); query.Next())
        numbers.append(query.AsInteger(u"LadingNo"_s));
    return numbers;
}

SqlQuery GoodsReceipt::openReceiptsQuery() const
{
    SqlQuery q;
    q.sql = u"select AB.*, AA.AccNo, AA.AccOnvan, AK.Kala, M.IQ, round(M.IW, 1) IW, '-' Fi from "_s +
            table(db::tables::BarNameh) + u" AB left join "_s + table(db::tables::Accounts) +
            u" AA on AB.SahebNo = AA.AccNo "_s
            u"left join "_s +
            table(db::tables::Kalas) + u" AK on AB.LadingNo = AK.LadingNo"_s + remainingTotalsJoin() +
            u"where AB.Status = 0"_s;
    return q;
}

SqlQuery GoodsReceipt::stockStatusQuery(qint64 n) const
{
    SqlQuery q;
    q.sql =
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
    q.params = db::Params{n, n, n};
    return q;
}

QList<int> GoodsReceipt::unpricedSalePositions(qint64 n) const
{
    db::AQuery q = db::OpenQuery(
        m_books, u"select Fi from "_s + table(db::tables::Foroosh) + u" where LadingNo = ? order by Radif"_s,
        {n});
    QList<int> positions;
    for (int position = 1; !q.Eof(); q.Next(), ++position) {
        if (std::trunc(q.AsFloat(u"Fi"_s)) < 10)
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
    for (int p : positions)
        texts.append(QString::number(p));
    return u"فروش در ردیف های "_s + texts.join(u", "_s) + u" بدون فی مي باشد آيا ادامه مي دهيد؟"_s;
}

} // namespace trading
