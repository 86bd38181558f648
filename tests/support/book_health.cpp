#include "support/book_health.h"

#include "accounting/reconciliation.h"
#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

namespace testsupport {

using namespace Qt::StringLiterals;

BookHealth readBookHealth(const db::Books& books)
{
    BookHealth health;
    if (dynamic_cast<const db::SqliteDialect*>(&books.connection().dialect()))
        health.integrity = db::ScalarText(books, u"pragma integrity_check"_s);
    db::AQuery q = db::OpenQuery(books, u"select SanadNo, sum(Bed - Bes) as Off from "_s +
                                            books.yearTable(db::tables::Sanads) +
                                            u" group by SanadNo having sum(Bed - Bes) <> 0"_s);
    for (; !q.Eof(); q.Next())
        health.unbalancedDays.insert(q.AsInteger(u"SanadNo"_s), q.AsInteger(u"Off"_s));
    const accounting::ReconciliationResult r = accounting::reconcile(books);
    health.checks = r.lines + r.failures;
    return health;
}

QStringList bookDamage(const BookHealth& before, const BookHealth& after)
{
    QStringList damage;
    if (after.integrity != before.integrity)
        damage << u"integrity_check: "_s + after.integrity;
    for (auto it = after.unbalancedDays.cbegin(); it != after.unbalancedDays.cend(); ++it)
        if (before.unbalancedDays.value(it.key()) != it.value())
            damage << u"document %1 is off by %2 (was %3)"_s.arg(it.key())
                          .arg(it.value())
                          .arg(before.unbalancedDays.value(it.key()));
    for (const QString& line : after.checks)
        if (!before.checks.contains(line))
            damage << u"check: "_s + line;
    return damage;
}

} // namespace testsupport
