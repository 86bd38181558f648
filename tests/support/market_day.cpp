/*
 * Writes the header's market day into a company by driving the services the screens use: receipts,
 * sales, a settlement, the daily cash book and both cheque books. buildMarketDay adds the parties
 * and a bank account first, then runs goods, cash and cheques in that order. The sales load what
 * the receipts stored, the settlement loads what the sales stored, and a spent cheque starts from
 * the received one read back. Each service result goes through require, so the first refusal
 * throws with the step's name and the service's message, and nothing after it runs.
 */
#include "support/market_day.h"

#include "trading/trading_fixture.h"

#include "money/daily_cash.h"
#include "money/issued_cheques.h"
#include "money/received_cheques.h"
#include "trading/settlement.h"

#include <stdexcept>

namespace testsupport {

using namespace Qt::StringLiterals;
using namespace marketday;

namespace {

// Turns a refused step into an exception; the message is empty for steps whose service gives none,
// such as the settlement and the cheque read-back.
void require(bool ok, const QString& step, const QString& message = {})
{
    if (!ok)
        throw std::runtime_error(QString(u"market day: "_s + step + u": "_s + message).toStdString());
}

// The test market's trading state moved to the given date, so each service works on the day being
// written.
trading::TradingState stateOn(const QString& date)
{
    trading::TradingState s = tradingtest::marketState();
    s.workingDate = date;
    return s;
}

// Stores one waybill through GoodsReceipt as the receipt screen would: its number is the one the
// service proposes, and the header starts from the cleared form the service gives for that number.
void receive(const db::Books& books, const QString& date, const QString& consignor, const QString& name,
             const QList<trading::ReceiptGoodsRow>& goods, qint64 fare, qint64 unloading, qint64 porterage)
{
    trading::GoodsReceipt receipt(books, stateOn(date));
    const qint64 number = receipt.proposedNumber();
    trading::ReceiptHeader h = receipt.clearedHeader(number);
    h.consignorAccount = consignor;
    h.consignorName = name;
    // The consignor's default commission, or 10 when the service returns none.
    h.commissionPercent = receipt.commissionDefault(number, consignor, false).value_or(10);
    h.tarikh = date;
    // The receipt's own number is kept apart from the waybill number; for example, waybill 1 gets
    // receipt number 7.
    h.receiptNumber = QString::number(number + 6);
    h.carNo = u"12ب345"_s;
    h.fare = fare;
    h.unloading = unloading;
    h.porterage = porterage;
    const trading::ReceiptStoreResult r = receipt.store(h, goods);
    require(r.ok, u"receipt of "_s + consignor, r.message.text);
}

// Appends rows to what the waybill already holds and stores the whole list, so the second day's
// sales of waybill 1 keep the first day's rows; the store is closed as with Esc.
void sell(const db::Books& books, const QString& date, qint64 waybill, const QList<trading::SaleRow>& added)
{
    trading::Sales sales(books, stateOn(date));
    QList<trading::SaleRow> rows = sales.load(waybill);
    rows << added;
    const trading::SalesStoreResult r = sales.store(waybill, rows, trading::SalesCloseKey::Esc);
    require(r.ok, u"sales of waybill "_s + QString::number(waybill), r.message.text);
}

// Waybill 1 is received and sold over Day1 and Day2, then settled, and waybill 2 is received and
// sold in part on Day2.
void goods(const db::Books& books)
{
    using tradingtest::goodsRow;
    using tradingtest::saleRow;
    receive(books, Day1, u"500003"_s, u"باغ مهر"_s, {goodsRow(1, 60, 1205), goodsRow(2, 30, 600)}, 600'000,
            120'000, 60'000);
    sell(books, Day1, 1,
         {saleRow(Day1, u"300002"_s, 1, 30, 600, 25000, 5'000'000, 60'000),
          saleRow(Day1, u"0"_s, 1, 10, 205, 26000, 0, 20'000)});
    sell(books, Day2, 1,
         {saleRow(Day2, u"300003"_s, 2, 30, 600, 18000, 0, 60'000),
          saleRow(Day2, u"300002"_s, 1, 20, 400, 24000, 1'000'000, 40'000)});
    // The settlement reads its configuration as of Day2, the day the rest of waybill 1 was sold.
    trading::Settlement settlement(books, trading::SettlementConfig::read(books, Day2));
    trading::SettlementState state = settlement.load(1);
    // The question callback answers true to every question the close asks, so the close is never
    // held back by a prompt.
    const trading::CloseOutcome closed = settlement.close(state, [](const QString&) { return true; });
    require(closed == trading::CloseOutcome::Booked, u"settlement of waybill 1"_s);

    // Waybill 2 stays open with goods left.
    receive(books, Day2, u"500002"_s, u"حسن کشاورز"_s, {goodsRow(3, 40, 800), goodsRow(4, 20, 300)}, 400'000,
            0, 30'000);
    sell(books, Day2, 2,
         {saleRow(Day2, u"300003"_s, 3, 15, 300, 30000, 0, 30'000),
          saleRow(Day2, u"0"_s, 4, 5, 75, 52000, 0, 10'000)});
}

// Two cash days: on Day2 one row with bes from 300003; on Day3 a row with bed to 500003 and a row
// with bes from 300002, saved together as that day's rows.
void cash(const db::Books& books)
{
    money::DailyCash cash(books);
    money::DailyCashRow fromB;
    fromB.accNo = u"300003"_s;
    fromB.sharh = u"دريافت نقدي"_s;
    fromB.bes = 2'000'000;
    const money::DailyCashSaveResult day2 = cash.save(Day2, {fromB});
    require(day2.saved, u"cash of "_s + Day2, day2.message.text);

    money::DailyCashRow pay;
    pay.accNo = u"500003"_s;
    pay.sharh = u"پرداخت بابت صافي بارنامه 1"_s;
    pay.bed = 15'000'000;
    money::DailyCashRow fromA;
    fromA.accNo = u"300002"_s;
    fromA.sharh = u"دريافت نقدي"_s;
    fromA.bes = 8'700'000;
    const money::DailyCashSaveResult day3 = cash.save(Day3, {pay, fromA});
    require(day3.saved, u"cash of "_s + Day3, day3.message.text);
}

// Received cheques are saved, read back by the radif the save returned, and saved again with the
// read copy passed along to mark cheque 3344 spent. Issued cheques drawn on Bank are saved, and
// 9001 is then marked passed on Day3.
void cheques(const db::Books& books)
{
    money::ReceivedCheques received(books);
    money::ReceivedCheque fromA;
    fromA.checkNo = u"3344"_s;
    fromA.accCust1 = u"300002"_s;
    fromA.bankName = u"ملت شعبه بازار"_s;
    fromA.account = u"7001"_s;
    fromA.amount = 3'000'000;
    fromA.checkDate = u"1403/06/15"_s;
    fromA.daryaftDate = Day2;
    fromA.sayyadId = u"1234567812345678"_s;
    const money::ChequeSaveResult a = received.save(fromA);
    require(a.saved(), u"cheque 3344"_s, a.message.text);
    const std::optional<money::ReceivedCheque> read = received.load(a.radif);
    require(read.has_value(), u"cheque 3344 read back"_s);
    // The spent copy starts from the stored row, so fields the service filled in on saving are
    // kept.
    money::ReceivedCheque spent = *read;
    spent.status = money::ReceivedStatus::Spent;
    spent.accCust2 = u"500003"_s;
    spent.kharjDate = Day3;
    const money::ChequeSaveResult s = received.save(spent, read);
    require(s.saved(), u"cheque 3344 spent"_s, s.message.text);

    // The second cheque starts from cheque 3344 as first received, not as spent, and overrides
    // each field it sets differently.
    money::ReceivedCheque fromB = fromA;
    fromB.checkNo = u"5566"_s;
    fromB.accCust1 = u"300003"_s;
    fromB.bankName = u"صادرات شعبه میدان"_s;
    fromB.account = u"8002"_s;
    fromB.amount = 5'000'000;
    fromB.checkDate = u"1403/06/01"_s;
    fromB.daryaftDate = Day3;
    fromB.sayyadId = u"2345678923456789"_s;
    const money::ChequeSaveResult b = received.save(fromB);
    require(b.saved(), u"cheque 5566"_s, b.message.text);

    money::IssuedCheques issued(books);
    money::IssuedCheque passed;
    passed.checkNo = u"9001"_s;
    passed.sodoorDate = Day3;
    passed.accBank = Bank;
    passed.accCust = u"500003"_s;
    passed.amount = 2'000'000;
    passed.checkDate = Day3;
    passed.sayyadId = u"8765432187654321"_s;
    const money::ChequeSaveResult p = issued.save(passed);
    require(p.saved(), u"cheque 9001"_s, p.message.text);
    const money::ChequeSaveResult pass = issued.markPassed(p.radif, Day3);
    require(pass.saved(), u"cheque 9001 passed"_s, pass.message.text);

    // Cheque 9002 copies 9001 as it was before its pass, keeping the bank and the issue date, with
    // its own number, payee, amount, due date and sayyad id.
    money::IssuedCheque due = passed;
    due.checkNo = u"9002"_s;
    due.accCust = u"500002"_s;
    due.amount = 4'000'000;
    due.checkDate = u"1403/06/20"_s;
    due.sayyadId = u"8765432187650002"_s;
    const money::ChequeSaveResult d = issued.save(due);
    require(d.saved(), u"cheque 9002"_s, d.message.text);
}

} // namespace

// The parties and the bank account go in first, since the later steps post to these account
// numbers.
void buildMarketDay(const db::Books& books)
{
    tradingtest::addParties(books);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Accounts) +
                    u" (Accno, PAccno, AccOnvan) values (?, ?, ?)"_s,
                {Bank, u"12"_s, u"بانک ملي بازار"_s});
    goods(books);
    cash(books);
    cheques(books);
}

} // namespace testsupport
