#pragma once

#include "db/books.h"
#include "master/user_message.h"

#include <QList>
#include <QString>

#include <optional>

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
    // Refused because the date's rows in the books are no longer those the screen loaded.
    bool changedElsewhere = false;
    // The date as this save left it (read before the commit); nothing when nothing was written.
    std::optional<QList<DailyCashRow>> day = std::nullopt;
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
    // `loaded` is the date as the screen read it (load()): when the books no longer hold those
    // rows (another workstation saved the date meanwhile), rows changed on screen are refused
    // (`changedElsewhere`) instead of removing the other's, and rows left as loaded write nothing.
    DailyCashSaveResult save(const QString& date, const QList<DailyCashRow>& rows,
                             const std::optional<QList<DailyCashRow>>& loaded = std::nullopt);
    // Whether two lists hold the same receipts and payments (blank rows, names and the order of
    // rows within payments and within receipts aside: a saved day reloads that way).
    static bool sameDay(const QList<DailyCashRow>& a, const QList<DailyCashRow>& b);

    // The nearest later (earlier) date that has receipts or payments; empty when there is none.
    QString nextDate(const QString& date) const;
    QString previousDate(const QString& date) const;
    // Whether the date has any receipt or payment stored.
    bool hasLines(const QString& date) const;

    // "حذف کل فرم": the date's receipts and payments, old day-table rows included. With `loaded`,
    // nothing is deleted (false) when the books no longer hold the rows the screen loaded.
    bool deleteDay(const QString& date, const std::optional<QList<DailyCashRow>>& loaded = std::nullopt);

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
    // The refusal to save (delete) a date another workstation saved since it was loaded, asking
    // to read it again.
    static QString changedElsewhereQuestion(bool deleting = false);

private:
    // The first date in `order` matching `range` (on D.Tarikh, one placeholder) that has receipts
    // or payments; empty when none has.
    QString dateWithLines(const QString& range, const QString& order, const QString& date) const;
    DailyCashSaveResult validate(const QList<DailyCashRow>& rows) const;
    void deleteLines(const QString& date);
    // Inside a write transaction: the books still hold the date as `loaded` shows it.
    bool unchangedSince(const QString& date, const std::optional<QList<DailyCashRow>>& loaded) const;

    db::Books m_books;
};

} // namespace money
