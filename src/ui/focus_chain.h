#pragma once

#include <Qt>

#include <functional>

class QEvent;
class QKeyEvent;
class QString;
class QWidget;

// Moving the focus the way the data-entry screens expect: Enter goes to the next control of the
// same container, Home and Shift+Tab to the previous control, Up/Down to named controls.
namespace ui {

// Visible, enabled and a tab stop.
bool CanTakeFocus(const QWidget* widget);
// The first entry field of `container` in tab order: a control that takes the keyboard and is
// neither a button, a tab bar nor a read-only box; without one, the first control that takes the
// keyboard at all. Null when none does.
QWidget* FirstField(QWidget* container);
// The next control after `from` in tab order that lies in the same parent, wrapping around;
// nullptr when there is none.
QWidget* NextInContainer(const QWidget* from);
// The previous control before `from` in the tab order of its window, wrapping around.
QWidget* PreviousInTabOrder(const QWidget* from);

// The moves themselves; false when there was nowhere to go.
bool FocusNextInContainer(QWidget* from);
bool FocusPrevious(QWidget* from);
// Focuses the control of that name (without regard to case) in the same window.
bool FocusNamed(QWidget* from, const QString& name);

// Moves the focus to the next (or previous) control of the window's tab order that is not
// `container` or inside it, wrapping around; for leaving a grid with Tab.
bool FocusPastContainer(QWidget* container, bool forward);

// The moves of the edit and combo controls for a key without modifiers: Enter to the next
// control of the same container, Up/Down to the controls named `upOrder`/`downOrder` (when they
// can take the focus). True when the key was used.
bool HandleMoveKeys(QWidget* control, QKeyEvent* event, const QString& upOrder, const QString& downOrder);

// Tab with an OnPressTab handler: the handler gets the key and may change it; true when it
// swallowed it (set it to 0).
bool HandlePressTab(const std::function<void(int& key, Qt::KeyboardModifiers shift)>& handler, QEvent* event);

// Enter (without Ctrl) moves to the next control of the same container; true when it was Enter.
bool HandleEnterKey(QWidget* control, QKeyEvent* event);

} // namespace ui
