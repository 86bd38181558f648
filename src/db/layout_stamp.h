#pragma once

#include <QString>

#include <compare>
#include <optional>

namespace db {

// The layout a company file is in, as its settings row stamps it (`ac_t_nn$Config.Vrsn`):
// "1404" is the first layout this program made, "1404.N" the layout after upgrade step N.
// Older programs stamped lower years ("1385", "1399") or nothing; a file without a stamp is
// older than every layout.
struct LayoutStamp {
    int series = 0; // the year of the program that began the numbering
    int step = 0;   // upgrade steps done within the series

    // "" (no stamp) → {0, 0}; "1404" → {1404, 0}; "1404.7" → {1404, 7}; anything else → nothing.
    static std::optional<LayoutStamp> parse(const QString& text);
    QString text() const;

    auto operator<=>(const LayoutStamp&) const = default;
};

inline constexpr int layoutSeries = 1404;

// The layout this program builds and upgrades to: the series and its last upgrade step.
LayoutStamp programLayout();

} // namespace db
