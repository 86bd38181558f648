/*
 * Answers, from the year tables of the books, what a sale needs to know about the waybill its
 * goods come from: whether it is open, whether it holds the item, how much of the item is left,
 * and its date, consignor and receipt number. Each answer is a single query. refusal chains
 * holdsItem, isOpen and date to give the first reason a row may not use the waybill. Open means a
 * Status that is null or anything but 1, and settled means a Status of exactly 1, so a null Status
 * counts as open.
 */
#include "trading/waybill_choice.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"

namespace trading {

using namespace Qt::StringLiterals;

WaybillChoice::WaybillChoice(db::Books books) : m_books(std::move(books)) {}

int WaybillChoice::openWaybillsHolding(qint64 itemNo) const
{
    // The IN subquery tests each waybill row once, so a waybill with several purchase rows of the
    // item still adds only 1 to the count.
    return int(db::ScalarInt(m_books,
                             u"select count(LadingNo) from "_s + table(db::tables::BarNameh) +
                                 u" where coalesce(Status, 0) <> 1 and LadingNo in (select LadingNo from "_s +
                                 table(db::tables::Kherid) + u" where ItemNo = ?)"_s,
                             {itemNo}));
}

SqlQuery WaybillChoice::openWaybillsStatement(qint64 itemNo) const
{
    // The sales subquery sums only this item's sales per waybill, and coalesce turns a waybill
    // with no sale into 0 sold. For example, a Quantity of 50 with sales of 20 and 12 gives IQ 18.
    // The Accounts join is a left join, so a waybill whose consignor is missing still shows, with
    // a null name.
    const QString sql =
        u"select AB.LadingNo, AB.ResidNo, AB.CarNo, AB.Tarikh, AA.Accno, AA.AccOnvan, AI.ItemName Kala, "_s
        u"AK.Quantity - coalesce(S.Q, 0) IQ, round(AK.Weight - coalesce(S.W, 0), 1) IW, AK.Fi from "_s +
        table(db::tables::BarNameh) + u" AB left join "_s + table(db::tables::Accounts) +
        u" AA on AB.SahebNo = AA.Accno inner join "_s + table(db::tables::Kherid) +
        u" AK on AB.LadingNo = AK.LadingNo left join "_s + db::tables::Items +
        u" AI on AK.ItemNo = AI.ItemNo left join (select LadingNo, sum(Quantity) Q, sum(Weight) W from "_s +
        table(db::tables::Foroosh) +
        u" where ItemNo = ? group by LadingNo) S on AB.LadingNo = S.LadingNo "_s
        u"where coalesce(AB.Status, 0) <> 1 and AK.ItemNo = ? order by AB.LadingNo"_s;
    // The item is bound twice, in the order of the placeholders in the text: first the sales
    // subquery, then the outer where.
    return {sql, {itemNo, itemNo}};
}

bool WaybillChoice::holdsItem(qint64 ladingNo, qint64 itemNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::Kherid) +
                             u" where LadingNo = ? and ItemNo = ?"_s,
                         {ladingNo, itemNo}) > 0;
}

bool WaybillChoice::isOpen(qint64 ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::BarNameh) +
                             u" where LadingNo = ? and coalesce(Status, 0) <> 1"_s,
                         {ladingNo}) > 0;
}

bool WaybillChoice::isSettled(qint64 ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + table(db::tables::BarNameh) +
                             u" where LadingNo = ? and Status = 1"_s,
                         {ladingNo}) > 0;
}

QString WaybillChoice::date(qint64 ladingNo) const
{
    return db::ScalarText(m_books,
                          u"select Tarikh from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                          {ladingNo});
}

QString WaybillChoice::consignorName(qint64 ladingNo) const
{
    return db::ScalarText(m_books,
                          u"select A.AccOnvan from "_s + table(db::tables::BarNameh) + u" B inner join "_s +
                              table(db::tables::Accounts) +
                              u" A on B.SahebNo = A.Accno where B.LadingNo = ?"_s,
                          {ladingNo});
}

qint64 WaybillChoice::receiptNumber(qint64 ladingNo) const
{
    return db::ScalarInt(m_books,
                         u"select ResidNo from "_s + table(db::tables::BarNameh) + u" where LadingNo = ?"_s,
                         {ladingNo});
}

// column is joined into the statement text rather than bound; the two callers pass only Weight or
// Quantity. Each side is coalesced to 0, so two purchase rows of 25 and 15 with 30 sold give 10,
// and an item with sales but no purchase row gives a negative result.
double WaybillChoice::remaining(qint64 ladingNo, qint64 itemNo, const QString& column) const
{
    return db::ScalarFloat(
        m_books,
        u"select coalesce((select sum("_s + column + u") from "_s + table(db::tables::Kherid) +
            u" where LadingNo = ? and ItemNo = ?), 0) - "_s
            u"coalesce((select sum("_s +
            column + u") from "_s + table(db::tables::Foroosh) + u" where LadingNo = ? and ItemNo = ?), 0)"_s,
        {ladingNo, itemNo, ladingNo, itemNo});
}

double WaybillChoice::remainingWeight(qint64 ladingNo, qint64 itemNo) const
{
    return remaining(ladingNo, itemNo, u"Weight"_s);
}

double WaybillChoice::remainingQuantity(qint64 ladingNo, qint64 itemNo) const
{
    return remaining(ladingNo, itemNo, u"Quantity"_s);
}

master::UserMessage WaybillChoice::refusal(qint64 ladingNo, qint64 itemNo, const QString& saleDate) const
{
    // The checks run in this order so that a missing waybill or a non-positive number stops at the
    // item notice and never reaches the open or date checks.
    if (ladingNo <= 0 || !holdsItem(ladingNo, itemNo))
        return master::UserMessage::notice(itemNotOnWaybill());
    if (!isOpen(ladingNo))
        return master::UserMessage::box(settledWaybill(ladingNo), 2);
    // Dates are compared as text, which orders them correctly only when both have the same
    // zero-padded form, such as 1403/07/03.
    if (saleDate < date(ladingNo))
        return master::UserMessage::notice(saleBeforeReceipt());
    // An empty message tells the caller the row may take its goods from this waybill.
    return {};
}

QString WaybillChoice::noOpenWaybill()
{
    return u"هيچ بار بازي شامل اين کالا موجود نمي باشد"_s;
}

QString WaybillChoice::saleBeforeReceipt()
{
    return u"تاريخ فروش قبل از تاريخ خريد است"_s;
}

QString WaybillChoice::itemNotOnWaybill()
{
    return u"کالاي انتخاب شده در بارنامه مذکور وجود ندارد"_s;
}

QString WaybillChoice::settledWaybill(qint64 ladingNo)
{
    return u"رسيد بار شماره "_s + QString::number(ladingNo) + u" بسته شده است"_s;
}

QString WaybillChoice::settledWaybillEdit()
{
    return u"اين بارنامه بسته شده است آن را تغيير ندهيد!؟؟"_s;
}

} // namespace trading
