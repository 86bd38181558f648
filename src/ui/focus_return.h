#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

// Gives the keyboard back to the screen that opened a modal dialog or message once it closes:
// its window is activated again and the field that had the focus gets it back. Window managers
// usually do this for a dialog with a parent; without one (or for a message with no parent) no
// window would be active and the function keys would do nothing until a click.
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
    QHash<QObject*, Opener> m_openers; // by the modal window that is showing
};

} // namespace ui
