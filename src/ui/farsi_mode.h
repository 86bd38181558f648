#pragma once

#include <QObject>

class QWidget;

// The Farsi setting that every edit, combo box and grid column carries (0..3): bit 1 asks for
// the Persian keyboard, bit 0 for right-to-left reading.
namespace ui {

inline bool FarsiKeyboardWanted(int farsi)
{
    return (farsi & 2) != 0;
}
inline bool FarsiRightToLeft(int farsi)
{
    return (farsi & 1) != 0;
}
Qt::LayoutDirection FarsiDirection(int farsi);

// Keeps one control's Farsi value in step with the keyboard. On focus the control's reading
// direction is applied. Qt offers no portable way to switch the keyboard layout, so the wanted
// language is only remembered; where the desktop reports a change of input language while the
// control has the focus, the keyboard bit follows it (the direction bit stays).
class FarsiKeeper final : public QObject {
    Q_OBJECT
public:
    // `textDirection`: whether the control's text direction follows the Farsi value (numbers,
    // dates and times always read left to right).
    FarsiKeeper(QWidget* control, int farsi, bool textDirection);

    int farsi() const { return m_farsi; }
    void setFarsi(int farsi);
    void setTextDirection(bool follows);
    // Applies the value to the control now.
    void apply();

signals:
    void farsiChanged(int farsi);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void inputLocaleChanged();

    QWidget* m_control;
    int m_farsi;
    bool m_textDirection;
};

} // namespace ui
