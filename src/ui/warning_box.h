#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace ui {

// The small self-closing box captioned "اخطار": a message, a warning icon and an OK button.
// Its width follows the text (text width + 100, at least 200) and, with a non-negative number
// of seconds, a one-second timer closes it when they have run out.
class WarningBox final : public QDialog {
    Q_OBJECT
public:
    WarningBox(const QString& text, int seconds, QWidget* parent = nullptr);

    // Shows the box modally and returns when it was closed (by OK or by the timer).
    static void ShowWarning(const QString& text, int seconds, QWidget* parent = nullptr);

    int secondsLeft() const { return m_secondsLeft; }
    QPushButton* okButton() const { return m_ok; }

private:
    void tick();

    QLabel* m_label;
    QPushButton* m_ok;
    QTimer* m_timer;
    int m_secondsLeft;
};

} // namespace ui
