#pragma once

#include "db/params.h"
#include "ui/agrid_row_source.h"

#include <QHash>
#include <QString>

#include <memory>

namespace db {
class AQuery;
class Books;
} // namespace db

namespace ui {

class AGridModel;
struct AGridTotals;

// A grid's query as the rows it shows: the statement is run once and its fields are turned into
// cells only when a cell is drawn or read.
class AGridQuerySource final : public AGridRowSource {
public:
    explicit AGridQuerySource(std::unique_ptr<db::AQuery> query);
    ~AGridQuerySource() override;

    int recordCount() const override;
    bool seek(int record) override;
    bool hasField(const QString& name) const override;
    QVariant value(const QString& name) const override;

private:
    std::unique_ptr<db::AQuery> m_query;
};

// The statement text before its last " ORDER BY" (any case) and the ordering itself.
struct SplitStatement {
    QString body;
    QString ordering;
};
SplitStatement SplitAtOrderBy(const QString& sql);

// Loads a grid from a statement: the rows, and the footer totals of every total column that is a
// field of the result, from one aggregate statement over the same rows. Expression columns and
// columns the statement does not give are counted from the cells.
void LoadGridFromQuery(AGridModel& model, const db::Books& books, const QString& sql,
                       const db::Params& params, bool editable);

} // namespace ui
