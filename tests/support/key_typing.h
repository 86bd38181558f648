#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace testsupport {

// Shows a window and waits until it is the active one (key presses and focus need that).
bool showActive(QWidget& window);

// Types text into a widget as key presses, Persian letters included (QTest::keyClicks takes only
// ASCII). Each character is one press and release carrying that character.
void typeText(QWidget* widget, const QString& text);
// The same into whatever has the keyboard focus.
void typeIntoFocus(const QString& text);
// One key into whatever has the keyboard focus.
void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace testsupport
