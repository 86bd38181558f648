#pragma once

#include "db/books.h"
#include "master/user_message.h"
#include "trading/trading_state.h"

#include <optional>

namespace report {
struct Report;
}

namespace trading {

struct InvoiceHeader {
    QString ind;    // the invoice number
    QString tmpInd; // the number it was first stored under; empty for an invoice never stored
    QString tarikh;
    QString accNo = QStringLiteral("30");
    QString accOnvan;
    bool cash = true; // SaleKind 1 ("نقدي:")
    qint64 payment = 0;
    qint64 cost = 0; // miscellaneous cost added to the invoice
    QString costTitle;
    QString dsc;
};

// One goods line, taken from an open waybill.
struct InvoiceLine {
    qint64 ladingNo = 0;
    QString itemNo;
    QString itemName;
    double quantity = 0;
    double jamWeight = 0;
    double weight = 0;
    double fi = 0;
    qint64 sumFi = 0;
    int fCityNo = 0;
    QString type;          // as loaded; empty for a new line
    qint64 payment = 0;    // the line's share of the payment, as stored
    double purchaseFi = 0; // the waybill's unit price of the item

    qint64 code() const { return itemNo.trimmed().toLongLong(); }
    bool hasItem() const { return code() != 0; }
    bool isFilled() const { return ladingNo != 0 || hasItem() || weight != 0 || sumFi != 0; }
    bool belowCost() const { return fi < purchaseFi; }
};

struct SalesInvoice {
    InvoiceHeader header;
    QList<InvoiceLine> lines;
};

struct InvoiceStoreResult {
    bool ok = false;
    master::UserMessage message;
    QString ind;        // the number stored under
    qint64 payment = 0; // the payment stored (a cash invoice pays its whole total)
    // A new invoice whose shown number another workstation stored meanwhile: `ind` is another.
    bool renumbered = false;
    // Refused: another workstation changed or removed the invoice since the screen read it.
    bool changedElsewhere = false;
    // What the next store compares with: the document as this store wrote it, or the reading it
    // was given when nothing was written.
    QString signature;
};

// The sales invoices (`ac_t_ny$MasterForoosh` with their "FF" lines in `ac_t_ny$Foroosh`): a
// priced invoice to one customer from open waybills, with its payment and a miscellaneous cost.
class SalesInvoices {
public:
    SalesInvoices(db::Books books, TradingState state);

    const db::Books& books() const { return m_books; }

    QString proposedNumber() const; // the highest TMPInd + 1, "1" on an empty table
    std::optional<QString> previousNumber(const QString& ind) const;
    std::optional<QString> nextNumber(const QString& ind) const;
    bool exists(const QString& ind) const;
    SalesInvoice load(const QString& ind) const;
    // A line's share of the payment: Round(payment × amount / total), halves to even.
    static qint64 share(qint64 payment, qint64 amount, qint64 total);
    static qint64 total(const SalesInvoice& invoice); // Σ SumFi + cost

    // What a store writes of an invoice, for telling whether the books still hold the invoice a
    // screen read.
    static QString signature(const SalesInvoice& invoice);
    // The signature of the invoice as stored now; empty when none is stored under the number.
    QString storedSignature(const QString& ind) const;

    // The checks, then header, lines, journal lines and pending copy in one transaction. An
    // invoice without lines is deleted. `loaded` is the signature of the stored invoice the screen
    // read: when the books no longer hold it (another workstation stored or removed it meanwhile)
    // nothing is written and the result says `changedElsewhere`, but an invoice left as it was
    // loaded is simply not written.
    InvoiceStoreResult store(const SalesInvoice& invoice,
                             const std::optional<QString>& loaded = std::nullopt);
    master::UserMessage removalRefusal(const QString& ind) const;
    // Nothing is deleted when a line's waybill is settled (`Refused`) or when the books no longer
    // hold the invoice `loaded` a screen read.
    DocumentRemoval remove(const QString& ind, const std::optional<QString>& loaded = std::nullopt);
    // The pending copy (written by the store only: another workstation's remaining goods never
    // count lines typed here and not stored) back to the stored invoice on discarding the edits.
    void discardEdits(const QString& ind);

    // The printed invoice; the customer's whole balance when `showBalance` (IsShowMandehFactor).
    report::Report print(const QString& ind, bool showBalance) const;

    static QString incomplete();    // "اطلاعات فروش کامل نمي باشد!!؟"
    static QString shortCustomer(); // "کد مشتری ناقص است"
    static QString noNumber();      // "شماره فاکتور وارد نشده است"
    static QString noDate();        // "تاريخ وارد نشده است"
    static QString overpaid(); // "مبلغ دريافتي بابت اين فاکتوراز جمع فاکتور بيشتر مي باشد"
    static QString stored(); // "اطلاعات با موفقيت ثبت گرديد"
    static QString notOnWaybill(int line);
    static QString saleBeforeReceipt(int line);
    static QString settledLine(int line);
    static QString removeQuestion(); // "آيا مايل به حذف اين فاکتور هستيد؟"
    static QString closeQuestion();  // "تغييرات داده شده ذخيره گردد؟"
    static QString printRefused();   // "مشخصات فاكتور كامل نمي باشد"
    // The refusal of a store (or a delete) of an invoice another workstation changed meanwhile,
    // asking to read it again.
    static QString changedElsewhereQuestion(const QString& ind, bool deleting = false);

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    master::UserMessage storeRefusal(const SalesInvoice& invoice) const;
    bool settledLinesChanged(const SalesInvoice& invoice) const;
    void deleteStored(const QString& ind);
    void writeInvoice(const SalesInvoice& invoice);
    void writePendingRows(const SalesInvoice& invoice);

    db::Books m_books;
    TradingState m_state;
};

} // namespace trading
