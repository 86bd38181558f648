#include "ui/function_keys.h"

#include "ui/aedit.h"
#include "ui/aform.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

namespace ui {

using namespace Qt::StringLiterals;

QStringList FunctionKeyMarks(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        return {u"(Esc)"_s, u"خروج"_s};
    case Qt::Key_PageUp:
        return {u"PgDwn"_s, u"PD"_s};
    case Qt::Key_PageDown:
        return {u"PgUp"_s, u"PU"_s};
    case Qt::Key_F1:
        return {u"(F1)"_s, u"راهنما"_s};
    case Qt::Key_F2:
        return {u"(F2)"_s, u"ذخيره"_s};
    case Qt::Key_F3:
        return {u"(F3)"_s, u"قبلي"_s};
    case Qt::Key_F4:
        return {u"(F4)"_s, u"بعدي"_s};
    case Qt::Key_Insert:
        return {u"(Ins)"_s, u"جديد"_s};
    case Qt::Key_F5:
        return {u"(F5)"_s};
    case Qt::Key_F6:
        return {u"(F6)"_s};
    case Qt::Key_F7:
        return {u"(F7)"_s};
    case Qt::Key_F8:
        return {u"(F8)"_s};
    case Qt::Key_F9:
        return {u"(F9)"_s, u"پرينت"_s};
    case Qt::Key_F10:
        return {u"(F10)"_s, u"خريد"_s};
    case Qt::Key_F11:
        return {u"(F11)"_s, u"فروش"_s};
    case Qt::Key_F12:
        return {u"(F12)"_s};
    case Qt::Key_Minus:
        return {u"(+)"_s, u"انتخاب"_s};
    default:
        return {};
    }
}

namespace {

QPushButton* findIn(QWidget* container, const QStringList& marks)
{
    for (QObject* child : container->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow())
            continue;
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            for (const QString& mark : marks) {
                if (button->text().contains(mark))
                    return button;
            }
            continue; // buttons are not searched inside
        }
        if (QPushButton* found = findIn(widget, marks))
            return found;
    }
    return nullptr;
}

} // namespace

QPushButton* FindShortcutButton(QWidget* form, int key)
{
    const QStringList marks = FunctionKeyMarks(key);
    if (!form || marks.isEmpty())
        return nullptr;
    return findIn(form, marks);
}

namespace {

// Notes whether a dialog or message opened while it lives.
class DialogWatch final : public QObject {
public:
    DialogWatch() { qApp->installEventFilter(this); }
    ~DialogWatch() override { qApp->removeEventFilter(this); }
    bool opened = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            opened = opened || (w->isWindow() && w->isModal());
        }
        return false;
    }
};

bool insideGrid(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(w))
            return true;
    return false;
}

} // namespace

bool PressShortcutButton(QWidget* form, int key)
{
    QPushButton* button = FindShortcutButton(form, key);
    if (!button)
        return false;
    if (button->isEnabled() && button->isVisible()) {
        // Taking the focus runs the field's exit check; a refused value has shown its message
        // once and keeps the focus, so the command does not run (nor say it again). The message
        // runs an event loop in which the form may close: then nothing is pressed.
        QWidget* focused = QApplication::focusWidget();
        const QPointer<AEdit> field = qobject_cast<AEdit*>(focused);
        // A grid is left to its screen: entering a cell again runs the cell's own handlers.
        const QPointer<QWidget> had = insideGrid(focused) ? nullptr : focused;
        const QPointer<QPushButton> pressed = button;
        button->setFocus(Qt::ShortcutFocusReason);
        if (!pressed || (field && field->ExitRefused()))
            return true;
        DialogWatch dialogs;
        button->click();
        // Once a dialog or message the command opened has closed, the keyboard goes back to the
        // box the user typed in, unless the command sent it elsewhere (or closed the form).
        if (dialogs.opened && pressed && had && had != pressed &&
            pressed->window()->focusWidget() == pressed && had->window() == pressed->window() &&
            had->isVisible() && had->isEnabled())
            had->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

FunctionKeyDispatcher::FunctionKeyDispatcher(std::function<QWidget*()> activeForm, QObject* parent)
    : QObject(parent),
      m_activeForm(activeForm ? std::move(activeForm) : &FunctionKeyDispatcher::defaultActiveForm)
{
}

QWidget* FunctionKeyDispatcher::defaultActiveForm()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        return nullptr;
    if (auto* frame = qobject_cast<QMainWindow*>(window)) {
        if (auto* area = frame->findChild<QMdiArea*>()) {
            if (QMdiSubWindow* child = area->activeSubWindow())
                return child->widget();
        }
    }
    return window;
}

bool FunctionKeyDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier) || QApplication::activePopupWidget())
        return false;
    if (FunctionKeyMarks(key->key()).isEmpty())
        return false;
    // The minus of the main keyboard selects; the keypad's minus still types into amounts.
    if (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier))
        return false;
    auto* form = qobject_cast<AForm*>(m_activeForm());
    if (!form)
        return false; // not one of the program's own forms: the key is left alone
    return PressShortcutButton(form, key->key());
}

} // namespace ui
