#pragma once

#include "db/books.h"
#include <QString>
#include <QStringList>

namespace shell {

// The consistency checks run at every start: cheques without their journal lines (A, B),
// waybills with missing parts (C, repaired with a placeholder waybill), and cheques whose dates
// are malformed (D, E). Each check gives at most one message; a check whose statement fails
// reports the engine's text and the others still run.
class StartUpChecks {
public:
    StartUpChecks(const db::Books& db, QString yearSuffix, QString workingDate);

    QString receivedChequesWithoutEntries() const; // A
    QString issuedChequesWithoutEntries() const;   // B
    QString waybillsWithMissingParts();            // C (repairs)
    QString receivedChequesWithBadDates() const;   // D
    QString issuedChequesWithBadDates() const;     // E

    // All five in order; the messages to show, each non-empty.
    QStringList runAll();

private:
    QString table(const QString& declared) const; // a year table of m_suffix
    QString badDates(const QString& table, const QStringList& dates, const QStringList& optionalDates,
                     const QString& start) const;
    void repairWaybill(const QString& ladingNo, const QString& date);

    db::Books m_db;
    QString m_suffix;
    QString m_date;
};

} // namespace shell
