/*
 * Builds the settlement screen of one waybill from the year tables. `load` reads the waybill row,
 * the kept inputs (SafiConst), the settlement rows, the costs and the consignor's balance,
 * computes the figures, and rewrites the temporary tables the sheet prints from.
 * `overrideCommission` writes a new percentage straight to BarNameh and recomputes. `leaveScreen`
 * stores the inputs for the next showing. The rows live in ForooshTMP, which `rebuildRows` refills
 * while the waybill is open; a settled waybill keeps the rows it had.
 */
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

QString Settlement::unknownMethodMessage()
{
    // The method text from SettlementMethod sits between a fixed prefix and a fixed suffix.
    return u"صافي بسته نشد: "_s + SettlementMethod::unknownMessage() + u" روش را در رسيد بار اصلاح کنيد."_s;
}

bool Settlement::roundsNetUp(const SettlementWaybill& waybill) const
{
    // A settled waybill and a purchase keep the supplement stored in SafiConst; only an open
    // consignment gets the computed one, and only when IsRndSafi is on.
    return m_config.isRndSafi && !waybill.settled() && !waybill.isPurchase();
}

void Settlement::readWaybill(int ladingNo, SettlementWaybill& waybill) const
{
    // The left join keeps a waybill whose consignor account is missing. The Kala subselect takes a
    // single goods row, with no order, as a one-line summary.
    db::AQuery query(m_books);
    query.prepare(
        u"select AB.CarNo, AB.ResidNo, AB.SahebNo, AB.Tarikh, AB.Keraye, AB.PeyBari, AB.P_Takhlie, "
        "AB.P_Dasti, AB.Weight, AB.EndWeight, AB.PH, AB.Revesh, AB.CostMotafarreghe, "
        "AB.MotafarregheSharh, AB.SherikNo, AB.Tozihat, AB.Kind, AB.Status, AB.PrintCount, AB.CanPrint, "
        "AA.AccOnvan, (select K.Kala from "_s +
        m_books.yearTable(db::tables::Kalas) + u" K where K.LadingNo = AB.LadingNo limit 1) Kala from "_s +
        m_books.yearTable(db::tables::BarNameh) + u" AB left join "_s +
        m_books.yearTable(db::tables::Accounts) + u" AA on AB.SahebNo = AA.Accno where AB.LadingNo = ?"_s);
    query.addBind(ladingNo);
    query.open();
    // The struct is reset before the lookup, so a waybill that is not found comes back with
    // defaults, `exists` false and only `ladingNo` set.
    waybill = SettlementWaybill();
    waybill.ladingNo = ladingNo;
    if (query.Eof())
        return;
    waybill.exists = true;
    waybill.carNo = query.AsString(u"CarNo"_s).trimmed();
    waybill.receiptNumber = int(query.AsInteger(u"ResidNo"_s));
    waybill.consignorAccount = query.AsString(u"SahebNo"_s);
    waybill.consignorName = query.AsString(u"AccOnvan"_s);
    waybill.date = query.AsString(u"Tarikh"_s);
    waybill.description = query.AsString(u"Tozihat"_s);
    waybill.goodsSummary = query.AsString(u"Kala"_s);
    waybill.kind = int(query.AsInteger(u"Kind"_s));
    waybill.status = int(query.AsInteger(u"Status"_s));
    waybill.printCount = int(query.AsInteger(u"PrintCount"_s));
    // Only a stored 1 allows printing; any other value, null included, does not.
    waybill.canPrint = query.AsInteger(u"CanPrint"_s) == 1;
    waybill.commissionPercent = query.AsFloat(u"PH"_s);
    waybill.method = query.AsString(u"Revesh"_s);
    waybill.purchasePartner = query.AsString(u"SherikNo"_s);
    waybill.miscellaneousDescription = query.AsString(u"MotafarregheSharh"_s);
    waybill.originWeight = query.AsFloat(u"Weight"_s);
    waybill.endWeight = query.AsFloat(u"EndWeight"_s);
    // The fare and the miscellaneous costs are read as integers, while the three costs below are
    // read as floats and rounded.
    waybill.storedFare = query.AsInteger(u"Keraye"_s);
    // The costs are whole numbers, as the receipt stores them (halves to even, should a stored
    // value carry a fraction).
    waybill.storedUnloading = roundHalfEven(query.AsFloat(u"P_Takhlie"_s));
    waybill.porterage = roundHalfEven(query.AsFloat(u"PeyBari"_s));
    waybill.handMoney = roundHalfEven(query.AsFloat(u"P_Dasti"_s));
    waybill.miscellaneousCosts = query.AsInteger(u"CostMotafarreghe"_s);
}

