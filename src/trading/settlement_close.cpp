// Closing and reopening a waybill's settlement.
#include "accounting/journal.h"
#include "accounting/line_types.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "trading/settlement.h"
#include "trading/settlement_figures.h"
#include "trading/settlement_lines.h"
#include "trading/settlement_rows.h"

#include <cmath>

namespace trading {

using namespace Qt::StringLiterals;

bool Settlement::goodsRemain(int ladingNo) const
{
    db::AQuery q(m_books);
    q.prepare(u"select coalesce(sum(AK.Quantity), 0) - coalesce(sum(AF.Quantity), 0) Qty from "_s +
              m_books.yearTable(db::tables::Kherid) +
              u" AK left join (select ItemNo, sum(Quantity) Quantity from "_s +
              m_books.yearTable(db::tables::Foroosh) +
              u" where LadingNo = ? group by ItemNo) AF on AK.ItemNo = AF.ItemNo "
              "where AK.LadingNo = ? group by AK.ItemNo"_s);
    q.bindAll({ladingNo, ladingNo});
    for (q.open(); !q.Eof(); q.Next()) {
        // More sold than received counts too; sums of one-decimal quantities are compared with a
        // tolerance so that 0.1 + 0.2 − 0.3 is nothing left.
        if (std::abs(q.AsFloat(u"Qty"_s)) > 1e-6)
            return true;
    }
    return false;
}

void Settlement::markSettled(int ladingNo)
{
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set Status = 1 where LadingNo = ?"_s,
                {ladingNo});
}

void Settlement::writeDetails(const SettlementState& state)
{
    const QString table = m_books.yearTable(db::tables::SafiDetails);
    const int n = state.ladingNo();
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {n});
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + table +
                   u" (LadingNo, Radif, ItemNo, Quantity, Weight, Fi, SumFi, Safi, JamWeight) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < state.rows.size(); ++i) {
        const SettlementRow& r = state.rows.at(i);
        insert.bindAll({n, i + 1, r.itemNo, r.quantity, r.weight, r.waybillPrice, r.waybillAmount, r.netShare,
                        r.grossWeight});
        insert.ExecSQL();
    }
}

void Settlement::writeSafi(const SettlementState& state, qint64 jam, double salesTotal)
{
    const QString table = m_books.yearTable(db::tables::work::Safi);
    const SettlementFigures& f = state.figures;
    const SettlementInputs& in = state.inputs;
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {state.ladingNo()});
    db::ExecSQL(m_books,
                u"insert into "_s + table +
                    u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal, SharikNo, "
                    "DarsadSharik, AutoPayVal, AutoOutVal) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {state.ladingNo(), f.purchaseTotal, salesTotal, f.commission, f.partnerShare, jam,
                 f.netBeforeSupplement, in.supplement,
                 in.commissionPartner.isEmpty() ? QVariant() : QVariant(in.commissionPartner),
                 in.partnerPercent, in.farePerKilogram, in.unloadingPerKilogram});
}

void Settlement::writeLines(const SettlementWaybill& w, const QList<SettlementLine>& lines)
{
    if (lines.isEmpty())
        return;
    const int sanadNo = accounting::Journal(m_books).ensureDocument(w.date);
    db::AQuery insert(m_books);
    insert.prepare(
        u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"_s);
    for (const SettlementLine& line : lines) {
        insert.bindAll({sanadNo, line.accNo, line.sharh, line.bed, line.bes, w.ladingNo,
                        accounting::LineType::BB.toString(), w.receiptNumber, w.carNo, line.quantity,
                        line.weight});
        insert.ExecSQL();
    }
}

CloseOutcome Settlement::close(SettlementState& state, const Confirm& confirm)
{
    m_lastMessage.clear();
    if (!state.waybill.exists)
        return CloseOutcome::Cancelled;
    const int n = state.ladingNo();

    if (state.waybill.settled()) {
        db::Transaction t(m_books);
        writeDetails(state);
        t.commit();
        return CloseOutcome::DetailsRewritten;
    }

    const qint64 salesCount = db::ScalarInt(
        m_books,
        u"select count(*) from "_s + m_books.yearTable(db::tables::Foroosh) + u" where LadingNo = ?"_s, {n});
    if (salesCount == 0) {
        if (!confirm(noSalesQuestion()))
            return CloseOutcome::Cancelled;
        markSettled(n);
        state = load(n);
        return CloseOutcome::ClosedWithoutLines;
    }

    // The figures of the close: the automatic fare and unloading are the sold weight times the
    // coefficients now, and every figure that depends on them follows.
    SettlementState closing = state;
    closing.soldWeight = soldWeight(n);
    if (closing.autoFare)
        closing.figures.fare = closing.soldWeight * closing.inputs.farePerKilogram;
    if (closing.autoUnloading)
        closing.figures.unloading = closing.soldWeight * closing.inputs.unloadingPerKilogram;

    if (!closing.waybill.isPurchase() && std::abs(closing.waybill.commissionPercent - 10) > 1e-9 &&
        !confirm(commissionQuestion()))
        return CloseOutcome::Cancelled;

    const bool remain = goodsRemain(n);
    if (remain && closing.rows.isEmpty()) {
        if (!confirm(remainingGoodsQuestion()))
            return CloseOutcome::Cancelled;
        markSettled(n);
        state = load(n);
        return CloseOutcome::ClosedWithoutLines;
    }
    computeFigures(closing);
    if (remain && !confirm(remainingGoodsQuestion()))
        return CloseOutcome::Cancelled;

    const QString partner = closing.inputs.commissionPartner.trimmed();
    if (!partner.isEmpty() &&
        db::ScalarInt(m_books,
                      u"select count(*) from "_s + m_books.yearTable(db::tables::Accounts) +
                          u" where Accno = ?"_s,
                      {partner}) == 0) {
        m_lastMessage = unknownPartnerMessage();
        return CloseOutcome::Refused;
    }

    const QList<SettlementSale> sales = readSettlementSales(m_books, n);
    // The "جمـع :" box of the close: the commission or profit with every cost, for either kind.
    const SettlementFigures& f = closing.figures;
    const qint64 jam = f.commission + f.fare + f.unloading + f.porterage + f.handMoney + f.miscellaneousCosts;

    db::Transaction t(m_books);
    markSettled(n);
    // Lines left from an earlier close (another workstation, older data) would count twice.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where LadingNo = ? and Type = ?"_s,
                {n, accounting::LineType::BB.toString()});
    writeLines(closing.waybill, settlementLines(closing, waybillPriceDifference(sales)));
    writeSafi(closing, jam, waybillSalesTotal(sales));
    writeConstants(closing);
    writeLines(closing.waybill, automaticFareLines(closing));
    writeDetails(closing);
    t.commit();

    state = load(n);
    return CloseOutcome::Booked;
}

void Settlement::reopen(SettlementState& state)
{
    if (!state.waybill.exists)
        return;
    const int n = state.ladingNo();
    db::Transaction t(m_books);
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set Status = 0 where LadingNo = ?"_s,
                {n});
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::work::Safi) + u" where LadingNo = ?"_s,
                {n});
    // Every line of the settlement goes, also those under an older date's document when the
    // waybill's date was changed after closing.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where LadingNo = ? and Type = ?"_s,
                {n, accounting::LineType::BB.toString()});
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::ForooshTMP) + u" where LadingNo = ?"_s,
                {n});
    t.commit();
    state = load(n);
}

} // namespace trading
