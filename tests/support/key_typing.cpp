#include "support/key_typing.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace testsupport {

namespace {

// A press and its release, as a keyboard sends them: a press that closes or frees the widget
// (a cell editor closed under a message) sends the release to whatever has the focus then.
template <typename Press, typename Release>
void pressAndRelease(QWidget* widget, Press press, Release release)
{
    const QPointer<QWidget> target = widget;
    press(widget);
    QWidget* after = target ? target.data() : QApplication::focusWidget();
    if (after)
        release(after);
}

void click(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    pressAndRelease(
        widget, [&](QWidget* w) { QTest::keyPress(w, key, modifiers); },
        [&](QWidget* w) { QTest::keyRelease(w, key, modifiers); });
}

} // namespace

bool showActive(QWidget& window)
{
    window.show();
    // On a desktop the window manager activates the window; without one it is done here.
    if (QGuiApplication::platformName() == QStringLiteral("xcb"))
        window.activateWindow();
    else
        QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    // The keyboard reaches the window's field a moment after the activation.
    (void)QTest::qWaitFor(
        [&] { return QApplication::focusWidget() && window.isAncestorOf(QApplication::focusWidget()); },
        1000);
    return window.isActiveWindow();
}

void typeText(QWidget* target, const QString& text)
{
    const QPointer<QWidget> first = target;
    for (QChar c : text) {
        // The rest of the text goes where the focus went when a key freed the widget.
        QWidget* widget = first ? first.data() : QApplication::focusWidget();
        if (!widget) {
            QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
            return;
        }
        if (c.unicode() < 128 && c.isPrint()) {
            const char ascii = char(c.unicode());
            pressAndRelease(
                widget, [&](QWidget* w) { QTest::keyPress(w, ascii); },
                [&](QWidget* w) { QTest::keyRelease(w, ascii); });
        } else {
            pressAndRelease(
                widget,
                [&](QWidget* w) {
                    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
                },
                [&](QWidget* w) {
                    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
                });
        }
    }
}

// What has the keyboard focus; on a desktop the window manager hands the keyboard back a moment
// after a window closed, and a user types on only once it has.
static QWidget* focusTarget()
{
    (void)QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000);
    QWidget* w = QApplication::focusWidget();
    if (!w)
        QTest::qFail("nothing has the keyboard focus", __FILE__, __LINE__);
    return w;
}

void typeIntoFocus(const QString& text)
{
    if (QWidget* w = focusTarget())
        typeText(w, text);
}

void pressInFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = focusTarget())
        click(w, key, modifiers);
}

} // namespace testsupport
