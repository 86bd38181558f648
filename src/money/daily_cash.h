#pragma once

#include "db/books.h"
#include "master/user_message.h"

#include <QList>
#include <QString>

namespace money {

// The fixed petty-cash accounts.
inline constexpr QStringView CashBoxAccNo = u"100001"; // the day's cash box ("صندوق")
inline constexpr QStringView SafeAccNo = u"100002";    // the safe ("گاو صندوق")

// One row of the day's receipts-and-payments grid.
struct DailyCashRow {
    QString accNo;        // "کد حساب": the party
    QString accOnvan;     // "نام حساب"
    QString sharh;        // "شرح"
    qint64 bes = 0;       // "بستانکار": received from the party
    qint64 bed = 0;       // "بدهکار": paid to the party
    QString cashAccNo;    // "حساب تنخواه": the counter account; empty means the cash box
    QString cashAccOnvan; // "عنوان تنخواه"

    // A row with no account, no description and no amount is no row at all.
    bool isBlank() const;

    bool operator==(const DailyCashRow&) const = default;
};

struct DailyCashSaveResult {
    bool saved = false;
    master::UserMessage message; // shown when not empty
    int row = 0;                 // 1-based grid row the message is about (the cursor goes there)
};

// The daily receipts and payments of one date: the grid is the whole truth for its date. Every
// save deletes the date's 'D' and 'DD' lines and writes them again in one transaction: one 'D'
// line per row on the party (LadingNo = the counter account) and one netted 'DD' mirror line per
// (counter account, party, description) on the counter account (LadingNo = the party).
class DailyCash {
public:
    explicit DailyCash(db::Books books);

    // The date's rows in the order they were written (payments before receipts), the cash box's
    // own lines left out.
    QList<DailyCashRow> load(const QString& date) const;

    // Checks the rows in grid order (the first bad row names itself and nothing is written), then
    // rewrites the date. Blank rows are skipped; a grid holding nothing but blank rows empties the
    // date. Rows on the cash box itself are dropped without a message.
    DailyCashSaveResult save(const QString& date, const QList<DailyCashRow>& rows);

    // The nearest later (earlier) date that has receipts or payments; empty when there is none.
    QString nextDate(const QString& date) const;
    QString previousDate(const QString& date) const;
    // Whether the date has any receipt or payment stored.
    bool hasLines(const QString& date) const;

    // "حذف کل فرم": the date's receipts and payments, old day-table rows included.
    void deleteDay(const QString& date);

    // The account's name, empty when there is none.
    QString accountName(const QString& accNo) const;

    const db::Books& books() const { return m_books; }

    // The messages of the screen.
    static QString savedMessage();    // "اطلاعات با موفقيت ذخيره گرديد"
    static QString notSavedMessage(); // "عدم ثبت اطلاعات"
    static QString noDateMessage(); // "دريافت و پرداخت بدون تاريخ امکان پذير نمي باشد."
    static QString deleteRowQuestion();   // "آيا مايل به حذف اين رديف هستيد؟"
    static QString deleteDayQuestion();   // "پس از حذف کلي اطلاعات …"
    static QString saveOnCloseQuestion(); // "آيا اطلاعات جديد ذخيره گردد؟"

private:
    // The first date in `order` matching `range` (on D.Tarikh, one placeholder) that has receipts
    // or payments; empty when none has.
    QString dateWithLines(const QString& range, const QString& order, const QString& date) const;
    DailyCashSaveResult validate(const QList<DailyCashRow>& rows) const;
    void deleteLines(const QString& date);

    db::Books m_books;
};

} // namespace money
