#pragma once

#include "accounting/journal.h"
#include "db/books.h"
#include "report/export_rows.h"
#include "report/report.h"

#include <QList>
#include <QString>

namespace accounting {

// One row of the opening-capital grid: an account with its debit or its credit.
struct CapitalRow {
    QString accNo;
    QString accOnvan;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;

    bool operator==(const CapitalRow&) const = default;
};

struct CapitalSaveResult {
    bool saved = false;
    QString message; // why not, for the user
    int row = 0;     // the grid row at fault (1-based), 0 for none
};

// "ورود سرمايه اول دوره": the opening balances of the year, stored as 'S' lines in the document of
// the year's first day, with one line of 610001 "حساب سرمايه" that balances them.
class OpeningCapital {
public:
    explicit OpeningCapital(db::Books books);

    // The year's first day ("1403/01/01"); `today` when there is no year.
    static QString dateOf(const QString& yearSuffix, const QString& today);

    // The 'S' lines of the date but the capital line, by account and line order.
    QList<CapitalRow> load(const QString& date) const;
    // The first row that cannot be stored, with its message; saved = true when there is none.
    CapitalSaveResult check(const QList<CapitalRow>& rows) const;
    // Replaces the date's 'S' lines by the rows (in one transaction): debits first, then credits,
    // then the capital line. Rows of 610001 and rows without an amount above zero are not stored.
    CapitalSaveResult save(const QString& date, const QList<CapitalRow>& rows);
    // Removes every 'S' line of the date.
    void removeAll(const QString& date);

    // The 'S' lines of the date, and of those the ones carried from the year before.
    int storedLines(const QString& date) const;
    int carriedLines(const QString& date) const;
    // True when storing `rows` writes no line at all.
    static bool storesNothing(const QList<CapitalRow>& rows);
    // Asked before an empty grid replaces stored lines; names what goes.
    QString emptySaveQuestion(const QString& date) const;
    // "کليه اطلاعات ثبت شده در اين روز حذف گردد؟" with what it removes.
    QString removeAllQuestion(const QString& date) const;

    // "مانده حساب:" of the account on the date, with its received cheques due from `today` on.
    BalanceLine balance(const QString& accNo, const QString& date, const QString& today,
                        const QString& currencyUnit) const;

    // "صورت سرمايه اول دوره": the stored rows (the capital line left out) with their totals.
    report::Report printed(const QString& date, const QString& companyName, const QString& address) const;
    // Every row of the company's account table, field names first (bold).
    QList<report::ExportRow> accountsSheet() const;

    static QString savedMessage();      // "اطلاعات  با موفقيت ثبت گرديد"
    static QString notSavedMessage();   // "عدم ثبت اطلاعات"
    static QString noDateMessage();     // "ثبت اطلاعات بدون تاريخ امکان ندارد"
    static QString deleteRowQuestion(); // "آيا مايل به حذف اين رديف هستيد؟"
    static QString capitalSharh();      // "حساب سرمايه"

private:
    int documentOf(const QString& date) const;

    db::Books m_books;
};

} // namespace accounting
