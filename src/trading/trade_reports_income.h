#pragma once

#include "report/report.h"

#include <QList>
#include <QString>

namespace db {
class Books;
}

// What the business earned: the income summary over the income and expense accounts, and the
// commission kept per consignor.
namespace trading {

// The journal's figures of a period over groups 70 (income) and 80 (expenses).
struct IncomeSummary {
    qint64 credits = 0;  // Σ Bes of group 70
    qint64 debits = 0;   // Σ Bed of group 70
    qint64 expenses = 0; // Σ(Bed − Bes) of group 80
    qint64 profitBalance() const { return credits - debits; }
    qint64 netIncome() const { return profitBalance() - expenses; }
};

IncomeSummary incomeSummary(const db::Books& books, const QString& fromDate, const QString& toDate);
// Its statement; the values are the dates.
QString incomeSummaryStatement(const db::Books& books);

// The balance with the word that reads it: "4,000,000  سود", a loss "120,000  زیان".
QString profitBalanceText(qint64 balance);

// "جمع درآمد کلي حجره".
report::Report incomeSummaryReport(const IncomeSummary& summary, const QString& fromDate,
                                   const QString& toDate, const QString& businessName);

// The accounts the ledger balance list shown before the income summary covers.
inline const QString IncomeFromAccount = QStringLiteral("700001");
inline const QString IncomeToAccount = QStringLiteral("809999");

struct ConsignorCommission {
    QString accNo;
    QString accOnvan;
    qint64 commission = 0; // Σ of the settlements' commission, or a purchase's profit
};

struct CommissionParams {
    QString fromDate;
    QString toDate;
    QString fromAccNo;
    QString toAccNo;
};

// Per consignor of the range, the settlements of waybills dated in the period, largest first.
QList<ConsignorCommission> commissionByConsignor(const db::Books& books, const CommissionParams& params);

// "درآمد برحسب صاحب بار".
report::Report commissionReport(const QList<ConsignorCommission>& rows, const CommissionParams& params,
                                const QString& businessName);

} // namespace trading
