// A refused store never loses what was typed on the trade screens: the sales grid, the goods
// receipt, the sales invoice, the out-of-town invoice and the direct sales. Each way a store
// starts (F2; F3, F4 and F9 where they store on the way; Esc → "save?" → Yes; the window's close
// button → Yes) is refused for each cause the books or the store give (an incomplete or duplicate
// document, a change at another workstation, a locked or read-only book, a journal line the
// engine refuses midway): the screen stays open with the typed values, nothing is written, and
// once the cause is gone the same key stores what was typed.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "support/company_snapshot.h"
#include "support/modal_dialogs.h"
#include "support/provoked_fault.h"
#include "support/refused_store.h"
#include "support/scripted_prompt.h"
#include "trading/direct_sale.h"
#include "trading/forms/direct_sale_screen.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/out_of_town_screen.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/sales_invoice_screen.h"
#include "trading/out_of_town.h"
#include "trading/sales_invoice.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/function_keys.h"

#include <QApplication>

#include <memory>
#include <optional>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using namespace testsupport::refusedstore;
using Answer = ui::Prompt::Answer;

namespace {

// A grid cell typed as the grid reports it: the text, then the edit.
void typeCell(ui::AGrid* g, int row, const QString& col, const QString& text)
{
    // The text is set first and the last affected row is raised to at least this row (never
    // lowered when an earlier row is retyped), so the model counts the row before OnEditChange
    // lets the screen react to the cell as it would to a keystroke.
    g->model()->SetText(row, col, text);
    g->model()->setLastAffectedRow(qMax(row, g->model()->LastAffectedRow()));
    emit g->OnEditChange(g, row, col, text);
}

// Whole numbers with no decimals, so a value read back as 30000.0 from the books and a value shown
// by the grid both give "30000", and shown and stored lists compare equal.
QString number(double v)
{
    return QString::number(v, 'f', 0);
}

// ---- the sales grid of waybill 1 (receipt of 500002: 1 سیب, 2 پرتقال, 3 موز)

QString saleText(const SaleRow& r)
{
    // One sale as account, item, quantity, weight and price joined by " | "; the same layout
    // serves shown() and stored(), so any difference in a field shows up in the QCOMPARE.
    return r.accNo + u" | "_s + r.itemNo + u" | "_s + number(r.quantity) + u" | "_s + number(r.weight) +
           u" | "_s + number(r.fi);
}

// Drives the sales grid dialog of waybill 1. The constructor stores the parties and the waybill,
// but the dialog exists only after type(), so window(), keyTarget(), grid(), shown() and refuse()
// need type() to have run first.
class SalesGridEntry final : public Entry {
public:
    explicit SalesGridEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        addParties(books());
        QVERIFY(storeWaybill(books(), 1, u"500002"_s, u"حسن کشاورز"_s,
                             {goodsRow(1, 50, 1000), goodsRow(2, 40, 450), goodsRow(3, 10, 50)}));
    }
    QWidget& window() override { return *m_dialog; }
    QWidget* keyTarget() override { return m_dialog->grid(); }
    ui::AGrid* grid() const { return m_dialog->grid(); }
    bool open() override { return true; } // the grid opens over the sales stored before typing

