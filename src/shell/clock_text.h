#pragma once

#include <QString>
#include <QTime>

namespace shell {

// The clock of the log-on and working-date windows: 12-hour "hh:mm:ss" with "صبح " before
// a morning time and "عصر " before an afternoon time.
QString ClockText(const QTime& time);

} // namespace shell
