#pragma once

#include <QRadioButton>

namespace ui {

// A radio button whose Enter moves to the next control of the same container.
class ARadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit ARadioButton(QWidget* parent = nullptr);
    ARadioButton(const QString& text, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace ui
