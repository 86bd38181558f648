#pragma once

#include "db/books.h"
#include "trading/out_of_town_types.h"
#include "trading/trading_state.h"

#include <optional>

namespace report {
struct Report;
}

namespace trading {

// The out-of-town invoices (`ac_t_ny$FCity`): each goods row is a sale of its waybill bought by
// the fixed account 200003, so the consignor is settled on the day price; the difference between
// the buyer's announced net and the cost of the load is the business's profit or loss (700006).
class OutOfTownInvoices {
public:
    OutOfTownInvoices(db::Books books, TradingState state);

    const db::Books& books() const { return m_books; }

    // --- numbering and reading
    int proposedNumber() const; // highest + 1, 1 on an empty table
    std::optional<int> previousNumber(int number) const;
    int nextNumber(int number) const; // the next stored one, or a new number past the last
    bool exists(int number) const;
    OutOfTownInvoice load(int number) const;
    QList<int> search(const OutOfTownSearch& search) const;
    // The invoices of a buyer in a date range, by number: the truck sheets printed together.
    QList<int> numbersOf(const QString& accNo, const QString& from, const QString& to) const;

    // --- computations
    static OutOfTownFigures figures(const QList<OutOfTownRow>& rows, const OutOfTownHeader& header);
    static WeightLine weightLine(double declared, const QList<OutOfTownRow>& rows);
    static qint64 sumFromFi(double price, double weight); // Round(Fi × Weight), halves to even
    // Round(SumFi / Weight); the price stays as it is for a weight of 0.
    static double fiFromSum(qint64 amount, double weight, double price);

    // What a store writes of an invoice, for telling whether the books still hold the invoice a
    // screen read.
    static QString signature(const OutOfTownInvoice& invoice);
    // The signature of the invoice as stored now; empty when none is stored under the number.
    QString storedSignature(int number) const;

    // --- writing
    // The checks, then header, goods rows and journal lines in one transaction. A new invoice
    // whose number another workstation stored meanwhile takes the next free number. `loaded` is
    // the signature of the stored invoice the screen read: when the books no longer hold it
    // (another workstation stored or removed it meanwhile) nothing is written and the result
    // says `changedElsewhere`, but an invoice left as it was loaded is simply not written.
    OutOfTownStoreResult store(const OutOfTownInvoice& invoice,
                               DocumentNumbering numbering = DocumentNumbering::Stored,
                               const std::optional<QString>& loaded = std::nullopt);
    // The refusal while a row's waybill is settled, else empty.
    master::UserMessage removalRefusal(int number) const;
    // Deletes the invoice with its rows and lines in one transaction. Nothing is deleted when a
    // row's waybill is settled (`Refused`) or when the books no longer hold the invoice `loaded`.
    DocumentRemoval remove(int number, const std::optional<QString>& loaded = std::nullopt);

    // --- prints
    report::Report truckSheet(int number) const;
    // The invoice list of a date range, for every buyer or (accNo not empty) for one.
    report::Report invoiceList(const QString& from, const QString& to, const QString& accNo = {}) const;

    // --- messages
    static QString incompleteHeader();   // "اطلاعات سر فاکتور کامل نمي باشد."
    static QString incompleteRows();     // "اطلاعات کالاها کامل نمي باشد."
    static QString shortBuyer();         // "کد مشتری ناقص  است"
    static QString carRequired();        // "ورود شماره ماشين الزامي است"
    static QString noBuyer();            // "مشتري انتخاب نگرديده است"
    static QString rowDeleteQuestion();  // "آيا مايل به حذف اين رديف هستيد"
    static QString removeQuestion();     // "ايا مايل به حذف فاکتور هستيد؟"
    static QString notFound();           // the search found nothing
    static QString lineType(int number); // "F" + number
    // The refusal of a store (or a delete) of an invoice another workstation changed meanwhile,
    // asking to read it again.
    static QString changedElsewhereQuestion(int number, bool deleting = false);

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    master::UserMessage storeRefusal(const OutOfTownInvoice& invoice) const;
    void deleteStored(int number);
    void writeLines(const OutOfTownInvoice& invoice, const OutOfTownFigures& figures, int& currentRow);

    db::Books m_books;
    TradingState m_state;
};

} // namespace trading
