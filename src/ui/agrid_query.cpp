/*
 * Wraps an opened query as a grid's row source and loads a grid from a statement.
 * LoadGridFromQuery opens the statement with its parameters. For total columns that are plain
 * named fields of the result, it runs a second statement that counts the rows and sums those
 * fields over the statement without its ordering. The open query then goes to the model, which
 * reads cells through AGridQuerySource one record at a time, together with the totals keyed by
 * lower-case column name.
 */
#include "ui/agrid_query.h"

#include "db/books.h"
#include "db/query.h"
#include "ui/agrid_model.h"

namespace ui {

using namespace Qt::StringLiterals;

AGridQuerySource::AGridQuerySource(std::unique_ptr<db::AQuery> query) : m_query(std::move(query)) {}

AGridQuerySource::~AGridQuerySource() = default;

int AGridQuerySource::recordCount() const
{
    return m_query->RecordCount();
}

bool AGridQuerySource::seek(int record)
{
    if (record < 0 || record >= m_query->RecordCount())
        return false;
    // The source counts records from 0 while the query's record numbers start at 1, so record 0
    // becomes setRecNo(1).
    m_query->setRecNo(record + 1);
    return true;
}

bool AGridQuerySource::hasField(const QString& name) const
{
    return m_query->fieldIndex(name) >= 0;
}

QVariant AGridQuerySource::value(const QString& name) const
{
    return hasField(name) ? m_query->value(name) : QVariant();
}

SplitStatement SplitAtOrderBy(const QString& sql)
{
    // Only the last match is cut, found without regard to case by upper-casing a copy: for "select
    // a from t order by a" the body is "select a from t" and the ordering is " order by a". The
    // search needs the space before ORDER.
    const int at = sql.toUpper().lastIndexOf(u" ORDER BY"_s);
    if (at < 0)
        return {sql, {}};
    return {sql.left(at), sql.mid(at)};
}

void LoadGridFromQuery(AGridModel& model, const db::Books& books, const QString& sql,
                       const db::Params& params, bool editable)
{
    auto query = std::make_unique<db::AQuery>(books);
    query->prepare(sql);
    query->bindAll(params);
    query->open();

    // One aggregate statement gives the count and the sums, instead of reading every cell.
    QStringList sums;
    QStringList summed;
    for (const AGridColumn& column : model.columns()) {
        // Skipped are columns without a total, expression columns, names db::isValidName rejects
        // (the name is pasted into the statement text) and names the result does not have; none of
        // these gets an entry in totals.
        if (!column.hasTotal() || column.hasExpression() || !db::isValidName(column.Name) ||
            query->fieldIndex(column.Name) < 0)
            continue;
        // Each sum is aliased "sum" plus the name, so column Price gives "sum(Price) sumPrice",
        // which is read back below under the same alias.
        sums << u"sum("_s + column.Name + u") sum"_s + column.Name;
        summed << column.Name;
    }
    QHash<QString, AGridTotals> totals;
    if (!summed.isEmpty()) {
        db::AQuery aggregate(books);
        // The ordering is dropped because the statement becomes the derived table Z. The same
        // parameters are bound because the body keeps its placeholders.
        aggregate.prepare(u"select count(*) cnt, "_s + sums.join(u", "_s) + u" from ("_s +
                          SplitAtOrderBy(sql).body + u") Z"_s);
        aggregate.bindAll(params);
        aggregate.open();
        const int count = int(aggregate.AsInteger(u"cnt"_s));
        for (const QString& name : std::as_const(summed)) {
            AGridTotals t;
            // The all and visible totals both start from the same sum and the same row count.
            t.all = t.visible = aggregate.AsFloat(u"sum"_s + name);
            t.allCount = t.visibleCount = count;
            // Keys are lower-cased, so the model receives them in lower case whatever the column's
            // spelling.
            totals.insert(name.toLower(), t);
        }
    }
    // Ownership of the query moves into the source, which is handed to the model; `query` is null
    // after this line.
    model.InitialForUseQuery(std::make_unique<AGridQuerySource>(std::move(query)), editable, totals);
}

} // namespace ui
