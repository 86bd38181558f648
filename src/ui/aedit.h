#pragma once

#include "ui/edit_text.h"

#include <QLineEdit>

#include <functional>

namespace ui {

class FarsiKeeper;

// The edit control of every screen and the cell editor of the grid. Its style decides what it
// accepts and how it shows it:
//  - Normal: free text.
//  - Numeric / CommaNumeric: digits only; "-" types "000" and "+" types "00"; CommaNumeric
//    groups the digits with "," as they are typed, keeping the caret after the same digit.
//  - Date: a JalaliDate; leaving the field rewrites "1403/7/3" as "1403/07/03" or refuses it.
//  - Time: "930" becomes "09:30" when the field is left; hours above 24 or minutes above 59
//    are refused.
// A refused value shows its message and keeps the focus. Enter moves to the next control of
// the same container, Home and Shift+Tab to the previous one, Up/Down to the controls named by
// UpOrder/DownOrder.
class AEdit : public QLineEdit {
    Q_OBJECT
public:
    using Style = EditStyle;

    explicit AEdit(QWidget* parent = nullptr);
    AEdit(Style style, QWidget* parent = nullptr);

    Style editStyle() const { return m_style; }
    void setEditStyle(Style style);

    int Farsi() const;
    void SetFarsi(int farsi);

    int getDecimal() const { return m_decimal; }
    void setDecimal(int decimals) { m_decimal = decimals; }

    // Values through the text (see edit_text.h for the rules).
    qint64 readIntVal() const;
    double readRealVal() const;
    void writeIntVal(qint64 value);
    void writeRealVal(double value);
    qint64 IntVal() const { return readIntVal(); }
    double RealVal() const { return readRealVal(); }

    // The checks. IsDate, IsNumeric and IsTime normalise the text when it passes; Validate runs
    // the check of the style and shows its message when it fails.
    bool IsDate();
    bool IsNumeric();
    bool IsTime();
    bool Validate();

    // Sets the text through the style's typing rules and fires the change as if typed.
    void setText2(const QString& text);
    QString Text2() const { return text(); }

    void setUpOrder(const QString& name) { m_upOrder = name; }
    void setDownOrder(const QString& name) { m_downOrder = name; }
    QString UpOrder() const { return m_upOrder; }
    QString DownOrder() const { return m_downOrder; }

    // Tab pressed: the handler gets the key and may change it (0 swallows it).
    std::function<void(int& key, Qt::KeyboardModifiers shift)> OnPressTab;

    // The grid runs its own checks and moves for its cell editors.
    void setCheckOnExit(bool check) { m_checkOnExit = check; }
    void setMovesFocus(bool moves) { m_movesFocus = moves; }
    // The last time the focus left, the value was refused (its message shown): a function key
    // that took the focus away must not then run its command on the refused value.
    bool ExitRefused() const { return m_exitRefused; }

    // The messages and captions of the checks.
    static QString TimeMessage(); // "فيلد زمان بايد بصورت 12:30 يا 1230 باشد."
    static QString TimeCaption(); // "اشكال در زمان"

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Writes the typed text over in its proper form and tells it as typed.
    void writeTyped(const QString& text, int caret);
    void applyStyle();
    void typed(const QString& text);

    Style m_style = Style::Normal;
    FarsiKeeper* m_farsi;
    int m_decimal = 0;
    QString m_upOrder;
    QString m_downOrder;
    bool m_checkOnExit = true;
    bool m_movesFocus = true;
    bool m_checking = false;
    bool m_retyping = false; // writing the typed text over in its proper form
    bool m_exitRefused = false;
};

} // namespace ui
