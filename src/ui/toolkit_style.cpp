/*
 * Draws the label of a right-to-left push button that has both an icon and text as one centred
 * block, with the icon at the right-hand end. Every other control element goes to the base proxy
 * style unchanged, and so does any button that lacks an icon or text or runs left to right.
 */
#include "ui/toolkit_style.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace ui {

void ToolkitStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (element != CE_PushButtonLabel || !button || button->direction != Qt::RightToLeft ||
        button->icon.isNull() || button->text.isEmpty()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Icon and text centred together, the icon on the right (where a right-to-left line starts).
    const QRect area = button->rect;
    // The block is the icon width + 4 + the text width. For example, a 200-wide button with a
    // 16-pixel icon and 60-pixel text gives a total of 80 and left = x + 60, so the text spans
    // x+60 to x+120 and the icon starts at x+124. qMax pins left to the button's edge when the
    // block is wider than the button.
    const int spacing = 4;
    const int textWidth = button->fontMetrics.horizontalAdvance(button->text);
    const QSize iconSize = button->iconSize;
    const int total = iconSize.width() + spacing + textWidth;
    const int left = area.x() + qMax(0, (area.width() - total) / 2);
    const QRect iconRect(left + textWidth + spacing, area.y() + (area.height() - iconSize.height()) / 2,
                         iconSize.width(), iconSize.height());
    const QRect textRect(left, area.y(), textWidth, area.height());

    // The icon's mode and state follow the button, so a disabled or checked button gets the
    // matching pixmap variant.
    const bool enabled = button->state & State_Enabled;
    const QIcon::Mode mode = enabled ? QIcon::Normal : QIcon::Disabled;
    const QIcon::State state = (button->state & State_On) ? QIcon::On : QIcon::Off;
    painter->drawPixmap(iconRect,
                        button->icon.pixmap(iconSize, painter->device()->devicePixelRatio(), mode, state));
    proxy()->drawItemText(painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, button->palette, enabled,
                          button->text, QPalette::ButtonText);
}

} // namespace ui
