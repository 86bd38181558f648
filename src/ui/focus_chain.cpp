/*
 * Walks Qt's circular focus chain to find and move between controls. CanTakeFocus is the shared
 * test used by the searches. FirstField, NextInContainer and PreviousInTabOrder only look. The
 * Focus* functions move the focus, using those searches or a name lookup. The Handle* functions
 * turn key events into those moves for edit controls, and report whether the key was used.
 */
#include "ui/focus_chain.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace ui {

bool CanTakeFocus(const QWidget* widget)
{
    // Visibility is tested against the window, so a control hidden only because its whole window
    // is hidden still qualifies. The policy must include the Tab bit, so click-only controls are
    // excluded.
    return widget && widget->isVisibleTo(widget->window()) && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

namespace {

bool isEntryField(const QWidget* w)
{
    // The button and tab bar test comes first. Any other widget type not listed below, such as a
    // combo box, counts as an entry field.
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTabBar*>(w))
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return true;
}

} // namespace

QWidget* FirstField(QWidget* container)
{
    if (!container)
        return nullptr;
    QWidget* anyControl = nullptr;
    // The focus chain runs through the whole window; the container's controls are those inside it.
    for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
        if (!container->isAncestorOf(w) || !CanTakeFocus(w))
            continue;
        // The proxy is what actually receives focus, so it is the one tested and returned.
        QWidget* target = w->focusProxy() ? w->focusProxy() : w;
        if (isEntryField(target))
            return target;
        if (!anyControl)
            anyControl = target;
    }
    return anyControl;
}

QWidget* NextInContainer(const QWidget* from)
{
    if (!from)
        return nullptr;
    const QWidget* container = from->parentWidget();
    // Only direct siblings match, not controls nested deeper. The loop ends on returning to
    // `from`, which gives the wrap-around.
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        if (w->parentWidget() == container && CanTakeFocus(w))
            return w;
    }
    return nullptr;
}

QWidget* PreviousInTabOrder(const QWidget* from)
{
    if (!from)
        return nullptr;
    const QWidget* window = from->window();
    for (QWidget* w = from->previousInFocusChain(); w && w != from; w = w->previousInFocusChain()) {
        // The window widget itself is skipped, as are controls of other windows the chain may pass
        // through.
        if (w->window() == window && w != window && CanTakeFocus(w))
            return w;
    }
    return nullptr;
}

bool FocusNextInContainer(QWidget* from)
{
    QWidget* next = NextInContainer(from);
    if (!next)
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

bool FocusPrevious(QWidget* from)
{
    QWidget* previous = PreviousInTabOrder(from);
    if (!previous)
        return false;
    previous->setFocus(Qt::BacktabFocusReason);
    return true;
}

bool FocusNamed(QWidget* from, const QString& name)
{
    if (!from || name.isEmpty())
        return false;
    // The search is recursive over the whole window. The first name match decides: if it cannot
    // take focus, the result is false without trying later matches.
    const auto children = from->window()->findChildren<QWidget*>();
    for (QWidget* w : children) {
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) {
            QWidget* target = w->focusProxy() ? w->focusProxy() : w;
            // Unlike CanTakeFocus, any policy other than NoFocus is enough here, so click-only
            // controls can be reached by name.
            if (!target->isVisibleTo(target->window()) || !target->isEnabled() ||
                target->focusPolicy() == Qt::NoFocus)
                return false;
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

bool FocusPastContainer(QWidget* container, bool forward)
{
    // `container` must not be null; it is dereferenced here without a check.
    const QWidget* window = container->window();
    for (QWidget* w = forward ? container->nextInFocusChain() : container->previousInFocusChain();
         w && w != container; w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == window && w != window && !container->isAncestorOf(w) && CanTakeFocus(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

bool HandleMoveKeys(QWidget* control, QKeyEvent* e, const QString& upOrder, const QString& downOrder)
{
    // A key with Ctrl, Alt or Shift is left to the control.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter counts as used even when there is no next control to go to.
        FocusNextInContainer(control);
        break;
    case Qt::Key_Up:
        if (!FocusNamed(control, upOrder))
            return false;
        break;
    case Qt::Key_Down:
        if (!FocusNamed(control, downOrder))
            return false;
        break;
    default:
        return false;
    }
    e->accept();
    return true;
}

bool HandlePressTab(const std::function<void(int& key, Qt::KeyboardModifiers shift)>& handler, QEvent* event)
{
    if (!handler || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    int code = key->key();
    handler(code, key->modifiers());
    // Only a handler that sets the code to 0 swallows the key. Any other change leaves the event
    // unhandled.
    return code == 0;
}

bool HandleEnterKey(QWidget* control, QKeyEvent* e)
{
    // Shift or Alt with Enter still moves on here; only Ctrl is excluded.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & Qt::ControlModifier)) {
        FocusNextInContainer(control);
        e->accept();
        return true;
    }
    return false;
}

} // namespace ui
