#pragma once

#include "db/books.h"

#include <QList>
#include <QString>

namespace accounting {

// One journal line as a statement lists it.
struct StatementLine {
    qint64 sid = 0;
    QString tarikh;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    qint64 ladingNo = 0;
    QString ind;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 itemNo = 0;
    QString type;
    QString shakhes;   // the reference that opens the operation that wrote the line
    int row = 0;       // the sales-grid row of a sale line
    int printRank = 0; // the line's place on paper, from 1
};

// The account's lines dated from ≤ Tarikh ≤ to, of the kinds a statement shows: cheques
// ('CS', 'CD'), daily receipts and payments ('D', 'DD'), opening balances ('S'), every sale type
// ('F…'), settlements and old carriage ('BB', 'RK'), and carriage ('K') of waybills that still
// exist. In the screen's order: by date, a day's credits first, larger ones first, then the rest as
// written. Paper orders a day's equal credits by waybill (`printRank`; see inPrintOrder).
QList<StatementLine> statementLines(const db::Books& books, const QString& accNo, const QString& fromDate,
                                    const QString& toDate);

// The statement's lines of a range with the account's balances around it, read in one pass over
// the account's lines: every kind of line counts in a balance, only the kinds above are listed.
struct StatementReading {
    QList<StatementLine> lines; // as statementLines gives them
    qint64 balanceBefore = 0;   // Σ(Bed − Bes) of the lines dated before fromDate
    qint64 balanceAtEnd = 0;    // Σ(Bed − Bes) of the lines dated on or before toDate
};
StatementReading readStatement(const db::Books& books, const QString& accNo, const QString& fromDate,
                               const QString& toDate);

// The lines in the order paper lists them.
QList<StatementLine> inPrintOrder(QList<StatementLine> lines);

} // namespace accounting
