#include "support/key_typing.h"

#include <QApplication>
#include <QTest>

namespace testsupport {

bool showActive(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128 && c.isPrint()) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

namespace {

// The field that has the keyboard. Right after a dialog closed the window manager is still giving
// the activation back to the window under it, as it is when the user types the next key: that
// moment is waited for; a keyboard that never comes back is still an error.
QWidget* keyboardFocus()
{
    QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    return QApplication::focusWidget();
}

} // namespace

void typeIntoFocus(const QString& text)
{
    if (QWidget* w = keyboardFocus())
        typeText(w, text);
    else
        QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
}

void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = keyboardFocus())
        QTest::keyClick(w, key, modifiers);
    else
        QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
}

} // namespace testsupport