    void type(bool overStored) override
    {
        // Under a stored sale the grid opens with a row for 300003 already there, so the typed row
        // comes beneath it and must be kept apart from the stored one.
        if (overStored)
            QVERIFY(Sales(books(), marketState())
                        .store(1, {saleRow(Today, u"300003"_s, 3, 2, 20, 25000)}, SalesCloseKey::Esc)
                        .ok);
        // Built after the optional stored sale so the dialog loads it on opening.
        m_dialog = std::make_unique<SalesGridDialog>(books(), marketState(), 1, nullptr);
        QVERIFY(testsupport::showActive(*m_dialog));
        testsupport::settle();
        // Date, buyer, the apples from the item list (under a stored sale the item of the row
        // above), 5 pieces of 50 kg at 30,000.
        testsupport::enter();
        // The list handler is armed before the buyer is entered, because the item list opens as a
        // modal window. Under a stored sale no list is expected, so picked stays null and the wait
        // below is skipped.
        std::shared_ptr<bool> picked = overStored ? nullptr : testsupport::pickFromList(u"س"_s);
        testsupport::enter(u"300002"_s);
        if (picked)
            QTRY_VERIFY(*picked);
        testsupport::settle();
        testsupport::enter();
        testsupport::enter(u"5"_s);
        testsupport::enter(u"50"_s);
        testsupport::enter(u"30000"_s);
        // The count of filled rows, which is the one-based position of the typed row because it is
        // the last one filled: 1 for a fresh grid, 2 under a stored sale.
        m_row = int(texts(m_dialog->rows()).size());
    }
    QStringList shown() const override { return texts(m_dialog->rows()); }
    // Filtered by isFilled like shown(), so the blank rows the grid keeps do not make the lists
    // differ.
    QStringList stored() const override { return texts(Sales(books(), marketState()).load(1)); }
    void refuse(Cause cause, bool on) override
    {
        // Clearing the price and its sum leaves a credit sale without a price; turning the cause
        // off writes back 30000 and 50 × 30000 = 1500000, the values typed.
        if (cause == Cause::Incomplete) {
            // A credit sale without a price.
            ui::AGridModel* m = m_dialog->grid()->model();
            m->SetReal(m->vRow(m_row), u"Fi"_s, on ? 0 : 30000);
            m->SetReal(m->vRow(m_row), u"SumFi"_s, on ? 0 : 1500000);
        } else if (cause == Cause::ChangedElsewhere) {
            // A second handle on the same books stands for another workstation: on appends a sale
            // there, off removes it again. removeLast assumes the row appended by the on call is
            // still the last one.
            Sales other(elsewhere(), marketState());
            QList<SaleRow> theirs = other.load(1);
            if (on)
                theirs.append(saleRow(Today, u"0"_s, 2, 5, 100, 40000));
            else
                theirs.removeLast();
            QVERIFY(other.store(1, theirs, SalesCloseKey::Esc).ok);
        }
    }

private:
    static QStringList texts(const QList<SaleRow>& rows)
    {
        QStringList out;
        for (const SaleRow& r : rows) {
            if (r.isFilled())
                out.append(saleText(r));
        }
        return out;
    }

    // Null until type() runs.
    std::unique_ptr<SalesGridDialog> m_dialog;
    int m_row = 0;
};

// ---- the goods receipt: receipts 1 and 2 stored, a new receipt 3 or a change of receipt 2

ReceiptHeader receiptHeader(qint64 n, const QString& car)
{
    // Every date is today, the consignor is 500002 and the settlement method is the first offered;
    // only the lading number and the car differ between receipts.
    ReceiptHeader h;
    h.ladingNo = n;
    h.consignorAccount = u"500002"_s;
    h.tarikh = Today;
    h.fareDate = Today;
    h.miscellaneousDate = Today;
    h.carNo = car;
    h.method = SettlementMethods().at(0);
    return h;
}

