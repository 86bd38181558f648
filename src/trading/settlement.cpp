#include "trading/settlement.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/number_text.h"
#include "trading/settlement_figures.h"
#include "trading/settlement_rows.h"

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

Settlement::Settlement(db::Books books, SettlementConfig config)
    : m_books(std::move(books)), m_config(std::move(config))
{
}

QString Settlement::noSalesQuestion()
{
    return u"بارنامه داراي فروش نمي باشد آيا آن را مي بنديد؟"_s;
}

QString Settlement::commissionQuestion()
{
    return u"اخطار! درصد حق العمل مخالف 10 مي باشد آيا تاييد مي کنيد؟"_s;
}

QString Settlement::remainingGoodsQuestion()
{
    return u"بارنامه داراي باقيمانده مي باشد آيا مايل به بستن آن هستيد"_s;
}

QString Settlement::unknownPartnerMessage()
{
    return u"حسابی با کد شريک حق العمل وجود ندارد."_s;
}

void Settlement::readWaybill(int ladingNo, SettlementWaybill& w) const
{
    db::AQuery q(m_books);
    q.prepare(
        u"select AB.CarNo, AB.ResidNo, AB.SahebNo, AB.Tarikh, AB.Keraye, AB.PeyBari, AB.P_Takhlie, "
        "AB.P_Dasti, AB.Weight, AB.EndWeight, AB.PH, AB.Revesh, AB.CostMotafarreghe, "
        "AB.MotafarregheSharh, AB.SherikNo, AB.Tozihat, AB.Kind, AB.Status, AB.PrintCount, AB.CanPrint, "
        "AA.AccOnvan, (select K.Kala from "_s +
        m_books.yearTable(db::tables::Kalas) + u" K where K.LadingNo = AB.LadingNo limit 1) Kala from "_s +
        m_books.yearTable(db::tables::BarNameh) + u" AB left join "_s +
        m_books.yearTable(db::tables::Accounts) + u" AA on AB.SahebNo = AA.Accno where AB.LadingNo = ?"_s);
    q.addBind(ladingNo);
    q.open();
    w = SettlementWaybill();
    w.ladingNo = ladingNo;
    if (q.Eof())
        return;
    w.exists = true;
    w.carNo = q.AsString(u"CarNo"_s).trimmed();
    w.receiptNumber = int(q.AsInteger(u"ResidNo"_s));
    w.consignorAccount = q.AsString(u"SahebNo"_s);
    w.consignorName = q.AsString(u"AccOnvan"_s);
    w.date = q.AsString(u"Tarikh"_s);
    w.description = q.AsString(u"Tozihat"_s);
    w.goodsSummary = q.AsString(u"Kala"_s);
    w.kind = int(q.AsInteger(u"Kind"_s));
    w.status = int(q.AsInteger(u"Status"_s));
    w.printCount = int(q.AsInteger(u"PrintCount"_s));
    w.canPrint = q.AsInteger(u"CanPrint"_s) == 1;
    w.commissionPercent = q.AsFloat(u"PH"_s);
    w.method = q.AsString(u"Revesh"_s);
    w.purchasePartner = q.AsString(u"SherikNo"_s);
    w.miscellaneousDescription = q.AsString(u"MotafarregheSharh"_s);
    w.originWeight = q.AsFloat(u"Weight"_s);
    w.endWeight = q.AsFloat(u"EndWeight"_s);
    w.storedFare = q.AsInteger(u"Keraye"_s);
    w.storedUnloading = q.AsFloat(u"P_Takhlie"_s);
    w.porterage = q.AsFloat(u"PeyBari"_s);
    w.handMoney = q.AsFloat(u"P_Dasti"_s);
    w.miscellaneousCosts = q.AsInteger(u"CostMotafarreghe"_s);
}

void Settlement::readInputs(int ladingNo, SettlementInputs& inputs) const
{
    db::AQuery q(m_books);
    q.prepare(u"select SC.SafiRndVal, SC.SharikNo, SC.DarsadSharik, SC.AutoPayVal, SC.AutoOutVal, "
              "A.AccOnvan from "_s +
              m_books.yearTable(db::tables::SafiConst) + u" SC left join "_s +
              m_books.yearTable(db::tables::Accounts) +
              u" A on SC.SharikNo = A.Accno where SC.LadingNo = ? limit 1"_s);
    q.addBind(ladingNo);
    q.open();
    inputs = SettlementInputs();
    if (q.Eof())
        return;
    inputs.supplement = roundHalfEven(q.AsFloat(u"SafiRndVal"_s));
    inputs.commissionPartner = q.AsString(u"SharikNo"_s).trimmed();
    inputs.commissionPartnerName = q.AsString(u"AccOnvan"_s);
    inputs.partnerPercent = q.AsFloat(u"DarsadSharik"_s);
    inputs.farePerKilogram = int(q.AsInteger(u"AutoPayVal"_s));
    inputs.unloadingPerKilogram = int(q.AsInteger(u"AutoOutVal"_s));
}

