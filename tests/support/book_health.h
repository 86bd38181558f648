#pragma once

// What a run over the screens must not have damaged in the books: the database file itself, and
// the consistency checks that `kelvaran-cli check` runs (accounting::reconcile): every day's
// receipts and payments balance, every settled waybill's lines balance, every cheque has its
// journal lines, commissions match the settlements, dates are well formed.
#include <QString>
#include <QStringList>

namespace db {
class Books;
}

namespace testsupport {

struct BookHealth {
    QString integrity;  // "ok" from SQLite's own check; empty on a server
    QStringList checks; // what the consistency checks found, and checks that could not run
};

BookHealth readBookHealth(const db::Books& books);

// What went wrong between two readings: a damaged file, a finding of the checks that was not
// there before. Empty when the books are as sound as they were.
QStringList bookDamage(const BookHealth& before, const BookHealth& after);

} // namespace testsupport
