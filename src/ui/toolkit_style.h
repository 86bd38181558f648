#pragma once

#include <QProxyStyle>

namespace ui {

// The application's style with one mend for right-to-left screens: a push button with an icon
// keeps its text next to the icon. (Qt's own drawing aligns the text to the far edge of a wide
// right-to-left button, away from its icon.)
class ToolkitStyle final : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

} // namespace ui
