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

// For each item received on the waybill, it takes the quantity received minus the quantity sold of
// that item on the same waybill. The sales are summed per item first and then left-joined, so an
// item with no sales shows its whole received quantity.
bool Settlement::goodsRemain(int ladingNo) const
{
    db::AQuery remaining(m_books);
    remaining.prepare(u"select coalesce(sum(AK.Quantity), 0) - coalesce(sum(AF.Quantity), 0) Qty from "_s +
                      m_books.yearTable(db::tables::Kherid) +
                      u" AK left join (select ItemNo, sum(Quantity) Quantity from "_s +
                      m_books.yearTable(db::tables::Foroosh) +
                      u" where LadingNo = ? group by ItemNo) AF on AK.ItemNo = AF.ItemNo "
                      "where AK.LadingNo = ? group by AK.ItemNo"_s);
    remaining.bindAll({ladingNo, ladingNo});
    // The first item with a non-zero difference ends the scan.
    for (remaining.open(); !remaining.Eof(); remaining.Next()) {
        // More sold than received counts too; sums of one-decimal quantities are compared with a
        // tolerance so that 0.1 + 0.2 − 0.3 is nothing left.
        if (std::abs(remaining.AsFloat(u"Qty"_s)) > 1e-6)
            return true;
    }
    return false;
}

void Settlement::markSettled(int ladingNo)
{
    // Status 1 is what `settled()` reads once the waybill is loaded again.
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set Status = 1 where LadingNo = ?"_s,
                {ladingNo});
}

void Settlement::writeDetails(const SettlementState& state)
{
    const QString table = m_books.yearTable(db::tables::SafiDetails);
    const int ladingNo = state.ladingNo();
    // The detail rows are replaced, numbered from 1 in the state's row order, and each row's net
    // share goes into the Safi column.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {ladingNo});
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + table +
                   u" (LadingNo, Radif, ItemNo, Quantity, Weight, Fi, SumFi, Safi, JamWeight) "
                   "values (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (int i = 0; i < state.rows.size(); ++i) {
        const SettlementRow& row = state.rows.at(i);
        insert.bindAll({ladingNo, i + 1, row.itemNo, row.quantity, row.weight, row.waybillPrice,
                        row.waybillAmount, row.netShare, row.grossWeight});
        insert.ExecSQL();
    }
}

void Settlement::writeSafi(const SettlementState& state, qint64 deductionsTotal, double exactSalesTotal)
{
    const QString table = m_books.yearTable(db::tables::work::Safi);
    const SettlementFigures& figures = state.figures;
    const SettlementInputs& inputs = state.inputs;
    // Jam takes the deductions total and Safi the net before the supplement; the supplement is
    // stored on its own in SafiRndVal.
    db::ExecSQL(m_books, u"delete from "_s + table + u" where LadingNo = ?"_s, {state.ladingNo()});
    // Foroosh and SherikSood are float columns and keep the sales total and the partner's share
    // as computed.
    db::ExecSQL(m_books,
                u"insert into "_s + table +
                    u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal, SharikNo, "
                    "DarsadSharik, AutoPayVal, AutoOutVal) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {state.ladingNo(), figures.purchaseTotal, exactSalesTotal, figures.commission,
                 figures.partnerShare, deductionsTotal, figures.netBeforeSupplement, inputs.supplement,
                 inputs.commissionPartner.isEmpty() ? QVariant() : QVariant(inputs.commissionPartner),
                 inputs.partnerPercent, inputs.farePerKilogram, inputs.unloadingPerKilogram});
}

void Settlement::writeLines(const SettlementWaybill& waybill, const QList<SettlementLine>& lines)
{
    // With no lines, no document is looked up or created for the date.
    if (lines.isEmpty())
        return;
    // All the lines go under the one document of the waybill's date. Each line carries the waybill
    // number, type BB, the receipt number and the car number (in Ind), with Status 0.
    const int sanadNo = accounting::Journal(m_books).ensureDocument(waybill.date);
    db::AQuery insert(m_books);
    insert.prepare(
        u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind, Quantity, Weight) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"_s);
    for (const SettlementLine& line : lines) {
        insert.bindAll({sanadNo, line.accNo, line.sharh, line.bed, line.bes, waybill.ladingNo,
                        accounting::LineType::BB.toString(), waybill.receiptNumber, waybill.carNo,
                        line.quantity, line.weight});
        insert.ExecSQL();
    }
}

bool Settlement::hasSales(int ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + m_books.yearTable(db::tables::Foroosh) +
                             u" where LadingNo = ?"_s,
                         {ladingNo}) != 0;
}

bool Settlement::accountExists(const QString& accNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + m_books.yearTable(db::tables::Accounts) +
                             u" where Accno = ?"_s,
                         {accNo}) != 0;
}

CloseOutcome Settlement::closeWithoutLines(SettlementState& state, const Confirm& confirm,
                                           const QString& question)
{
    // Cancel leaves the waybill open and changes nothing.
    if (!confirm(question))
        return CloseOutcome::Cancelled;
    // The status is set outside a transaction here; load then reads the waybill as settled, so its
    // rows are no longer rebuilt.
    markSettled(state.ladingNo());
    state = load(state.ladingNo());
    return CloseOutcome::ClosedWithoutLines;
}