void Settlement::readInputs(int ladingNo, SettlementInputs& inputs) const
{
    db::AQuery query(m_books);
    query.prepare(u"select SC.SafiRndVal, SC.SharikNo, SC.DarsadSharik, SC.AutoPayVal, SC.AutoOutVal, "
                  "A.AccOnvan from "_s +
                  m_books.yearTable(db::tables::SafiConst) + u" SC left join "_s +
                  m_books.yearTable(db::tables::Accounts) +
                  u" A on SC.SharikNo = A.Accno where SC.LadingNo = ? limit 1"_s);
    query.addBind(ladingNo);
    query.open();
    // With no SafiConst row the inputs stay at their defaults: no supplement, no partner and zero
    // coefficients.
    inputs = SettlementInputs();
    if (query.Eof())
        return;
    inputs.supplement = roundHalfEven(query.AsFloat(u"SafiRndVal"_s));
    // The partner code is trimmed, so a code made only of spaces becomes empty, and writeConstants
    // then stores it as NULL.
    inputs.commissionPartner = query.AsString(u"SharikNo"_s).trimmed();
    inputs.commissionPartnerName = query.AsString(u"AccOnvan"_s);
    inputs.partnerPercent = query.AsFloat(u"DarsadSharik"_s);
    inputs.farePerKilogram = int(query.AsInteger(u"AutoPayVal"_s));
    inputs.unloadingPerKilogram = int(query.AsInteger(u"AutoOutVal"_s));
}

qint64 Settlement::soldWeight(int ladingNo) const
{
    // The sold weight is rounded half to even, so a sum of 1234.5 gives 1234 and 1235.5 gives
    // 1236.
    return roundHalfEven(db::ScalarFloat(
        m_books,
        u"select sum(Weight) from "_s + m_books.yearTable(db::tables::Foroosh) + u" where LadingNo = ?"_s,
        {ladingNo}));
}

qint64 Settlement::purchaseTotal(int ladingNo) const
{
    // The receipt stores whole purchase amounts; halves to even, should one carry a fraction.
    return roundHalfEven(db::ScalarFloat(m_books,
                                         u"select coalesce(sum(SumFi), 0) from "_s +
                                             m_books.yearTable(db::tables::Kherid) + u" where LadingNo = ?"_s,
                                         {ladingNo}));
}

void Settlement::rebuildRows(const SettlementWaybill& waybill)
{
    const QString table = m_books.yearTable(db::tables::ForooshTMP);
    // The old rows of this waybill are deleted first, so rebuilding again does not duplicate them.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {waybill.ladingNo});
    const QList<SettlementRow> rows =
        groupSettlementRows(readSettlementSales(m_books, waybill.ladingNo), waybill.method);
    db::AQuery insert(m_books);
    insert.prepare(
        u"insert into "_s + table +
        u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi, JamWeight) values (?, ?, ?, ?, ?, ?, ?)"_s);
    for (const SettlementRow& row : rows) {
        insert.bindAll({waybill.ladingNo, row.itemNo, row.quantity, row.weight, row.waybillPrice,
                        row.waybillAmount, row.grossWeight});
        insert.ExecSQL();
    }
}

QList<SettlementRow> Settlement::readRows(int ladingNo) const
{
    db::AQuery query(m_books);
    query.prepare(
        u"select T.ItemNo, I.ItemName, T.Quantity, T.Weight, T.JamWeight, T.Fi, T.SumFi from "_s +
        m_books.yearTable(db::tables::ForooshTMP) + u" T left join "_s + db::tables::Items +
        u" I on T.ItemNo = I.ItemNo where T.LadingNo = ? order by T.Fi desc, coalesce(T.Radif, 0), T.ItemNo"_s);
    query.addBind(ladingNo);
    QList<SettlementRow> rows;
    for (query.open(); !query.Eof(); query.Next()) {
        SettlementRow row;
        row.itemNo = int(query.AsInteger(u"ItemNo"_s));
        row.itemName = query.AsString(u"ItemName"_s);
        row.quantity = query.AsFloat(u"Quantity"_s);
        row.weight = query.AsFloat(u"Weight"_s);
        row.grossWeight = query.AsFloat(u"JamWeight"_s);
        row.waybillPrice = query.AsFloat(u"Fi"_s);
        row.waybillAmount = query.AsFloat(u"SumFi"_s);
        rows.append(row);
    }
    return rows;
}