qint64 Settlement::soldWeight(int ladingNo) const
{
    return roundHalfEven(db::ScalarFloat(
        m_books,
        u"select sum(Weight) from "_s + m_books.yearTable(db::tables::Foroosh) + u" where LadingNo = ?"_s,
        {ladingNo}));
}

double Settlement::purchaseTotal(int ladingNo) const
{
    return db::ScalarFloat(m_books,
                           u"select coalesce(sum(SumFi), 0) from "_s + m_books.yearTable(db::tables::Kherid) +
                               u" where LadingNo = ?"_s,
                           {ladingNo});
}

void Settlement::rebuildRows(const SettlementWaybill& w)
{
    const QString table = m_books.yearTable(db::tables::ForooshTMP);
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {w.ladingNo});
    const QList<SettlementRow> rows = groupSettlementRows(readSettlementSales(m_books, w.ladingNo), w.method);
    db::AQuery insert(m_books);
    insert.prepare(
        u"insert into "_s + table +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, ?, ?, ?)"_s);
    for (const SettlementRow& r : rows) {
        insert.bindAll(
            {w.ladingNo, r.itemNo, r.quantity, r.weight, r.waybillPrice, r.waybillAmount, r.grossWeight});
        insert.ExecSQL();
    }
}

QList<SettlementRow> Settlement::readRows(int ladingNo) const
{
    db::AQuery q(m_books);
    q.prepare(
        u"select T.ItemNo, I.ItemName, T.Quantity, T.Weight, T.JamWeight, T.Fi, T.SumFi from "_s +
        m_books.yearTable(db::tables::ForooshTMP) + u" T left join "_s + db::tables::Items +
        u" I on T.ItemNo = I.ItemNo where T.LadingNo = ? order by T.Fi desc, coalesce(T.Radif, 0), T.ItemNo"_s);
    q.addBind(ladingNo);
    QList<SettlementRow> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        SettlementRow r;
        r.itemNo = int(q.AsInteger(u"ItemNo"_s));
        r.itemName = q.AsString(u"ItemName"_s);
        r.quantity = q.AsFloat(u"Quantity"_s);
        r.weight = q.AsFloat(u"Weight"_s);
        r.grossWeight = q.AsFloat(u"JamWeight"_s);
        r.waybillPrice = q.AsFloat(u"Fi"_s);
        r.waybillAmount = q.AsFloat(u"SumFi"_s);
        rows.append(r);
    }
    return rows;
}

QString Settlement::balanceLine(const QString& accNo) const
{
    const qint64 b = db::ScalarInt(m_books,
                                   u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                                       m_books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                                   {accNo});
    const QString head = u" مانده حساب تاتاريخ "_s + m_config.workingDate + u": "_s;
    if (b == 0)
        return head + u"0 "_s;
    return head + groupedAmount(qAbs(b)) + (b > 0 ? u" بدهکار است"_s : u" بستانکار است"_s);
}

SettlementState Settlement::load(int ladingNo)
{
    SettlementState state;
    db::Transaction t(m_books);
    readWaybill(ladingNo, state.waybill);
    if (!state.waybill.exists) {
        state.waybill.ladingNo = ladingNo;
        return state;
    }
    const SettlementWaybill& w = state.waybill;
    readInputs(ladingNo, state.inputs);
    state.soldWeight = soldWeight(ladingNo);
    const qint64 storedUnloading = roundHalfEven(w.storedUnloading);
    state.spreadCosts = w.storedFare + storedUnloading + w.miscellaneousCosts;
    state.autoFare = m_config.isAutoPay && w.storedFare == 0;
    state.autoUnloading = m_config.isAutoOut && w.storedUnloading == 0;

    if (!w.settled())
        rebuildRows(w);
    state.rows = readRows(ladingNo);

    // The automatic amounts are those booked with the settlement; an open waybill has none yet.
    db::AQuery safi(m_books);
    safi.prepare(u"select Sood, AutoPayVal, AutoOutVal from "_s + m_books.yearTable(db::tables::work::Safi) +
                 u" where LadingNo = ?"_s);
    safi.addBind(ladingNo);
    safi.open();
    const bool hasSafi = !safi.Eof();

    SettlementFigures& f = state.figures;
    f.fare =
        state.autoFare ? (hasSafi ? state.soldWeight * safi.AsInteger(u"AutoPayVal"_s) : 0) : w.storedFare;
    f.unloading = state.autoUnloading ? (hasSafi ? state.soldWeight * safi.AsInteger(u"AutoOutVal"_s) : 0)
                                      : storedUnloading;
    f.porterage = roundHalfEven(w.porterage);
    f.handMoney = roundHalfEven(w.handMoney);
    f.miscellaneousCosts = w.miscellaneousCosts;
    f.purchaseTotal = purchaseTotal(ladingNo);
    // A settled consignment shows the commission it was booked with, which a typed amount may
    // have set apart from what the one-decimal percentage gives.
    if (w.settled() && hasSafi && !w.isPurchase())
        state.commissionOverride = roundHalfEven(safi.AsFloat(u"Sood"_s));

    computeFigures(state);
    if (!w.settled() && !w.isPurchase() && m_config.isRndSafi)
        state.inputs.supplement = roundingSupplement(f.netBeforeSupplement);
    state.balanceLine = balanceLine(w.consignorAccount);

    writeTemporaryRows(state);
    t.commit();
    return state;
}

