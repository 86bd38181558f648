/*
 * Reads a health snapshot of the books and compares two snapshots. integrity_check runs only under
 * the SQLite dialect, so integrity stays empty on a server. Reconciliation lines and failures are
 * joined into checks. bookDamage reports a changed integrity string and each check absent from the
 * earlier reading, so findings already present before are not counted.
 */
#include "support/book_health.h"

#include "accounting/reconciliation.h"
#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query_routines.h"

namespace testsupport {

using namespace Qt::StringLiterals;

BookHealth readBookHealth(const db::Books& books)
{
    BookHealth health;
    if (dynamic_cast<const db::SqliteDialect*>(&books.connection().dialect()))
        health.integrity = db::ScalarText(books, u"pragma integrity_check"_s);
    const accounting::ReconciliationResult r = accounting::reconcile(books);
    health.checks = r.lines + r.failures;
    return health;
}

QStringList bookDamage(const BookHealth& before, const BookHealth& after)
{
    QStringList damage;
    if (after.integrity != before.integrity)
        damage << u"integrity_check: "_s + after.integrity;
    for (const QString& line : after.checks)
        if (!before.checks.contains(line))
            damage << u"check: "_s + line;
    return damage;
}

} // namespace testsupport
