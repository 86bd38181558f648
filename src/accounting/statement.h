#pragma once

#include "accounting/statement_context.h"
#include "accounting/statement_lines.h"
#include "db/books.h"

#include <QList>
#include <QString>

namespace accounting {

// How a statement is printed: plain lines, one line per day, or lines with their quantities.
enum class StatementLayout { Plain = 0, DayTotals = 1, Detailed = 2 };

// What a statement dialog asks for (`ReportAccNo`, `ReportFromDate`, `ReportToDate`,
// `SinceLastSettlement`, `StatementLayout`).
struct StatementRequest {
    QString accNo;
    QString fromDate = QStringLiteral("1301/01/01");
    QString toDate = QStringLiteral("8499/12/29");
    bool sinceLastSettlement = false;
    StatementLayout layout = StatementLayout::Plain;
};

// One line of the statement screen (a row of `ac_t_nn$SooratHesab`).
struct StatementRow {
    int idCol = 0; // 0 for the brought-forward row, then 1, 2, … in statement order
    QString tarikh;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    qint64 mandeh = 0; // signed running balance after the line
    qint64 ladingNo = 0;
    QString ind;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 itemNo = 0;
    QString sanadType;
    QString shakhes; // what opens the operation that wrote the line
    int rowInForm = 0;
    int year = 0;

    qint64 shownMandeh() const { return mandeh < 0 ? -mandeh : mandeh; }
    QString label() const; // "بد", "بس", empty for a zero balance
};

// The statement of one account between two dates, oldest first, with its running balance. The
// rows of the screen are kept in `ac_t_nn$SooratHesab` per operator; the lines come from the
// journal (see StatementLines for which kinds and how they are ordered).
class Statement {
public:
    Statement(db::Books books, StatementContext context);

    // Income accounts (group 70) give nothing to a user without the manager flag.
    bool refuses(const QString& accNo) const;

    // The last date up to `toDate` at the end of which the account's balance was 0; empty when it
    // never was.
    QString lastSettlementDate(const QString& accNo, const QString& toDate) const;
    // The from-date a request really starts on: with "since last settlement", the first date of
    // the account's lines after its last settlement (its first date when it was never settled).
    QString effectiveFromDate(const StatementRequest& request) const;

    // The screen shows a balance brought forward only when the range starts after the year's first
    // day.
    bool bringsForward(const QString& fromDate) const;

    // Σ(Bed − Bes) of the account's lines dated before `date`.
    qint64 balanceBefore(const QString& accNo, const QString& date) const;

    // Builds the operator's screen rows for the request (replacing all the operator's earlier rows)
    // and returns them. Empty for a refused account.
    QList<StatementRow> buildScreenRows(const StatementRequest& request);
    // The screen rows of the account's lines from `fromDate` (the request's effective from-date),
    // after the balance brought forward when the range starts after the year's first day.
    QList<StatementRow> screenRows(const QString& fromDate, qint64 balanceBeforeFrom,
                                   const QList<StatementLine>& lines) const;
    // Replaces the operator's rows in `ac_t_nn$SooratHesab` (in the caller's transaction, if any).
    void storeScreenRows(const QList<StatementRow>& rows);
    // The operator's rows as they are stored, in year and line order.
    QList<StatementRow> storedRows() const;

    const db::Books& books() const { return m_books; }
    const StatementContext& context() const { return m_context; }
    int year() const; // the fiscal year as a number

private:
    db::Books m_books;
    StatementContext m_context;
};

// The date after a JalaliDate ("1403/12/30" → "1404/01/01"); the text itself when it is no date.
QString nextDay(const QString& jalaliDate);

} // namespace accounting