// Drives the goods receipt screen over receipts 1 and 2, stored by the constructor. type() either
// moves to receipt 2 or fills in a new receipt in place of the screen's own.
class ReceiptEntry final : public Entry {
public:
    explicit ReceiptEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        addParties(books());
        GoodsReceipt receipts(books(), marketState());
        // Receipt 2 keeps car 44ج777, which refuse(ChangedElsewhere, false) writes back at the
        // other workstation.
        QVERIFY(receipts.store(receiptHeader(1, u"12ب345"_s), {goodsRow(1, 50, 1000)}).ok);
        QVERIFY(receipts.store(receiptHeader(2, u"44ج777"_s), {goodsRow(4, 30, 600)}).ok);
        m_screen = std::make_unique<GoodsReceiptScreen>(books(), marketState());
    }
    QWidget& window() override { return *m_screen; }
    QWidget* keyTarget() override { return m_screen->carNumberEdit(); }

    void type(bool overStored) override
    {
        if (overStored)
            m_screen->showReceipt(2);
        // Read after the choice of receipt, so stored() looks up the receipt the screen is on: 2
        // over a stored receipt, otherwise the number the screen proposes for a new one.
        m_number = m_screen->CurrentLadingNo().toLongLong();
        // Receipt 2 already has its consignor, so it is typed only for a new receipt.
        if (!overStored)
            fill(m_screen->consignorEdit(), u"500002"_s);
        fill(m_screen->carNumberEdit(), u"77د888"_s);
        fill(m_screen->fareEdit(), u"50000"_s);
        ui::AGridModel* goods = m_screen->goodsGrid()->model();
        // Appended after the last used row; setting the last affected row makes shown() and the
        // screen include it.
        const int row = goods->LastAffectedRow() + 1;
        goods->SetInt(row, u"ItemNo"_s, 3);
        goods->SetReal(row, u"Quantity"_s, 10);
        goods->SetReal(row, u"Weight"_s, 200);
        goods->setLastAffectedRow(row);
    }
    QStringList shown() const override
    {
        // Consignor, car and fare, then one line per goods row. Positions run 1..LastAffectedRow
        // and are mapped through vRow to model rows.
        QStringList out{m_screen->consignorEdit()->text(), m_screen->carNumberEdit()->text(),
                        QString::number(m_screen->fareEdit()->readIntVal())};
        const ui::AGridModel* goods = m_screen->goodsGrid()->model();
        for (int p = 1; p <= goods->LastAffectedRow(); ++p) {
            const int row = goods->vRow(p);
            out.append(QString::number(goods->GetInt(row, u"ItemNo"_s)) + u" | "_s +
                       number(goods->GetReal(row, u"Quantity"_s)) + u" | "_s +
                       number(goods->GetReal(row, u"Weight"_s)));
        }
        return out;
    }
    QStringList stored() const override
    {
        const GoodsReceipt receipts(books(), marketState());
        // A new receipt that was refused leaves nothing under its number, so stored() returns an
        // empty list in that case.
        if (!receipts.exists(m_number))
            return {};
        const LoadedReceipt r = receipts.load(m_number);
        // Built in the same layout as shown() so the two lists can be compared directly.
        QStringList out{r.header.consignorAccount, r.header.carNo, QString::number(r.header.fare)};
        for (const ReceiptGoodsRow& g : r.goods)
            out.append(g.itemNo + u" | "_s + number(g.quantity) + u" | "_s + number(g.weight));
        return out;
    }
    void refuse(Cause cause, bool on) override
    {
        if (cause == Cause::Incomplete) {
            // (Emptied directly: leaving the box empty opens the account list.)
            if (on)
                m_screen->consignorEdit()->clear();
            else
                fill(m_screen->consignorEdit(), u"500002"_s);
        } else if (cause == Cause::Duplicate) {
            // A row of the typed item once more, then of another item.
            ui::AGridModel* goods = m_screen->goodsGrid()->model();
            // On appends a second row of item 3, the same item as the typed row. Off rewrites that
            // same last row to item 2, so the receipt that is finally stored holds items 3 and 2.
            const int row = on ? goods->LastAffectedRow() + 1 : goods->LastAffectedRow();
            goods->SetInt(row, u"ItemNo"_s, on ? 3 : 2);
            goods->SetReal(row, u"Quantity"_s, 5);
            goods->SetReal(row, u"Weight"_s, 100);
            goods->setLastAffectedRow(row);
        } else if (cause == Cause::ChangedElsewhere) {
            // Receipt 2 is rewritten at the other workstation under its stored number, with only
            // the car changed.
            GoodsReceipt other(elsewhere(), marketState());
            LoadedReceipt theirs = other.load(2);
            theirs.header.carNo = on ? u"99ه999"_s : u"44ج777"_s;
            QVERIFY(other.store(theirs.header, theirs.goods, DocumentNumbering::Stored).ok);
        }
    }
    // Called only before a final F3 or F4, which store and then move to another receipt.
    void afterStoredMove(testsupport::ScriptedPrompt& prompt) override
    {
        // The receipt moved to lands on an empty goods row: its item list is closed unused.
        prompt.answer(Answer::No);
        // Kept in a member so the flag of the Esc handler lives as long as the entry.
        m_itemList = testsupport::whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Escape); });
    }

