#include "ui/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

void FocusReturn::install()
{
    static FocusReturn* keeper = nullptr;
    if (keeper)
        return;
    keeper = new FocusReturn(qApp);
    qApp->installEventFilter(keeper);
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow() || !window->isModal())
        return false;
    if (type == QEvent::Show) {
        QWidget* active = QApplication::activeWindow();
        if (active && active != window)
            m_openers.insert(window, {active, active->focusWidget()});
        return false;
    }
    const Opener opener = m_openers.take(window);
    if (!opener.window)
        return false;
    // After the dialog is really gone: a dialog opened from this one may be showing by then.
    QTimer::singleShot(0, opener.window, [opener] {
        QWidget* active = QApplication::activeWindow();
        if (!opener.window || !opener.window->isVisible() || (active && active->isVisible()))
            return;
        opener.window->activateWindow();
        if (opener.focus && opener.focus->isVisible())
            opener.focus->setFocus(Qt::ActiveWindowFocusReason);
    });
    return false;
}

} // namespace ui
