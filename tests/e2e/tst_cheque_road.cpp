// The road of the money after a market day, worked out by hand:
//
//   1403/01/01  bank 120001 holds 20,000,000 (opening capital line)
//   1403/03/01  buyer 300010 owes 12,000,000 for goods; consignor A 500010 is owed 9,000,000
//               and consignor B 500011 7,500,000 by their settlements
//   1403/03/02  the buyer pays 10,000,000 by cheque 3344 of "ملت شعبه بازار", due 1403/04/15
//               buyer: 12,000,000 − 10,000,000 = 2,000,000 owed; cheques in hand 110001: 10,000,000
//   1403/03/03  cheque 3344 is spent to consignor A
//               A: −9,000,000 + 10,000,000 = 1,000,000 owed by A (paid a million too much);
//               110001: back to 0
//   1403/03/04  our cheque 9001 of 7,500,000 on bank 120001, due 1403/04/20, pays consignor B
//               B: 0; 900001: −7,500,000; the bank still 20,000,000
//   1403/04/20  the bank pays cheque 9001: bank 12,500,000; 900001: 0

#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_source.h"
#include "db/query_routines.h"
#include "money/cheque_leaf.h"
#include "money/forms/cheque_leaf_screen.h"
#include "money/forms/issued_cheque_screen.h"
#include "money/forms/unpassed_cheques_dialog.h"
#include "money/issued_cheques.h"
#include "money/journal_fixture.h"
#include "money/received_cheques.h"
#include "support/modal_dialogs.h"
#include "support/pdf_text.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QComboBox>
#include <QPrinter>

#include <QtTest>

using namespace Qt::StringLiterals;
using journalfixture::addAccount;
using journalfixture::addLine;

namespace {

const QString Buyer = u"300010"_s;
const QString ConsignorA = u"500010"_s;
const QString ConsignorB = u"500011"_s;
const QString Bank = u"120001"_s;

accounting::StatementContext context(const QString& today)
{
    accounting::StatementContext c;
    c.today = today;
    c.operatorNo = 1;
    c.managerFlag = 1;
    c.currencyUnit = u"ریال"_s;
    return c;
}

// "date sharh bed bes mandeh" of each statement row after the brought-forward one.
QStringList statementOf(const db::Books& books, const QString& accNo)
{
    accounting::Statement statement(books, context(u"1403/05/01"_s));
    accounting::StatementRequest request;
    request.accNo = accNo;
    QStringList rows;
    for (const accounting::StatementRow& r : statement.buildScreenRows(request)) {
        if (r.idCol == 0)
            continue;
        rows.append(r.tarikh + u' ' + r.sanadType + u' ' + r.shakhes + u' ' + QString::number(r.bed) + u' ' +
                    QString::number(r.bes) + u' ' + QString::number(r.mandeh));
    }
    return rows;
}

// "Kind key" of where each statement row leads (" عمليات ورودی (F7)").
QStringList sourcesOf(const db::Books& books, const QString& accNo)
{
    accounting::Statement statement(books, context(u"1403/05/01"_s));
    accounting::StatementRequest request;
    request.accNo = accNo;
    QStringList sources;
    for (const accounting::StatementRow& r : statement.buildScreenRows(request)) {
        const accounting::StatementSource s = accounting::sourceOf(r, statement.year());
        if (s.kind == accounting::StatementSource::Kind::IssuedCheque)
            sources.append(u"IssuedCheque "_s + QString::number(s.ladingNo));
        else if (s.kind == accounting::StatementSource::Kind::ReceivedCheque)
            sources.append(u"ReceivedCheque "_s + QString::number(s.ladingNo));
    }
    return sources;
}

// Types into a box and leaves it with Tab, as the user does.
void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    testsupport::settle();
    testsupport::type(text);
    testsupport::press(Qt::Key_Tab);
}

} // namespace

class TestChequeRoad : public QObject {
    Q_OBJECT

private slots:
    void chequesCarryTheMoneyFromBuyerToConsignors();
};