private:
    std::unique_ptr<GoodsReceiptScreen> m_screen;
    qint64 m_number = 0;
    std::shared_ptr<bool> m_itemList;
};

// ---- the sales invoice: one line of waybill 1 to 300002

class InvoiceEntry final : public Entry {
public:
    // Waybill 1 carries prices here (2000000 and 450000), unlike the sales grid's waybill.
    explicit InvoiceEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        addParties(books());
        QVERIFY(storeWaybill(books(), 1, u"500002"_s, u"حسن کشاورز"_s,
                             {goodsRow(1, 50, 1000, 2000000), goodsRow(2, 40, 450, 450000)}));
        m_screen = std::make_unique<SalesInvoiceScreen>(books(), marketState(), false);
        // Report requests are swallowed so no report window appears during the test.
        m_screen->ShowReport = [](const report::Report&, bool) {};
    }
    QWidget& window() override { return *m_screen; }
    QWidget* keyTarget() override { return m_screen->remarkBox(); }

    void type(bool overStored) override
    {
        // Invoice 1 holds one line of item 2, 40 × 1500 = 60000, for 300002. The screen then loads
        // it, so new lines are typed beneath a stored one.
        if (overStored) {
            SalesInvoice invoice;
            invoice.header.ind = u"1"_s;
            invoice.header.tarikh = Today;
            invoice.header.accNo = u"300002"_s;
            invoice.header.cash = false;
            InvoiceLine line;
            line.ladingNo = 1;
            line.itemNo = u"2"_s;
            line.weight = 40;
            line.fi = 1500;
            line.sumFi = 60000;
            invoice.lines = {line};
            QVERIFY(SalesInvoices(books(), marketState()).store(invoice).ok);
            m_screen->loadInvoice(u"1"_s);
        } else {
            fill(m_screen->customerBox(), u"300002"_s);
        }
        // Taken after the invoice is chosen, trimmed so stored() can look it up by the exact
        // number.
        m_number = m_screen->numberBox()->text().trimmed();
        ui::AGrid* g = m_screen->grid();
        const int row = g->model()->LastAffectedRow() + 1;
        typeCell(g, row, u"ItemNo"_s, u"1"_s);
        // The lading number is set in the model without an edit signal, so no screen reaction runs
        // for it.
        g->model()->SetInt(row, u"LadingNo"_s, 1);
        typeCell(g, row, u"Weight"_s, u"100"_s);
        typeCell(g, row, u"Fi"_s, u"3000"_s);
        fill(m_screen->remarkBox(), u"تحويل فردا"_s);
    }
    // The screen's current invoice is put through the same texts() as the stored one.
    QStringList shown() const override { return texts(m_screen->invoice()); }
    QStringList stored() const override
    {
        const SalesInvoices invoices(books(), marketState());
        return invoices.exists(m_number) ? texts(invoices.load(m_number)) : QStringList();
    }
    void refuse(Cause cause, bool on) override
    {
        ui::AGrid* g = m_screen->grid();
        if (cause == Cause::Incomplete) {
            // A line of an item without its weight.
            const int row = on ? g->model()->LastAffectedRow() + 1 : g->model()->LastAffectedRow();
            typeCell(g, row, u"ItemNo"_s, u"2"_s);
            g->model()->SetInt(row, u"LadingNo"_s, 1);
            if (!on) {
                typeCell(g, row, u"Weight"_s, u"45"_s);
                typeCell(g, row, u"Fi"_s, u"1200"_s);
            }
        } else if (cause == Cause::ChangedElsewhere) {
            SalesInvoices other(elsewhere(), marketState());
            SalesInvoice theirs = other.load(u"1"_s);
            // Only the description changes at the other workstation. Off clears it, which is how
            // it was stored in type().
            theirs.header.dsc = on ? u"از ايستگاه ديگر"_s : QString();
            QVERIFY(other.store(theirs).ok);
        }
    }

