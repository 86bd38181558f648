/*
 * Copies query results into a report table by mapping each column to a record field once, then
 * reading every remaining row through that map.
 */
#include "report/query_rows.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace report {

void appendQueryRows(Table& table, QSqlQuery& query)
{
    QList<int> fields;
    const QSqlRecord record = query.record();
    for (int c = 0; c < table.columns.size(); ++c) {
        const QString& key = table.columns.at(c).key;
        // A keyless column at position 4 of a three-field record maps to -1, and so does an
        // unknown key through indexOf; both give null cells.
        fields.append(key.isEmpty() ? (c < record.count() ? c : -1) : record.indexOf(key));
    }
    while (query.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (const int field : fields)
            row.append(field < 0 ? QVariant() : query.value(field));
        table.rows.append(row);
    }
}

} // namespace report
