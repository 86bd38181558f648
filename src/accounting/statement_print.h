#pragma once

#include "accounting/statement.h"
#include "accounting/statement_lines.h"
#include "report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace accounting {

// One printed line (a row of the work table `SooratHesab`).
struct PrintedStatementRow {
    int sid = 0;     // 1 for the brought-forward row, then 2, 3, …
    qint64 sid1 = 0; // the journal line's SID (0 on the brought-forward and day rows)
    QString nema;    // the waybill ("رسيد بار")
    QString tarikh;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    qint64 mandeh = 0; // signed running balance
    QString ind;
    double quantity = 0;
    double weight = 0;
    double fi = 0;

    // On paper a zero balance reads as creditor: "بد" only when the party owes.
    QString typeLabel() const;
};

// A statement ready for paper: the heading values and the rows of the chosen layout.
struct PrintedStatement {
    QString accNo;
    QString accName;
    QString melliCode;
    QString picturePath; // the account's picture (printed when the file exists)
    QString fromDate;    // where the statement really starts (after the last settlement when asked)
    QString toDate;
    StatementLayout layout = StatementLayout::Plain;
    QList<PrintedStatementRow> rows;
    qint64 sumBed = 0;
    qint64 sumBes = 0;
    double sumQuantity = 0;
    double sumWeight = 0;
    QString balanceLine; // the account's balance line on the to-date

    qint64 lastBalance() const { return rows.isEmpty() ? 0 : rows.last().mandeh; }
    // "صورتحساب جناب: " + name + "      شماره : " + account + "   کدملی:" + national code
    QString heading() const;
};

// The range of the bulk print "چاپ صورتحساب روز".
struct BulkStatementRequest {
    QString fromAccNo; // accounts compared on as many leading digits as each bound has
    QString toAccNo;
    bool handPicked = false; // the operator's hand-picked list (`ac_t_nn$AccountSelected`) instead
    bool onlyWithBalance = false;
    QString fromDate = QStringLiteral("1301/01/01");
    QString toDate = QStringLiteral("8499/12/29");
    StatementLayout layout = StatementLayout::Plain;
};

// The printed statements: the rows of `SooratHesab` (rebuilt for every print), the graphical
// layout (A4, with quantities), the banded layout (plain, signed off with the note on errors)
// and the bulk print over a range of accounts.
class StatementPrint {
public:
    StatementPrint(db::Books books, StatementContext context);

    // Empty rows for an account the user may not see.
    PrintedStatement build(const StatementRequest& request);

    report::Report graphicalReport(const PrintedStatement& statement) const;
    report::Report bandedReport(const PrintedStatement& statement) const;

    // The accounts the bulk print prints: those of the range whose movement in the period
    // Σ(Bed − Bes) is above 0 (with "فقط حسابهاي داراي مانده", also a balance other than 0 on the
    // to-date), in number order.
    QStringList bulkAccounts(const BulkStatementRequest& request) const;

    // The printed statement of the account's lines (as statementLines gives them) from `fromDate`,
    // the request's effective from-date, after the balance brought forward; nothing is stored.
    PrintedStatement assemble(const StatementRequest& request, const QString& fromDate, qint64 broughtForward,
                              const QList<StatementLine>& lines) const;
    // Replaces the rows of `SooratHesab` (in the caller's transaction, if any).
    void store(const QList<PrintedStatementRow>& rows);

private:
    static QList<PrintedStatementRow> printRows(const QList<StatementLine>& lines, StatementLayout layout);

    db::Books m_books;
    StatementContext m_context;
};

// The account's balance line on the to-date as statements show it; the balance over all dates
// names no date.
QString statementBalanceLine(const db::Books& books, const StatementContext& context, const QString& accNo,
                             const QString& toDate);
// The same line for the balance on the to-date read with the statement's lines, and the account's
// name.
QString statementBalanceLine(const db::Books& books, const StatementContext& context, const QString& accNo,
                             const QString& toDate, qint64 balance, const QString& name);

// The statement screen's rows as a spreadsheet ("فایل اکسل (F2)").
report::Report statementSpreadsheet(const QList<StatementRow>& rows, const QString& title);

} // namespace accounting
