#pragma once

// The waybills the out-of-town, direct-sale and invoice tests sell from: receipt 1 of 500002
// (1 سیب 50 pieces 1000 kg, 2 پرتقال 40 pieces 450 kg, 3 موز 10 pieces 50 kg) and receipt 2 of
// 500003 (1 سیب 30 pieces 600 kg, 4 انار 20 pieces 300 kg), both of the day `Today`.
#include "trading/trading_fixture.h"

#include <QTest>

namespace tradingtest {

inline bool storeWaybill(const db::Books& b, qint64 ladingNo, const QString& consignor, const QString& name,
                         const QList<trading::ReceiptGoodsRow>& goods, const QString& date = Today)
{
    trading::GoodsReceipt receipt(b, marketState());
    trading::ReceiptHeader h;
    h.ladingNo = ladingNo;
    h.consignorAccount = consignor;
    h.consignorName = name;
    h.tarikh = date;
    h.fareDate = date;
    h.miscellaneousDate = date;
    h.method = trading::SettlementMethods().at(0);
    const trading::ReceiptStoreResult r = receipt.store(h, goods);
    if (!r.ok)
        qWarning("%s", qPrintable(r.message.text));
    return r.ok;
}

inline bool storeTwoWaybills(const db::Books& b)
{
    addParties(b);
    return storeWaybill(b, 1, u"500002"_s, u"حسن کشاورز"_s,
                        {goodsRow(1, 50, 1000), goodsRow(2, 40, 450), goodsRow(3, 10, 50)}) &&
           storeWaybill(b, 2, u"500003"_s, u"باغ مهر"_s, {goodsRow(1, 30, 600), goodsRow(4, 20, 300)});
}

inline void settleDirectly(const db::Books& b, qint64 ladingNo)
{
    db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 1 where LadingNo = ?"_s,
                {ladingNo});
}

inline qint64 rowCount(const db::Books& b, const QString& table, const QString& where = u"1 = 1"_s,
                       const db::Params& params = {})
{
    return db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(table) + u" where "_s + where, params);
}

// The journal lines of a type, in the order written, without the date.
inline QStringList typeLines(const db::Books& b, const QString& type)
{
    db::AQuery q = db::OpenQuery(b,
                                 u"select AccNo, Bed, Bes, coalesce(LadingNo, 0) L, Sharh from "_s +
                                     b.yearTable(db::tables::Sanads) + u" where Type = ? order by SID"_s,
                                 {type});
    QStringList out;
    for (; !q.Eof(); q.Next())
        out.append(q.AsString(u"AccNo"_s) + u" | "_s + QString::number(q.AsInteger(u"Bed"_s)) + u" | "_s +
                   QString::number(q.AsInteger(u"Bes"_s)) + u" | "_s + QString::number(q.AsInteger(u"L"_s)) +
                   u" | "_s + q.AsString(u"Sharh"_s));
    return out;
}

// Σ(Bed − Bes) of an account over the whole year.
inline qint64 balanceOf(const db::Books& b, const QString& accNo)
{
    return db::ScalarInt(b,
                         u"select coalesce(sum(Bed - Bes), 0) from "_s + b.yearTable(db::tables::Sanads) +
                             u" where AccNo = ?"_s,
                         {accNo});
}

} // namespace tradingtest