QString Settlement::balanceLine(const QString& accNo) const
{
    // The balance is debit minus credit over every document line of the account. For example, Bed
    // 500,000 and Bes 200,000 give 300,000, shown as a debtor amount; a negative balance is shown
    // by its absolute value with the creditor wording.
    const qint64 balance = db::ScalarInt(m_books,
                                         u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                                             m_books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                                         {accNo});
    const QString head = u" مانده حساب تاتاريخ "_s + m_config.workingDate + u": "_s;
    // A zero balance shows a bare 0 with no debtor or creditor wording.
    if (balance == 0)
        return head + u"0 "_s;
    return head + groupedAmount(qAbs(balance)) + (balance > 0 ? u" بدهکار است"_s : u" بستانکار است"_s);
}

SettlementState Settlement::load(int ladingNo)
{
    SettlementState state;
    // The reads, the row rebuild and the temporary-table writes run under one transaction. The
    // early return below leaves without calling commit.
    db::Transaction transaction(m_books);
    readWaybill(ladingNo, state.waybill);
    if (!state.waybill.exists)
        return state;
    const SettlementWaybill& waybill = state.waybill;
    readInputs(ladingNo, state.inputs);
    if (!waybill.settled())
        rebuildRows(waybill);
    state.rows = readRows(ladingNo);
    // The costs must be set before computeFigures, which works the net out from them and from the
    // rows.
    readCosts(state);

    computeFigures(state);
    if (roundsNetUp(waybill)) {
        // The stored or typed supplement is replaced by the one worked out from the net. shareNet
        // then spreads the new net over the rows.
        state.inputs.supplement = roundingSupplement(state.figures.netBeforeSupplement);
        shareNet(state);
    }
    state.balanceLine = balanceLine(waybill.consignorAccount);

    // The rows are rewritten with Radif numbered in the order readRows returned them, so the
    // printed sheet follows the screen's order.
    writeTemporaryRows(state);
    transaction.commit();
    return state;
}

void Settlement::readCosts(SettlementState& state) const
{
    const SettlementWaybill& waybill = state.waybill;
    const int ladingNo = waybill.ladingNo;
    state.soldWeight = soldWeight(ladingNo);
    // A cost is automatic only when its config flag is on and the receipt holds 0 for it; any
    // non-zero amount on the receipt is used as it stands.
    state.autoFare = m_config.isAutoPay && waybill.storedFare == 0;
    state.autoUnloading = m_config.isAutoOut && waybill.storedUnloading == 0;

    // The automatic amounts are those booked with the settlement; an open waybill has none yet.
    db::AQuery booked(m_books);
    booked.prepare(u"select Sood, AutoPayVal, AutoOutVal from "_s +
                   m_books.yearTable(db::tables::work::Safi) + u" where LadingNo = ?"_s);
    booked.addBind(ladingNo);
    booked.open();
    // A Safi row exists only between book (close) and reopen, so an open waybill is never booked
    // here.
    const bool isBooked = !booked.Eof();
    const auto automatic = [&](const QString& perKilogram) {
        // The automatic amount is the sold weight times the coefficient booked with the close, for
        // example 12,000 kg × 3 = 36,000. It reads the current row of `booked`, so it may be
        // called only while that query is open, within this method.
        return isBooked ? state.soldWeight * booked.AsInteger(perKilogram) : 0;
    };

    SettlementFigures& figures = state.figures;
    figures.fare = state.autoFare ? automatic(u"AutoPayVal"_s) : waybill.storedFare;
    figures.unloading = state.autoUnloading ? automatic(u"AutoOutVal"_s) : waybill.storedUnloading;
    figures.porterage = waybill.porterage;
    figures.handMoney = waybill.handMoney;
    figures.miscellaneousCosts = waybill.miscellaneousCosts;
    figures.purchaseTotal = purchaseTotal(ladingNo);
    // A settled consignment shows the commission it was booked with, which a typed amount may
    // have set apart from what the one-decimal percentage gives.
    if (waybill.settled() && isBooked && !waybill.isPurchase())
        state.commissionOverride = roundHalfEven(booked.AsFloat(u"Sood"_s));
}