private:
    static QStringList texts(const SalesInvoice& invoice)
    {
        // Account and description come first, then the filled lines.
        QStringList out{invoice.header.accNo, invoice.header.dsc};
        for (const InvoiceLine& l : invoice.lines) {
            if (l.isFilled())
                out.append(l.itemNo + u" | "_s + QString::number(l.ladingNo) + u" | "_s + number(l.weight) +
                           u" | "_s + number(l.fi));
        }
        return out;
    }

    std::unique_ptr<SalesInvoiceScreen> m_screen;
    QString m_number;
};

// ---- the out-of-town invoice: apples of waybill 1 to 300003

class OutOfTownEntry final : public Entry {
public:
    explicit OutOfTownEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        QVERIFY(storeTwoWaybills(books()));
        m_screen = std::make_unique<OutOfTownScreen>(books(), marketState());
        // Report requests are swallowed so no report window opens.
        m_screen->ShowReport = [](const report::Report&) {};
    }
    QWidget& window() override { return *m_screen; }
    QWidget* keyTarget() override { return m_screen->carBox(); }

    void type(bool overStored) override
    {
        if (overStored) {
            // Invoice 1 is stored with a new number, then loaded, so the typed row comes after its
            // row.
            QVERIFY(OutOfTownInvoices(books(), marketState()).store(invoice(), DocumentNumbering::New).ok);
            m_screen->loadInvoice(1);
        } else {
            fill(m_screen->buyerBox(), u"300003"_s);
        }
        // Read after the invoice is chosen or the buyer typed, so stored() looks up the screen's
        // invoice.
        m_number = m_screen->number();
        fill(m_screen->carBox(), u"45ج678"_s);
        ui::AGrid* g = m_screen->grid();
        const int row = g->model()->LastAffectedRow() + 1;
        typeCell(g, row, u"ItemNo"_s, u"1"_s);
        g->model()->SetInt(row, u"LadingNo"_s, 1);
        typeCell(g, row, u"Quantity"_s, u"20"_s);
        typeCell(g, row, u"Weight"_s, u"400"_s);
        typeCell(g, row, u"Fi"_s, u"20000"_s);
    }
    QStringList shown() const override { return texts(m_screen->invoice()); }
    QStringList stored() const override
    {
        const OutOfTownInvoices invoices(books(), marketState());
        return invoices.exists(m_number) ? texts(invoices.load(m_number)) : QStringList();
    }
    void refuse(Cause cause, bool on) override
    {
        if (cause == Cause::Incomplete) {
            // An empty car box makes the invoice incomplete; off restores the car typed in type().
            fill(m_screen->carBox(), on ? QString() : u"45ج678"_s);
        } else if (cause == Cause::ChangedElsewhere) {
            OutOfTownInvoices other(elsewhere(), marketState());
            OutOfTownInvoice theirs = other.load(1);
            theirs.header.tozihat = on ? u"از ايستگاه ديگر"_s : QString();
            QVERIFY(other.store(theirs, DocumentNumbering::Stored).ok);
        }
    }

private:
    // Invoice 1 for 300003, with one row of item 4 from waybill 2: 100 × 30000 = 3000000.
    static OutOfTownInvoice invoice()
    {
        OutOfTownInvoice inv;
        inv.header.number = 1;
        inv.header.accNo = u"300003"_s;
        inv.header.carNo = u"11الف111"_s;
        inv.header.tarikh = Today;
        OutOfTownRow r;
        r.ladingNo = 2;
        r.itemNo = u"4"_s;
        r.quantity = 5;
        r.weight = 100;
        r.fi = 30000;
        r.sumFi = 3000000;
        inv.rows = {r};
        return inv;
    }
    // Account and car first, then the filled rows.
    static QStringList texts(const OutOfTownInvoice& inv)
    {
        QStringList out{inv.header.accNo, inv.header.carNo};
        for (const OutOfTownRow& r : inv.rows) {
            if (r.isFilled())
                out.append(r.itemNo + u" | "_s + QString::number(r.ladingNo) + u" | "_s + number(r.weight) +
                           u" | "_s + number(r.fi));
        }
        return out;
    }

    std::unique_ptr<OutOfTownScreen> m_screen;
    int m_number = 0;
};

// ---- the direct sales of the day

