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

void typeIntoFocus(const QString& text)
{
    if (QWidget* w = QApplication::focusWidget())
        typeText(w, text);
    else
        QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
}

void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = QApplication::focusWidget())
        QTest::keyClick(w, key, modifiers);
    else
        QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
}

} // namespace testsupport
