#pragma once

#include "accounting/statement.h"
#include "db/row_source.h"

#include <QList>

namespace accounting {

// The statement screen's rows as its grid lists them: a field per column, as the screen shows it
// (the balance without its sign, its label, the row's number …). The grid reads only the rows
// it draws; the totals of the amount columns are added up here without a cell being made.
class StatementRowSource final : public db::RowSource {
public:
    explicit StatementRowSource(QList<StatementRow> rows);

    int recordCount() const override { return int(m_rows.size()); }
    bool seek(int record) override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;
    int fieldPosition(const QString& name) const override;
    QVariant valueAt(int position) const override;
    std::optional<Sums> sums(const QStringList& fields) const override;

private:
    QList<StatementRow> m_rows;
    int m_current = 0;
};

} // namespace accounting
