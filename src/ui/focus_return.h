#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Keeps the keyboard with the window the user works in, whatever the window manager does when
// a dialog closes:
//  - once a modal dialog or message closes, the window that opened it is active again, with the
//    focus where the program put it meanwhile (a field it sends the user back to), else in the
//    field that had it, else in its first field;
//  - while a modal dialog is up, a window it blocks that becomes active (the window manager gives
//    the focus back to the main window when a list over a dialog closes) hands the activation
//    back to the dialog.
// Without this the function keys and typed text would go nowhere until a click.
class FocusReturn final : public QObject {
    Q_OBJECT
public:
    // Installs one keeper on the application (again does nothing).
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;

    struct Opener {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    void dialogShown(QWidget* dialog);
    void dialogHidden(QWidget* dialog);
    void windowActivated(QWidget* window);
    QWidget* openerOf(QWidget* dialog) const;

    QHash<QObject*, Opener> m_openers; // by the modal window that is showing
};

// Activates `window` and gives its keyboard to the focus it holds, or to `fallback`, or to its
// first field, unless another modal window is up over it.
void GiveKeyboardBack(QWidget* window, QWidget* fallback = nullptr);

} // namespace ui
