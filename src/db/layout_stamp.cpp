/*
 * Reads a company file's layout stamp text into a series and step and writes it back. It also
 * gives the layout this program targets, whose step is the last migration's step.
 */
#include "db/layout_stamp.h"

#include "db/schema_upgrade.h"

#include <QRegularExpression>

namespace db {

using namespace Qt::StringLiterals;

std::optional<LayoutStamp> LayoutStamp::parse(const QString& text)
{
    const QString stamp = text.trimmed();
    if (stamp.isEmpty())
        return LayoutStamp{};
    // Four digits, then optionally a dot and one to four digits. "1404.12" gives {1404, 12}, while
    // "1404." and "14040" give nothing.
    static const QRegularExpression form(u"^(\\d{4})(?:\\.(\\d{1,4}))?$"_s);
    const QRegularExpressionMatch m = form.match(stamp);
    if (!m.hasMatch())
        return std::nullopt;
    return LayoutStamp{m.captured(1).toInt(), m.hasCaptured(2) ? m.captured(2).toInt() : 0};
}

QString LayoutStamp::text() const
{
    // A zero series is the unstamped file, so it writes back as "", the text that parses to {0,
    // 0}.
    if (series == 0)
        return {};
    const QString year = QString::number(series);
    return step == 0 ? year : year + u'.' + QString::number(step);
}

LayoutStamp programLayout()
{
    return {layoutSeries, migrations().isEmpty() ? 0 : migrations().last().step};
}

} // namespace db