void Settlement::writeTemporaryRows(const SettlementState& state)
{
    if (!state.waybill.exists)
        return;
    const int n = state.ladingNo();
    db::Transaction t(m_books);
    const QString tmp = m_books.yearTable(db::tables::BarNamehTMP);
    db::ExecSQL(m_books, u"delete from "_s + tmp + u" where LadingNo = ?"_s, {n});
    db::ExecSQL(m_books,
                u"insert into "_s + tmp + u" (LadingNo, SoodKhales, Jam, Safi) values (?, ?, ?, ?)"_s,
                {n, state.figures.commission, state.figures.deductionsTotal, state.net()});

    const QString rows = m_books.yearTable(db::tables::ForooshTMP);
    db::ExecSQL(m_books, u"delete from "_s + rows + u" where LadingNo = ?"_s, {n});
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + rows +
                   u" (LadingNo, Radif, ItemNo, Quantity, Weight, SumFi, Fi, JamWeight) values (?, ?, "
                   "coalesce((select ItemNo from "_s +
                   db::tables::Items + u" where ItemNo = ?), 0), ?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < state.rows.size(); ++i) {
        const SettlementRow& r = state.rows.at(i);
        insert.bindAll(
            {n, i + 1, r.itemNo, r.quantity, r.weight, r.waybillAmount, r.waybillPrice, r.grossWeight});
        insert.ExecSQL();
    }
    t.commit();
}

bool Settlement::overrideCommission(SettlementState& state, qint64 amount)
{
    SettlementWaybill& w = state.waybill;
    if (!w.exists || w.isPurchase() || w.settled())
        return false;
    const qint64 c = state.figures.commission;
    if (c == amount)
        return true;
    if (c != 0) {
        w.commissionPercent = adjustedCommissionPercent(w.commissionPercent, amount, c);
        state.commissionOverride = amount;
    } else if (state.figures.exactSalesAtWaybillPrice != 0) {
        // Nothing to scale: the percentage the amount is of the sales.
        w.commissionPercent = foundation::roundHalfAwayFromZero(
            double(amount) / state.figures.exactSalesAtWaybillPrice * 100, 1);
        state.commissionOverride = amount;
    } else {
        w.commissionPercent = 0;
        state.commissionOverride.reset();
    }
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) + u" set PH = ? where LadingNo = ?"_s,
                {w.commissionPercent, w.ladingNo});
    computeFigures(state);
    return true;
}

void Settlement::leaveScreen(const SettlementState& state)
{
    if (!state.waybill.exists)
        return;
    // The percentage already follows the commission box (overrideCommission), so only the kept
    // values are written.
    db::Transaction t(m_books);
    writeConstants(state);
    t.commit();
}

void Settlement::writeConstants(const SettlementState& state)
{
    const QString table = m_books.yearTable(db::tables::SafiConst);
    const SettlementInputs& in = state.inputs;
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {state.ladingNo()});
    db::ExecSQL(m_books,
                u"insert into "_s + table +
                    u" (LadingNo, SafiRndVal, SharikNo, DarsadSharik, AutoPayVal, AutoOutVal) "
                    "values (?, ?, ?, ?, ?, ?)"_s,
                {state.ladingNo(), in.supplement,
                 in.commissionPartner.isEmpty() ? QVariant() : QVariant(in.commissionPartner),
                 in.partnerPercent, in.farePerKilogram, in.unloadingPerKilogram});
}

bool Settlement::isPrintable(int ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select Status from "_s + m_books.yearTable(db::tables::BarNameh) +
                             u" where CanPrint = 1 and LadingNo = ?"_s,
                         {ladingNo}) == 1;
}

void Settlement::countPrint(int ladingNo)
{
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set PrintCount = coalesce(PrintCount, 0) + 1 where LadingNo = ?"_s,
                {ladingNo});
}

} // namespace trading
