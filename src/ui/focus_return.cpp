#include "ui/focus_return.h"

#include "ui/focus_chain.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

bool usable(const QWidget* w, const QWidget* window)
{
    return w && w->isVisible() && w->isEnabled() && w->window() == window;
}

// The modal window that the user has to answer before `window` takes keys; null when none.
QWidget* modalOver(const QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !modal->isVisible() || window->windowType() == Qt::Popup)
        return nullptr;
    if (modal->windowModality() == Qt::ApplicationModal)
        return modal;
    for (QWidget* p = modal->parentWidget(); p; p = p->parentWidget())
        if (p->window() == window)
            return modal;
    return nullptr;
}

} // namespace

void GiveKeyboardBack(QWidget* window, QWidget* fallback)
{
    if (!window || !window->isVisible() || modalOver(window))
        return;
    QWidget* focus = window->focusWidget();
    if (!usable(focus, window))
        focus = usable(fallback, window) ? fallback : FirstField(window);
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    if (focus && QApplication::focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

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
    if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate)
        return false;
    auto* window = qobject_cast<QWidget*>(watched);
    if (!window || !window->isWindow())
        return false;
    if (type == QEvent::WindowActivate)
        windowActivated(window);
    else if (window->isModal())
        type == QEvent::Show ? dialogShown(window) : dialogHidden(window);
    return false;
}

QWidget* FocusReturn::openerOf(QWidget* dialog) const
{
    QWidget* active = QApplication::activeWindow();
    if (active && active != dialog && active->isVisible())
        return active;
    // Shown right after another dialog closed, before the window manager has activated anything:
    // the window that dialog came from, else the dialog's own parent window.
    if (active && active != dialog) {
        const Opener earlier = m_openers.value(active);
        if (earlier.window && earlier.window->isVisible())
            return earlier.window;
    }
    QWidget* parent = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    return parent && parent->isVisible() ? parent : nullptr;
}

void FocusReturn::dialogShown(QWidget* dialog)
{
    if (QWidget* opener = openerOf(dialog))
        m_openers.insert(dialog, {opener, opener->focusWidget()});
}

void FocusReturn::dialogHidden(QWidget* dialog)
{
    const Opener opener = m_openers.take(dialog);
    if (!opener.window)
        return;
    // After the dialog is really gone: the code that showed it may move the focus first (back
    // into a refused field), or open another dialog.
    QTimer::singleShot(0, opener.window, [opener] { GiveKeyboardBack(opener.window, opener.focus); });
}

void FocusReturn::windowActivated(QWidget* window)
{
    QPointer<QWidget> modal = modalOver(window);
    if (!modal)
        return;
    QTimer::singleShot(0, modal, [modal] {
        if (modal && modal->isVisible() && QApplication::activeWindow() != modal)
            modal->activateWindow();
    });
}

} // namespace ui