class DirectSaleEntry final : public Entry {
public:
    explicit DirectSaleEntry(const testsupport::TempBooks& temp) : Entry(temp)
    {
        QVERIFY(storeTwoWaybills(books()));
        m_screen = std::make_unique<DirectSaleScreen>(books(), marketState());
        // Report and buyer-statement requests are swallowed so neither opens a window.
        m_screen->ShowReport = [](const report::Report&) {};
        m_screen->ShowBuyerStatement = [](const QString&, const QString&) {};
    }
    QWidget& window() override { return *m_screen; }
    QWidget* keyTarget() override { return m_screen->grid(); }

    void type(bool overStored) override
    {
        if (overStored) {
            DirectSaleRow r;
            // Only the SaleRow part is assigned from saleRow(); the lading number is set
            // afterwards. The row is 40 at 20000 for 300003.
            static_cast<SaleRow&>(r) = saleRow(Today, u"300003"_s, 1, 2, 40, 20000);
            r.ladingNo = 1;
            QVERIFY(DirectSale(books(), marketState()).store(Today, {r}).ok);
            // Shows the day's stored row, so the typed row is appended after it.
            m_screen->loadDate(Today);
        }
        // The typed row is 100 weight at 5000, giving a quantity of 100 / 20 = 5.
        typeRow(m_screen->grid()->model()->LastAffectedRow() + 1, 100, 5000);
    }
    QStringList shown() const override { return texts(m_screen->rows()); }
    QStringList stored() const override { return texts(DirectSale(books(), marketState()).load(Today)); }
    void refuse(Cause cause, bool on) override
    {
        if (cause == Cause::Incomplete) {
            // A row of an item without its weight.
            ui::AGrid* g = m_screen->grid();
            // On appends a row of buyer, item and lading only. Off types weight 60 and price 4000
            // into that same last row.
            const int row = on ? g->model()->LastAffectedRow() + 1 : g->model()->LastAffectedRow();
            if (on) {
                typeCell(g, row, u"AccNo"_s, u"300002"_s);
                typeCell(g, row, u"ItemNo"_s, u"4"_s);
                typeCell(g, row, u"LadingNo"_s, u"2"_s);
            } else {
                typeCell(g, row, u"Weight"_s, u"60"_s);
                typeCell(g, row, u"Fi"_s, u"4000"_s);
            }
        } else if (cause == Cause::ChangedElsewhere) {
            DirectSale other(elsewhere(), marketState());
            QList<DirectSaleRow> theirs = other.load(Today);
            // Changes the price of the first row stored for today. The sum is recomputed from
            // price and weight so the row stays consistent; off writes back 20000, the price
            // stored in type().
            theirs.first().fi = on ? 21000 : 20000;
            theirs.first().sumFi = Sales::sumFromFi(theirs.first().fi, theirs.first().weight);
            QVERIFY(other.store(Today, theirs).ok);
        }
    }

private:
    // A row as the user types it, cell by cell: buyer, pomegranates of waybill 2, weight, price.
    void typeRow(int row, double weight, double fi)
    {
        ui::AGrid* g = m_screen->grid();
        typeCell(g, row, u"AccNo"_s, u"300002"_s);
        typeCell(g, row, u"ItemNo"_s, u"4"_s);
        typeCell(g, row, u"LadingNo"_s, u"2"_s);
        // Quantity follows from the weight, one piece per 20: a weight of 100 gives "5".
        typeCell(g, row, u"Quantity"_s, number(weight / 20));
        typeCell(g, row, u"Weight"_s, number(weight));
        typeCell(g, row, u"Fi"_s, number(fi));
    }
    static QStringList texts(const QList<DirectSaleRow>& rows)
    {
        QStringList out;
        for (const DirectSaleRow& r : rows) {
            if (r.isFilled())
                out.append(r.accNo + u" | "_s + r.itemNo + u" | "_s + QString::number(r.ladingNo) + u" | "_s +
                           number(r.weight) + u" | "_s + number(r.fi));
        }
        return out;
    }

    std::unique_ptr<DirectSaleScreen> m_screen;
};

