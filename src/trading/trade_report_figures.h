#pragma once

#include "foundation/date_text.h"

#include <QString>
#include <QtGlobal>

#include <cmath>

// Figures shared by the trade reports.
namespace trading {

// Whole currency units, halves away from zero as printed amounts have always been rounded.
inline qint64 wholeUnits(double value)
{
    return static_cast<qint64>(std::llround(value));
}

// Quantities and weights as the trade reports print them: one decimal, halves away from zero.
inline double oneDecimal(double value)
{
    return std::round(value * 10.0) / 10.0;
}

// The date line of a report: the long date for one day, else the from and to dates.
inline QString periodLine(const QString& fromDate, const QString& toDate)
{
    foundation::ReportParams range;
    range.fromDate = fromDate;
    range.toDate = toDate;
    return foundation::ReportRangeCaption(range);
}

} // namespace trading
