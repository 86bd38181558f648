#pragma once

// What a run over the screens must not have damaged in the books: the database file itself, the
// balance of every day's journal document, and the consistency checks that `kelvaran-cli check`
// runs (accounting::reconcile).
#include <QMap>
#include <QString>
#include <QStringList>

namespace db {
class Books;
}

namespace testsupport {

struct BookHealth {
    QString integrity;                   // "ok" from SQLite's own check; empty on a server
    QMap<qint64, qint64> unbalancedDays; // document number → Σ(debit − credit) where not 0
    QStringList checks;                  // what the consistency checks found, and checks that failed
};

BookHealth readBookHealth(const db::Books& books);

// What went wrong between two readings: a damaged file, a document that balanced before and does
// not now (or is off by another amount), a finding of the checks that was not there before.
// Empty when the books are as sound as they were.
QStringList bookDamage(const BookHealth& before, const BookHealth& after);

} // namespace testsupport