// Any name other than the first four, "direct sale" included, gives the direct sales entry.
std::unique_ptr<Entry> makeEntry(const QString& screen, const testsupport::TempBooks& temp)
{
    if (screen == u"sales grid")
        return std::make_unique<SalesGridEntry>(temp);
    if (screen == u"goods receipt")
        return std::make_unique<ReceiptEntry>(temp);
    if (screen == u"sales invoice")
        return std::make_unique<InvoiceEntry>(temp);
    if (screen == u"out-of-town")
        return std::make_unique<OutOfTownEntry>(temp);
    return std::make_unique<DirectSaleEntry>(temp);
}

} // namespace

class TestRefusedStoreScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Right-to-left layout is set before any screen is built.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The function-key dispatcher watches every event in the application. It is parented to
        // qApp so it lives for the whole run.
        qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp));
    }
    // Drops modal handlers a test armed but never used, so they cannot fire in the next data row.
    void cleanup() { testsupport::forgetPendingModals(); }

    void refusedStoreKeepsTheTyping_data();
    void refusedStoreKeepsTheTyping();
    void refusedNewBuyerKeepsTheSalesGrid();
};

// Each screen gets rows for each of its paths with its own refusal and with a journal failure.
// Then a lock by Esc, a read-only book by F2 and by the close button, and a change elsewhere by
// its first path and by Esc. For the sales grid that is 3 × 2 + 5 = 11 rows.
void TestRefusedStoreScreens::refusedStoreKeepsTheTyping_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<Path>("path");
    QTest::addColumn<Cause>("cause");
    struct Screen {
        const char* name;
        QList<Path> paths;
        Cause refusal; // the store's own refusal of the typed document
    };
    const Screen screens[] = {
        {"sales grid", {Path::F2, Path::Esc, Path::CloseButton}, Cause::Incomplete},
        {"goods receipt", {Path::F2, Path::F3, Path::F4, Path::Esc, Path::CloseButton}, Cause::Duplicate},
        {"sales invoice", {Path::F2, Path::F9, Path::Esc, Path::CloseButton}, Cause::Incomplete},
        {"out-of-town",
         {Path::F2, Path::F3, Path::F4, Path::F9, Path::Esc, Path::CloseButton},
         Cause::Incomplete},
        {"direct sale", {Path::F2, Path::F9, Path::Esc, Path::CloseButton}, Cause::Incomplete},
    };
    // Named in the order of the enumerations.
    const char* const pathNames[] = {"F2", "F3", "F4", "F9", "Esc, Yes", "close button, Yes"};
    const char* const causeNames[] = {"incomplete",
                                      "duplicate",
                                      "changed at another workstation",
                                      "book locked by another program",
                                      "read-only book",
                                      "journal line refused midway"};
    for (const Screen& s : screens) {
        const auto row = [&](Path path, Cause cause) {
            QTest::addRow("%s, %s, %s", s.name, pathNames[int(path)], causeNames[int(cause)])
                << QString::fromLatin1(s.name) << path << cause;
        };
        for (const Path path : s.paths) {
            row(path, s.refusal);
            row(path, Cause::Journal);
        }
        row(Path::Esc, Cause::Locked);
        row(Path::F2, Cause::ReadOnly);
        row(Path::CloseButton, Cause::ReadOnly);
        row(s.paths.first(), Cause::ChangedElsewhere);
        row(Path::Esc, Cause::ChangedElsewhere);
    }
    // A new receipt without its consignor.
    QTest::addRow("goods receipt, Esc, Yes, incomplete")
        << u"goods receipt"_s << Path::Esc << Cause::Incomplete;
    // The goods receipt's own refusal is Duplicate, so its Incomplete rows are added here by hand.
    QTest::addRow("goods receipt, F3, incomplete") << u"goods receipt"_s << Path::F3 << Cause::Incomplete;
}

