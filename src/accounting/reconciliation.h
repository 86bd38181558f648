#pragma once

#include "db/books.h"

#include <QString>
#include <QStringList>

namespace accounting {

// What the checks of the books found: the sentences in their fixed order, and the checks that
// could not run (each with the database's message); a check that could not run found nothing.
struct ReconciliationResult {
    QStringList lines;
    QStringList failures;
    bool foundNothing = true;

    // Clean: nothing found and every check ran.
    bool clean() const { return foundNothing && failures.isEmpty(); }
};

// The consistency checks of the journal against the cheques, the receipts and payments, the
// settlements and the goods receipts of the open year. Only reads.
ReconciliationResult reconcile(const db::Books& books);

} // namespace accounting