void TestChequeRoad::chequesCarryTheMoneyFromBuyerToConsignors()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    addAccount(books, Buyer, u"ميوه فروشي رضا"_s);
    addAccount(books, ConsignorA, u"باغ مهر"_s);
    addAccount(books, ConsignorB, u"باغ نور"_s);
    addAccount(books, Bank, u"بانک ملي بازار"_s);
    addLine(books, {u"1403/01/01"_s, Bank, 20'000'000, 0, u"S"_s});
    addLine(books, {u"1403/03/01"_s, Buyer, 12'000'000, 0, u"F"_s, 1});
    addLine(books, {u"1403/03/01"_s, ConsignorA, 0, 9'000'000, u"BB"_s, 1});
    addLine(books, {u"1403/03/01"_s, ConsignorB, 0, 7'500'000, u"BB"_s, 2});

    // The buyer pays by cheque.
    money::ReceivedCheques received(books);
    money::ReceivedCheque in;
    in.checkNo = u"3344"_s;
    in.accCust1 = Buyer;
    in.bankName = u"ملت شعبه بازار"_s;
    in.account = u"7001"_s;
    in.amount = 10'000'000;
    in.checkDate = u"1403/04/15"_s;
    in.daryaftDate = u"1403/03/02"_s;
    in.sayyadId = u"1234567812345678"_s;
    const money::ChequeSaveResult got = received.save(in);
    QVERIFY2(got.saved(), qPrintable(got.message.text));
    QCOMPARE(got.radif, 1);
    accounting::Journal journal(books);
    QCOMPARE(journal.balance(Buyer, u"1403/03/02"_s), 2'000'000);
    QCOMPARE(journal.balance(u"110001"_s, u"1403/03/02"_s), 10'000'000);

    // … and it is spent to consignor A.
    in = *received.load(got.radif);
    in.status = money::ReceivedStatus::Spent;
    in.accCust2 = ConsignorA;
    in.kharjDate = u"1403/03/03"_s;
    QVERIFY(received.save(in).saved());
    QCOMPARE(journal.balance(ConsignorA, u"1403/03/03"_s), 1'000'000);
    QCOMPARE(journal.balance(u"110001"_s, u"1403/03/03"_s), 0);
    QCOMPARE(journal.balance(Buyer, u"1403/03/03"_s), 2'000'000);
    // The buyer's balance line still tells of his cheque not yet due.
    QVERIFY(journal.balanceLine(Buyer, u"1403/03/05"_s, {u"1403/03/05"_s, 1, u"ریال"_s})
                .text.endsWith(u" چکهاي پاس نشده: 10,000,000 ریال"_s));

    // Our cheque pays consignor B, typed on the issued cheque screen on 1403/03/04 …
    testsupport::ScriptedPrompt prompt;
    {
        money::forms::IssuedChequeScreen screen(books, {u"1403/03/04"_s, 1, u"ریال"_s});
        QVERIFY(testsupport::showActive(screen));
        typeInto(screen.checkNoBox(), u"9001"_s);
        typeInto(screen.bankBox(), Bank);
        typeInto(screen.payeeBox(), ConsignorB);
        QCOMPARE(screen.payeeNameBox()->text(), u"باغ نور"_s);
        QVERIFY(screen.mandeBox()->text().contains(u"7,500,000"_s));
        typeInto(screen.amountBox(), u"7500000"_s);
        typeInto(screen.checkDateBox(), u"1403/04/20"_s);
        typeInto(screen.sayyadBox(), u"8765432187654321"_s);
        screen.checkNoBox()->setFocus();
        testsupport::press(Qt::Key_F2);
        QCOMPARE(prompt.lastText(), u"اطلاعات با موفقيت ثبت گرديد"_s);
    }
    money::IssuedCheques issued(books);
    QCOMPARE(journal.balance(ConsignorB, u"1403/03/04"_s), 0);
    QCOMPARE(journal.balance(u"900001"_s, u"1403/04/19"_s), -7'500'000);
    QCOMPARE(journal.balance(Bank, u"1403/04/19"_s), 20'000'000);
    QCOMPARE(issued.unpassedCount(), 1);

    // … and on 1403/04/20 the bookkeeper marks it passed in the list of unpassed cheques.
    {
        money::forms::UnpassedChequesDialog list(books, u"1403/04/20"_s);
        QVERIFY(testsupport::showActive(list));
        QCOMPARE(list.grid()->model()->vCount(), 1);
        list.grid()->setFocus();
        testsupport::press(Qt::Key_Space);
        testsupport::press(Qt::Key_Escape);
        QVERIFY(!list.isVisible());
    }
    QCOMPARE(journal.balance(Bank, u"1403/04/20"_s), 12'500'000);
    QCOMPARE(journal.balance(Bank, u"1403/04/19"_s), 20'000'000);
    QCOMPARE(journal.balance(u"900001"_s, u"1403/04/20"_s), 0);
    QCOMPARE(issued.unpassedCount(), 0);
    const money::IssuedCheque out = issued.findByNumber(u"9001"_s).first();

    // The statements, line by line.
    QCOMPARE(statementOf(books, Buyer), QStringList({u"1403/03/01 F 1 12000000 0 12000000"_s,
                                                     u"1403/03/02 CD 3344 0 10000000 2000000"_s}));
    QCOMPARE(statementOf(books, ConsignorA), QStringList({u"1403/03/01 BB 1 0 9000000 -9000000"_s,
                                                          u"1403/03/03 CD 3344 10000000 0 1000000"_s}));
    QCOMPARE(statementOf(books, ConsignorB),
             QStringList({u"1403/03/01 BB 2 0 7500000 -7500000"_s, u"1403/03/04 CS 9001 7500000 0 0"_s}));
    QCOMPARE(statementOf(books, Bank), QStringList({u"1403/01/01 S 1403/01/01 20000000 0 20000000"_s,
                                                    u"1403/04/20 CS 9001 0 7500000 12500000"_s}));
    // The statement's cheque lines lead to their cheques by the row number.
    QCOMPARE(sourcesOf(books, ConsignorB).last(), u"IssuedCheque "_s + QString::number(out.radif));
    QCOMPARE(sourcesOf(books, ConsignorA).last(), u"ReceivedCheque "_s + QString::number(got.radif));

    // The leaf of cheque 9001, filled and printed on the cheque-leaf screen with its bank's layout.
    money::ChequeLayout layout = money::ChequeLayout::standard();
    layout.name = u"بانک ملي"_s;
    QVERIFY(money::ChequeLayouts(books).save(layout) > 0);
    money::forms::ChequeLeafScreen leaf(books);
    QVERIFY(testsupport::showActive(leaf));
    QCOMPARE(leaf.nameBox()->currentText(), u"بانک ملي"_s);
    typeInto(leaf.box(money::LeafBox::DateDigits), out.checkDate);
    typeInto(leaf.box(money::LeafBox::AmountDigits), QString::number(out.amount));
    typeInto(leaf.box(money::LeafBox::Payee), u"باغ نور"_s);
    QCOMPARE(leaf.box(money::LeafBox::AmountWords)->text(), u"*/هفت ميليون وپانصد هزار/*"_s);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"9001.pdf"_s));
    printer.setPageSize(QPageSize(QPageSize::A4));
    leaf.printOn(printer);
    const QString printed = testsupport::pdfText(printer.outputFileName());
    QVERIFY(printed.contains(testsupport::foldedText(u"باغ نور"_s)));
    QVERIFY(printed.contains(testsupport::foldedText(u"هفت ميليون وپانصد هزار"_s)));
    QVERIFY(printed.contains(u"7,500,000"_s));
    QVERIFY(printed.contains(u"1403/04/20"_s));
}

QTEST_MAIN(TestChequeRoad)
#include "tst_cheque_road.moc"
