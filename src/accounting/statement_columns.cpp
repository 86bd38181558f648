/*
 * Builds a report::Column whose alignment follows its kind: Text columns are aligned to the start,
 * all other kinds to the end.
 */
#include "accounting/statement_columns.h"

namespace accounting {

report::Column reportColumn(const QString& title, report::CellKind kind, int width, bool summed)
{
    report::Column c;
    c.title = title;
    c.kind = kind;
    c.width = width;
    c.summed = summed;
    c.align = kind == report::CellKind::Text ? report::Align::Start : report::Align::End;
    return c;
}

} // namespace accounting
