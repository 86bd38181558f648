#pragma once

#include "db/books.h"
#include "db/params.h"
#include "db/query.h"
#include "db/record.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace db {

// The rows a list shows, read one field at a time as the list draws them. Services hand lists to
// screens this way (or as plain structs); a screen never sees a statement.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int recordCount() const = 0;
    // Positions on a record (0-based); false when there is no such record.
    virtual bool seek(int record) = 0;
    virtual bool hasField(const QString& name) const = 0;
    // A field of the current record (null when the field does not exist).
    virtual QVariant value(const QString& name) const = 0;
    // A field's position for valueAt, -1 when there is no such field: a list that reads many
    // records finds its fields once instead of naming them at every record.
    virtual int fieldPosition(const QString& name) const;
    // A field of the current record by its position (null for a position not given out).
    virtual QVariant valueAt(int position) const;

    // The count of the records and the sum of each of `fields` over them, when the source can
    // give them without reading every record; nothing otherwise (the list adds the cells up).
    struct Sums {
        int count = 0;
        QHash<QString, double> byField; // lower-case field name → sum
    };
    virtual std::optional<Sums> sums(const QStringList& fields) const;

private:
    mutable QStringList m_positionNames; // the names behind the positions given out
};

// A statement's rows, read at once; the sums come from one aggregate statement over the same
// rows, so a long list's totals cost one statement instead of a pass over every cell.
class QueryRows final : public RowSource {
public:
    QueryRows(const Books& books, QString sql, Params params = {});

    int recordCount() const override;
    bool seek(int record) override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    int fieldPosition(const QString& name) const override;
    QVariant valueAt(int position) const override;
    std::optional<Sums> sums(const QStringList& fields) const override;

    // The current record as plain values.
    Record record() const;

private:
    Books m_books;
    QString m_sql;
    Params m_params;
    AQuery m_query;
};

// Rows held in memory: a list a service worked out, or a test's rows.
class RecordRows final : public RowSource {
public:
    explicit RecordRows(QList<Record> records);

    int recordCount() const override { return int(m_records.size()); }
    bool seek(int record) override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;

private:
    QList<Record> m_records;
    int m_current = 0;
};

// The statement text before its last " ORDER BY" (any case), and the ordering itself.
struct SplitStatement {
    QString body;
    QString ordering;
};
SplitStatement SplitAtOrderBy(const QString& sql);

} // namespace db
