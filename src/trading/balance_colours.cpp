/*
 * Provides the fixed colours of the trade screens' balance line and loss figures, and the
 * relative-luminance contrast ratio by which any text and background pair can be measured.
 */
#include "trading/balance_colours.h"

#include <cmath>

namespace trading::BalanceColours {

QColor strip()
{
    return QColor(0x00, 0x00, 0x80); // navy, as the grids' fixed cells
}

QColor owes()
{
    return QColor(0xFF, 0xFF, 0x00);
}

QColor owed()
{
    return QColor(0xFF, 0x8C, 0x8C);
}

QColor plain()
{
    return QColor(0xFF, 0xFF, 0xFF);
}

QColor loss()
{
    return QColor(0x90, 0x00, 0x00);
}

namespace {

// The relative luminance of an sRGB colour.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Channels at or below 0.04045 are scaled linearly; larger ones follow the power curve, so
        // 0.5 maps to about 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Argument order does not matter: black and white give (1 + 0.05) / (0 + 0.05) = 21 either
    // way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace trading::BalanceColours