SettlementState Settlement::closingState(const SettlementState& state) const
{
    // The automatic fare and unloading are the sold weight times the coefficients now, and every
    // figure that depends on them follows: the net, a supplement that rounded the net shown (one
    // the user typed stays as typed), the rows' shares.
    SettlementState closing = state;
    closing.soldWeight = soldWeight(state.ladingNo());
    if (closing.autoFare)
        closing.figures.fare = closing.soldWeight * closing.inputs.farePerKilogram;
    if (closing.autoUnloading)
        closing.figures.unloading = closing.soldWeight * closing.inputs.unloadingPerKilogram;
    // This has to be checked against the figures before the recompute, because computeFigures
    // changes netBeforeSupplement. A supplement that differs from the computed one counts as typed
    // and is kept.
    const bool roundedSupplement =
        roundsNetUp(state.waybill) &&
        state.inputs.supplement == roundingSupplement(state.figures.netBeforeSupplement);
    computeFigures(closing);
    if (roundedSupplement) {
        closing.inputs.supplement = roundingSupplement(closing.figures.netBeforeSupplement);
        shareNet(closing);
    }
    return closing;
}

void Settlement::book(const SettlementState& closing)
{
    const int ladingNo = closing.ladingNo();
    // The sales are read once and give both the price difference for the lines and the exact sales
    // total for the Safi row.
    const QList<SettlementSale> sales = readSettlementSales(m_books, ladingNo);
    // The "جمـع :" box of the close: the commission or profit with every cost, for either kind.
    const SettlementFigures& figures = closing.figures;
    // For example, a commission of 100,000, a fare of 40,000 and a porterage of 5,000 with no
    // other costs give 145,000.
    const qint64 deductionsTotal = figures.commission + figures.fare + figures.unloading + figures.porterage +
                                   figures.handMoney + figures.miscellaneousCosts;

    db::Transaction transaction(m_books);
    // Everything through writeDetails is committed together, so a failed step leaves the waybill
    // open with none of its lines written.
    markSettled(ladingNo);
    // Lines left from an earlier close (another workstation, older data) would count twice.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where LadingNo = ? and Type = ?"_s,
                {ladingNo, accounting::LineType::BB.toString()});
    writeLines(closing.waybill, settlementLines(closing, waybillPriceDifference(sales)));
    writeSafi(closing, deductionsTotal, waybillSalesTotal(sales));
    writeConstants(closing);
    // The automatic-fare lines are written after the settlement lines and under the same date's
    // document.
    writeLines(closing.waybill, automaticFareLines(closing));
    writeDetails(closing);
    transaction.commit();
}

CloseOutcome Settlement::close(SettlementState& state, const Confirm& confirm)
{
    m_lastMessage.clear();
    if (!state.waybill.exists)
        return CloseOutcome::Cancelled;
    const int ladingNo = state.ladingNo();

    // A settled waybill is never booked again; only its detail rows are rewritten from the current
    // state.
    if (state.waybill.settled()) {
        db::Transaction transaction(m_books);
        writeDetails(state);
        transaction.commit();
        return CloseOutcome::DetailsRewritten;
    }
    if (!hasSales(ladingNo))
        return closeWithoutLines(state, confirm, noSalesQuestion());
    // Without a method the sales make no rows: closed, the consignor would be charged the costs
    // and never credited the sales.
    if (SettlementMethod::recognised(state.waybill.method).isEmpty()) {
        m_lastMessage = unknownMethodMessage();
        return CloseOutcome::Refused;
    }

    // The closing figures are worked out before the questions. The commission question compares
    // the percentage with 10 using a tolerance, so a stored 10.0 asks nothing.
    SettlementState closing = closingState(state);
    if (!closing.waybill.isPurchase() && std::abs(closing.waybill.commissionPercent - 10) > 1e-9 &&
        !confirm(commissionQuestion()))
        return CloseOutcome::Cancelled;
    const bool goodsLeft = goodsRemain(ladingNo);
    // With goods left and no rows there is nothing to book, so OK only settles the waybill.
    if (goodsLeft && closing.rows.isEmpty())
        return closeWithoutLines(state, confirm, remainingGoodsQuestion());
    if (goodsLeft && !confirm(remainingGoodsQuestion()))
        return CloseOutcome::Cancelled;

    const QString partner = closing.inputs.commissionPartner.trimmed();
    // The partner is checked last, so the user may answer every question and still be refused for
    // an unknown account.
    if (!partner.isEmpty() && !accountExists(partner)) {
        m_lastMessage = unknownPartnerMessage();
        return CloseOutcome::Refused;
    }

    book(closing);
    // The screen's state is replaced only after a successful booking, by loading the waybill
    // again.
    state = load(ladingNo);
    return CloseOutcome::Booked;
}

void Settlement::reopen(SettlementState& state)
{
    if (!state.waybill.exists)
        return;
    const int ladingNo = state.ladingNo();
    db::Transaction transaction(m_books);
    // Back at Status 0, the next load regroups the rows from the sales.
    db::ExecSQL(m_books,
                u"update "_s + m_books.yearTable(db::tables::BarNameh) +
                    u" set Status = 0 where LadingNo = ?"_s,
                {ladingNo});
    // With the Safi row gone, readCosts finds nothing booked, so automatic fare and unloading show
    // 0 again. The SafiConst values are not touched and come back on the next load.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::work::Safi) + u" where LadingNo = ?"_s,
                {ladingNo});
    // Every line of the settlement goes, also those under an older date's document when the
    // waybill's date was changed after closing.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where LadingNo = ? and Type = ?"_s,
                {ladingNo, accounting::LineType::BB.toString()});
    // The temporary rows are cleared; the load below rebuilds them for the open waybill.
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::ForooshTMP) + u" where LadingNo = ?"_s,
                {ladingNo});
    transaction.commit();
    state = load(ladingNo);
}

} // namespace trading
