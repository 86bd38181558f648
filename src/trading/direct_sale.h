#pragma once

#include "db/books.h"
#include "trading/sale_types.h"
#include "trading/trading_state.h"

#include <functional>
#include <optional>

namespace report {
struct Report;
}

namespace trading {

// One row of the direct-sale grid: a sale of the day from the waybill the row names.
struct DirectSaleRow : SaleRow {
    qint64 ladingNo = 0;
    QString consignorName;
    qint64 residNo = 0;
    QString carNo;
};

struct DirectSaleStoreResult {
    bool ok = false;
    bool databaseError = false; // the store was rolled back by the engine, not refused by a check
    // Refused because the day's sales in the books are no longer those the screen loaded.
    bool changedElsewhere = false;
    master::UserMessage message;
    // The day as this store left it (read before the commit); nothing when nothing was written.
    std::optional<QList<DirectSaleRow>> day = std::nullopt;
};

// The direct sales of a market day (`ac_t_ny$Foroosh` rows of type "FD" across every waybill),
// entered from the paper invoices: loading a date, the store with the buyers' lines, the day's
// cash per waybill and the credit invoices' headers, deleting the day, the pending copy.
class DirectSale {
public:
    DirectSale(db::Books books, TradingState state);

    const db::Books& books() const { return m_books; }

    QList<DirectSaleRow> load(const QString& date) const;
    // The dates that have direct sales, for "روز قبلی بدون ذخیره" and "روز بعدی بدون ذخیره".
    std::optional<QString> previousDate(const QString& date) const;
    std::optional<QString> nextDate(const QString& date) const;
    // " مانده حساب :  ... بدهکار است" of the buyer, with the unpassed cheques when `withCheques`.
    QString balanceText(const QString& accNo, bool withCheques) const;

    // The day's sales replaced as a whole in one transaction, after the checks. `loaded` is the
    // day as the screen read it (load()): when the books no longer hold those sales (another
    // workstation stored the day meanwhile), changed rows are refused (`changedElsewhere`)
    // instead of removing the other's sales, and rows left as loaded write nothing.
    DirectSaleStoreResult store(const QString& date, const QList<DirectSaleRow>& rows,
                                const std::optional<QList<DirectSaleRow>>& loaded = std::nullopt);
    // Whether two lists hold the same sales (rows that write nothing and the order aside).
    static bool sameDay(const QList<DirectSaleRow>& a, const QList<DirectSaleRow>& b);
    // The refusal of deleting the day while a row's waybill is settled, else empty.
    master::UserMessage removeDayRefusal(const QString& date) const;
    // "حذف کلی فرم": the day's direct sales and their lines, in one transaction; false when refused
    // (removeDayRefusal) or when the books no longer hold the day `loaded` (another workstation
    // stored it meanwhile).
    bool removeDay(const QString& date, const std::optional<QList<DirectSaleRow>>& loaded = std::nullopt);
    // Runs `read` over the copy of the waybill's unsaved direct sales (`ac_t_ny$ForooshPre`) that
    // the receipt's remaining goods count, as `rows` make it: the rows up to the first that would
    // not pass the store's checks (whose refusal is returned). The copy is written in a
    // transaction that is rolled back once `read` is done, so no other workstation counts it.
    master::UserMessage readWithPending(qint64 ladingNo, const QString& date,
                                        const QList<DirectSaleRow>& rows, const std::function<void()>& read);

    report::Report dayList(const QString& date) const;

    static QString invalidDate(); // "تاريخ صحيح نمي باشد"
    static QString incomplete();  // "اطلاعات فروش کامل نمي باشد!!؟"
    static QString noDate();      // "فروش بدون تاريخ امکان پذير نمي باشد!؟"
    static QString stored();      // "اطلاعات با موفقيت ذخيره گرديد"
    static QString zeroPrice(int row); // "فروش با فی صفر در ردیف " + row + " امکان پذیر نیست. ..."
    static QString rowDeleteQuestion(); // "آيا مايل به حذف رديف هستيد"
    static QString settledRow(); // "اين بارنامه بسته شده است و شما قادر به حذف اين سطر نمي باشيد"
    static QString settledDayRow(int row);
    static QString removeDayQuestion(); // "آيا مايل به حذف فروشها هستيد"
    static QString moreThanStock();     // "بيشتر از موجودي انبار"
    static QString correctQuestion();   // "آیا مایل به اصلاح اطلاعات هستید؟"
    // The refusal of a store (or a delete) of a day another workstation stored since it was
    // loaded, asking to reload it.
    static QString changedElsewhereQuestion(bool deleting = false);

private:
    QString table(const QString& name) const { return m_books.yearTable(name); }
    master::UserMessage storeRefusal(const QString& date, const QList<DirectSaleRow>& rows) const;
    bool settledRowsChanged(const QString& date, const QList<DirectSaleRow>& rows) const;
    void writeDay(const QString& date, const QList<DirectSaleRow>& rows, int& currentRow);

    db::Books m_books;
    TradingState m_state;
};

} // namespace trading
