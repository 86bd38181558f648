/*
 * Formats a time for the 12-hour clock of the log-on windows.
 */
#include "shell/clock_text.h"

namespace shell {

QString ClockText(const QTime& time)
{
    const bool afternoon = time.hour() >= 12;
    int hour = time.hour() % 12;
    // Hour 0 becomes 12: 00:05:09 shows as 12:05:09 with the morning word, and 13:07:00 as
    // 01:07:00 with the afternoon word.
    if (hour == 0)
        hour = 12;
    const QString hms = QStringLiteral("%1:%2:%3")
                            .arg(hour, 2, 10, QLatin1Char('0'))
                            .arg(time.minute(), 2, 10, QLatin1Char('0'))
                            .arg(time.second(), 2, 10, QLatin1Char('0'));
    return (afternoon ? QStringLiteral("عصر ") : QStringLiteral("صبح ")) + hms;
}

} // namespace shell
