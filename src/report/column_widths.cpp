/*
 * Shares a page's width among a table's columns in one of three ways, tried in order: spare room
 * handed out by weight, width taken from the wrapping columns, or every minimum scaled alike.
 */
#include "report/column_widths.h"

#include <algorithm>
#include <numeric>

namespace report {

namespace {

double sumOf(const QList<ColumnNeed>& needs, double ColumnNeed::*member)
{
    return std::accumulate(needs.begin(), needs.end(), 0.0,
                           [member](double sum, const ColumnNeed& need) { return sum + need.*member; });
}

} // namespace

QList<double> fitColumnWidths(const QList<ColumnNeed>& needs, double available)
{
    QList<double> widths;
    widths.reserve(needs.size());
    if (needs.isEmpty())
        return widths;
    const double natural = sumOf(needs, &ColumnNeed::natural);
    if (natural <= available) {
        // A weight below 1 counts as 1. Example: naturals 100 and 50 with weights 1 and 3 in 250
        // leave 100 spare, giving 125 and 125.
        const int weights =
            std::accumulate(needs.begin(), needs.end(), 0,
                            [](int sum, const ColumnNeed& need) { return sum + std::max(1, need.weight); });
        const double spare = available - natural;
        for (const ColumnNeed& need : needs)
            widths.append(need.natural + spare * std::max(1, need.weight) / weights);
        return widths;
    }
    const double minimum = sumOf(needs, &ColumnNeed::minimum);
    if (minimum < available) {
        // Only the room the wrapping columns can give up is taken from them.
        const double shrink = (natural - available) / (natural - minimum);
        for (const ColumnNeed& need : needs)
            widths.append(need.natural - (need.natural - need.minimum) * shrink);
        return widths;
    }
    // When every minimum is zero the scale is 0 and each width comes out 0.
    const double scale = minimum > 0 ? available / minimum : 0;
    for (const ColumnNeed& need : needs)
        widths.append(need.minimum * scale);
    return widths;
}

} // namespace report