void Settlement::writeTemporaryRows(const SettlementState& state)
{
    // With no waybill there is nothing to write, and the temporary tables are left as they are.
    if (!state.waybill.exists)
        return;
    const int ladingNo = state.ladingNo();
    db::Transaction transaction(m_books);
    const QString figuresTable = m_books.yearTable(db::tables::BarNamehTMP);
    db::ExecSQL(m_books, u"delete from "_s + figuresTable + u" where LadingNo = ?"_s, {ladingNo});
    // BarNamehTMP holds a single figures row for each waybill, replaced on every write.
    db::ExecSQL(m_books,
                u"insert into "_s + figuresTable +
                    u" (LadingNo, SoodKhales, Jam, Safi) values (?, ?, ?, ?)"_s,
                {ladingNo, state.figures.commission, state.figures.deductionsTotal, state.net()});

    const QString rowsTable = m_books.yearTable(db::tables::ForooshTMP);
    db::ExecSQL(m_books, u"delete from "_s + rowsTable + u" where LadingNo = ?"_s, {ladingNo});
    db::AQuery insert(m_books);
    // The item subselect stores 0 as ItemNo when the row's item is not in Items. The bind order
    // below (SumFi, then Fi) follows the column list.
    insert.prepare(u"insert into "_s + rowsTable +
                   u" (LadingNo, Radif, ItemNo, Quantity, Weight, SumFi, Fi, JamWeight) values (?, ?, "
                   "coalesce((select ItemNo from "_s +
                   db::tables::Items + u" where ItemNo = ?), 0), ?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < state.rows.size(); ++i) {
        const SettlementRow& row = state.rows.at(i);
        insert.bindAll({ladingNo, i + 1, row.itemNo, row.quantity, row.weight, row.waybillAmount,
                        row.waybillPrice, row.grossWeight});
        insert.ExecSQL();
    }
    transaction.commit();
}

bool Settlement::overrideCommission(SettlementState& state, qint64 amount)
{
    SettlementWaybill& waybill = state.waybill;
    // A missing waybill, a purchase or a settled waybill is refused, with nothing written.
    if (!waybill.exists || waybill.isPurchase() || waybill.settled())
        return false;
    const qint64 commission = state.figures.commission;
    // Typing the same amount again changes nothing, and no write is made.
    if (commission == amount)
        return true;
    if (commission != 0) {
        waybill.commissionPercent = adjustedCommissionPercent(waybill.commissionPercent, amount, commission);
        // The typed amount becomes the override, so the commission shown is exactly what was typed
        // and not what the rounded percentage gives back.
        state.commissionOverride = amount;
    } else if (state.figures.exactSalesAtWaybillPrice != 0) {
        // Nothing to scale: the percentage the amount is of the sales.
        waybill.commissionPercent = foundation::roundHalfAwayFromZero(
            double(amount) / state.figures.exactSalesAtWaybillPrice * 100, 1);
        state.commissionOverride = amount;
    } else {
        // With no commission and no sales there is nothing to relate the amount to, so the
        // percentage is set to 0 and any override is cleared.
        waybill.commissionPercent = 0;
        state.commissionOverride.reset();
    }
    // The percentage is written at once and outside a transaction, so it stays even if the screen
    // is left without closing the waybill.
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) + u" set PH = ? where LadingNo = ?"_s,
                {waybill.commissionPercent, waybill.ladingNo});
    // The figures are recomputed so that the net and the rows' shares follow the new commission.
    computeFigures(state);
    return true;
}

void Settlement::leaveScreen(const SettlementState& state)
{
    if (!state.waybill.exists)
        return;
    // The percentage already follows the commission box (overrideCommission), so only the kept
    // values are written.
    db::Transaction transaction(m_books);
    // Only SafiConst is written; the settlement rows and the figures are not stored here.
    writeConstants(state);
    transaction.commit();
}

void Settlement::writeConstants(const SettlementState& state)
{
    const QString table = m_books.yearTable(db::tables::SafiConst);
    const SettlementInputs& inputs = state.inputs;
    // Any previous row is deleted first, leaving one SafiConst row per waybill. An empty partner
    // code is stored as NULL rather than as an empty string.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {state.ladingNo()});
    db::ExecSQL(m_books,
                u"insert into "_s + table +
                    u" (LadingNo, SafiRndVal, SharikNo, DarsadSharik, AutoPayVal, AutoOutVal) "
                    "values (?, ?, ?, ?, ?, ?)"_s,
                {state.ladingNo(), inputs.supplement,
                 inputs.commissionPartner.isEmpty() ? QVariant() : QVariant(inputs.commissionPartner),
                 inputs.partnerPercent, inputs.farePerKilogram, inputs.unloadingPerKilogram});
}

bool Settlement::isPrintable(int ladingNo) const
{
    // True only when the waybill row has CanPrint 1 and Status 1.
    return db::ScalarInt(m_books,
                         u"select Status from "_s + m_books.yearTable(db::tables::BarNameh) +
                             u" where CanPrint = 1 and LadingNo = ?"_s,
                         {ladingNo}) == 1;
}

void Settlement::countPrint(int ladingNo)
{
    // coalesce makes the first print of a waybill with a null count store 1.
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set PrintCount = coalesce(PrintCount, 0) + 1 where LadingNo = ?"_s,
                {ladingNo});
}

} // namespace trading
