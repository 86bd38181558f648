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

    // The checks, then header, lines, journal lines and pending copy in one transaction. An
    // invoice without lines is deleted.
    InvoiceStoreResult store(const SalesInvoice& invoice);
    master::UserMessage removalRefusal(const QString& ind) const;
    bool remove(const QString& ind); // false (nothing deleted) when a line's waybill is settled
    // The pending copy of the lines being edited, and back to the stored invoice on discarding.
    void writePending(const SalesInvoice& invoice);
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