void TestRefusedStoreScreens::refusedStoreKeepsTheTyping()
{
    QFETCH(QString, screen);
    QFETCH(Path, path);
    QFETCH(Cause, cause);
    // Each data row runs on fresh temporary books.
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    const testsupport::ModalGuard unanswered; // a window nobody expected does not hold the test
    answerAsEnter(prompt);
    const std::unique_ptr<Entry> entry = makeEntry(screen, temp);
    QVERIFY(entry->open());
    // If the refused attempt recorded a failure, the test stops here, because the rest would work
    // on a screen in an unknown state.
    takeRefused(*entry, path, cause, temp, prompt);
    if (QTest::currentTestFailed())
        return;

    // The cause gone, the same key stores what was typed.
    entry->refuse(cause, false);
    // Taken after the cause is removed, so it includes whatever refuse(cause, false) typed, such
    // as the item-2 row of the duplicate case.
    const QStringList expected = entry->shown();
    // Cleared so the check at the end concerns only the questions of the final store.
    prompt.clear();
    // F3 and F4 store and then move to another document, so the entry arms the answers the next
    // screen needs before the key is pressed.
    if (path == Path::F3 || path == Path::F4)
        entry->afterStoredMove(prompt);
    if (path == Path::F9 && screen == u"sales invoice") // the invoice choice, left without a choice
        testsupport::whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Escape); });
    take(*entry, path, prompt);
    // The books must now hold exactly what the screen showed once the cause was gone.
    QCOMPARE(entry->stored(), expected);
    // Only paths that close the window are waited on until it is hidden.
    if (closes(path))
        QTRY_VERIFY(!entry->window().isVisible());
    // The failure message lists every question the prompt saw, so an unanswered one can be
    // identified.
    QVERIFY2(!prompt.unansweredQuestion(), qPrintable(prompt.texts().join(u" | "_s)));
}

// The new-buyer dialog opened from the sales grid ("+" in a buyer cell) cannot store its account:
// it says why and stays open; left with Esc, the grid keeps the typed rows, which store once the
// book takes them.
void TestRefusedStoreScreens::refusedNewBuyerKeepsTheSalesGrid()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    const testsupport::ModalGuard unanswered;
    answerAsEnter(prompt);
    // Typed without a stored sale, so only the typed row is in the grid.
    SalesGridEntry entry(temp);
    entry.type(false);
    const QStringList typed = entry.shown();
    // The account count before the dialog, used to show that the refused account left no row
    // behind.
    const qint64 accounts = rowCount(temp.books(), db::tables::Accounts);
    // A buyer cell on the row after the typed one, where "+" opens the new-buyer dialog.
    QVERIFY(entry.grid()->goToCell(2, u"AccNo"_s));
    testsupport::settle();

    // Held in an optional so the read-only fault can be lifted midway, before the final store.
    std::optional<testsupport::ProvokedFault> fault(std::in_place, temp.books(),
                                                    testsupport::ProvokedFault::Kind::ReadOnly);
    auto stayed = std::make_shared<bool>(false);
    // Inside the dialog: a name is typed and F2 tried. Visibility is recorded straight after the
    // refusal, and the dialog is then left with Esc.
    auto tried = testsupport::whenModal([stayed](QWidget* dialog) {
        testsupport::type(u"بقالی نو"_s);
        testsupport::pressInFocus(Qt::Key_F2);
        *stayed = dialog->isVisible();
        testsupport::pressIn(dialog, Qt::Key_Escape);
    });
    testsupport::type(u"+"_s);
    QTRY_VERIFY(*tried);
    testsupport::settle();
    QVERIFY2(*stayed, qPrintable(prompt.texts().join(u" | "_s)));
    // The last prompt text must be the refusal message for storing the account.
    QVERIFY2(prompt.lastText().startsWith(u"ذخیره حساب انجام نشد."_s), qPrintable(prompt.lastText()));
    QVERIFY(entry.window().isVisible());
    QCOMPARE(entry.shown(), typed);
    // Lifted before the count and the store, so both run against writable books.
    fault.reset();
    QCOMPARE(rowCount(temp.books(), db::tables::Accounts), accounts);

    prompt.clear();
    // With the fault gone, Esc and the Yes answer store the grid as it was typed.
    take(entry, Path::Esc, prompt);
    QCOMPARE(entry.stored(), typed);
    QTRY_VERIFY(!entry.window().isVisible());
}

QTEST_MAIN(TestRefusedStoreScreens)
#include "tst_refused_store_screens.moc"
