#pragma once

// A year 1403 worth carrying into 1404: a customer owing 2,000,000 (5,000,000 debit, 3,000,000
// credit), a consignor owed by the agent, cash in the box, an issued cheque still unpassed and one
// passed, and three received cheques from a second customer: one in hand, one waiting in the
// bank, one already given to the consignor.

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "money/cheque_fixture.h"
#include "money/issued_cheques.h"
#include "money/journal_fixture.h"
#include "money/received_cheques.h"

#include <QMap>

namespace yearfixture {

using namespace Qt::StringLiterals;
using chequefixture::Bank;
using chequefixture::Consignor;
using chequefixture::Customer;
using chequefixture::OtherConsignor;

inline const QString Drawer = u"300011"_s;
inline const QString SayyadId = u"1234567890123456"_s;
inline const QString DrawerCode = u"0499370899"_s;

inline money::ReceivedCheque receivedCheque(const QString& checkNo, qint64 amount,
                                            money::ReceivedStatus status, const QString& receiver = {},
                                            const QString& kharjDate = {})
{
    money::ReceivedCheque c;
    c.checkNo = checkNo;
    c.accCust1 = Drawer;
    c.bankName = u"ملت"_s;
    c.account = u"2233"_s;
    c.amount = amount;
    c.checkDate = u"1404/02/20"_s;
    c.daryaftDate = u"1403/11/10"_s;
    c.sharh = u"بابت خريد"_s;
    c.status = status;
    c.accCust2 = receiver;
    c.kharjDate = kharjDate;
    c.melliCode = DrawerCode;
    c.sayyadId = SayyadId;
    return c;
}

inline money::IssuedCheque issuedCheque(const QString& checkNo, qint64 amount, bool passed)
{
    money::IssuedCheque c;
    c.checkNo = checkNo;
    c.sodoorDate = u"1403/12/01"_s;
    c.accBank = Bank;
    c.accCust = passed ? OtherConsignor : Consignor;
    c.amount = amount;
    c.checkDate = u"1404/01/25"_s;
    c.sharh = u"تسويه بار"_s;
    c.passed = passed;
    c.realPassDate = passed ? u"1403/12/10"_s : QString();
    c.sayyadId = SayyadId;
    return c;
}

// Fills `books` (year 1403). Throws when a cheque is refused.
inline void fillYear(const db::Books& books)
{
    using journalfixture::addLine;
    chequefixture::addParties(books);
    journalfixture::addAccount(books, Drawer, u"دهنده چک"_s);
    addLine(books, {u"1403/02/01"_s, Customer, 5'000'000, 0, u"F"_s});
    addLine(books, {u"1403/02/01"_s, Consignor, 0, 5'000'000, u"F"_s});
    addLine(books, {u"1403/03/01"_s, u"100001"_s, 3'000'000, 0, u"D"_s});
    addLine(books, {u"1403/03/01"_s, Customer, 0, 3'000'000, u"D"_s});
    addLine(books, {u"1403/04/01"_s, Drawer, 9'000'000, 0, u"F"_s});
    addLine(books, {u"1403/04/01"_s, OtherConsignor, 0, 9'000'000, u"F"_s});

    money::IssuedCheques issued(books);
    for (const money::IssuedCheque& c :
         {issuedCheque(u"7001"_s, 1'500'000, false), issuedCheque(u"7002"_s, 4'000'000, true)})
        if (!issued.save(c).saved())
            throw std::runtime_error("issued cheque refused");
    money::ReceivedCheques received(books);
    for (const money::ReceivedCheque& c :
         {receivedCheque(u"8001"_s, 1'000'000, money::ReceivedStatus::InHand),
          receivedCheque(u"8002"_s, 2'500'000, money::ReceivedStatus::Spent, Consignor, u"1403/12/05"_s),
          receivedCheque(u"8003"_s, 700'000, money::ReceivedStatus::InBank, Bank, u"1403/12/06"_s)})
        if (!received.save(c).saved())
            throw std::runtime_error("received cheque refused");
}

// Σ(Bed − Bes) of every account that has lines.
inline QMap<QString, qint64> balances(const db::Books& books)
{
    QMap<QString, qint64> map;
    db::AQuery q = db::OpenQuery(books, u"select AccNo, sum(coalesce(Bed, 0) - coalesce(Bes, 0)) B from "_s +
                                            books.yearTable(db::tables::Sanads) + u" group by AccNo"_s);
    for (; !q.Eof(); q.Next())
        if (q.AsCurrency(u"B"_s) != 0)
            map.insert(q.AsString(u"AccNo"_s), q.AsCurrency(u"B"_s));
    return map;
}

} // namespace yearfixture
