#pragma once

// Driving screens and modal dialogs from the keyboard in an offscreen test. A test that opens a
// modal dialog is blocked in its exec(), so what the user does in it is queued before the key
// press that opens it.

#include "support/key_typing.h"
#include "support/scripted_prompt.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

// Timers waiting for a modal dialog; a test that failed before its dialog came must not leave
// one behind for the next test.
inline QList<QPointer<QTimer>> pendingModalTimers;

// Runs `action` on the next modal window that opens above `current` (by default the modal
// window active now, if any). The returned flag turns true once that window has closed again.
// The offscreen platform does not give the activation back when a window closes, as a desktop
// does: the window below is activated again by hand.
inline std::shared_ptr<bool> whenModal(std::function<void(QWidget*)> action, QWidget* current = nullptr)
{
    auto done = std::make_shared<bool>(false);
    QPointer<QWidget> before = current ? current : QApplication::activeModalWidget();
    QPointer<QWidget> below = QApplication::activeWindow();
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    pendingModalTimers.append(timer);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        QWidget* w = QApplication::activeModalWidget();
        // The scripted prompt's own boxes answer themselves (support/scripted_prompt.h).
        if (!w || w == before || !w->isVisible() || w->objectName() == scriptedPromptBoxName())
            return;
        timer->stop();
        timer->deleteLater();
        QPointer<QWidget> modal = w;
        auto* back = new QTimer(qApp);
        back->setInterval(5);
        QObject::connect(back, &QTimer::timeout, qApp, [=] {
            if (modal && modal->isVisible())
                return;
            back->stop();
            back->deleteLater();
            if (below && below->isVisible())
                QApplication::setActiveWindow(below);
            *done = true;
        });
        back->start();
        QApplication::setActiveWindow(w);
        for (int i = 0; i < 200 && QApplication::activeWindow() != w; ++i) {
            w->activateWindow();
            QTest::qWait(10);
        }
        if (QApplication::activeWindow() != w)
            qWarning() << "the modal window did not become active:" << w
                       << "active:" << QApplication::activeWindow();
        action(w);
    });
    timer->start();
    return done;
}

// Drops the dialog actions a failed test left waiting.
inline void forgetPendingModals()
{
    for (const QPointer<QTimer>& t : std::as_const(pendingModalTimers))
        delete t.data();
    pendingModalTimers.clear();
}

// A dialog nobody answers would block the test for ever: after five seconds it is rejected.
class ModalGuard : public QObject {
public:
    ModalGuard()
    {
        m_timer.setInterval(250);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            m_ticks = modal == m_seen ? m_ticks + 1 : 0;
            m_seen = modal;
            if (modal && m_ticks >= 20) {
                qWarning("an unanswered dialog was closed: %s", qPrintable(modal->windowTitle()));
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                m_ticks = 0;
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    QPointer<QWidget> m_seen;
    int m_ticks = 0;
};

// The window gets the keyboard again after a dialog closed (its function keys need that).
inline bool activate(QWidget* w)
{
    return showActive(*w);
}

// Lets queued work run (deferred cell handlers, account lookups).
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
}

// A key into whatever has the focus, then the work it queued.
inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    pressInFocus(key, mods);
    settle();
}

inline void type(const QString& text)
{
    typeIntoFocus(text);
}

// Types the text and leaves the field with Enter.
inline void enter(const QString& text = {})
{
    if (!text.isEmpty())
        type(text);
    press(Qt::Key_Return);
}

// A key as the user presses it in a dialog: it goes to the dialog's focused control.
inline void pressIn(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget();
    QTest::keyClick(target ? target : dialog, key);
}

// The item list or the account list: types the start of a name (type-ahead) and takes the row.
inline std::shared_ptr<bool> pickFromList(const QString& start)
{
    return whenModal([start](QWidget*) {
        typeIntoFocus(start);
        pressInFocus(Qt::Key_Return);
    });
}

// The window a `whenModal` action got, as the dialog class the test expects. Another window ends
// the test program: the rest of the action would drive the wrong window.
template <typename Dialog> inline Dialog* as(QWidget* window)
{
    auto* dialog = qobject_cast<Dialog*>(window);
    if (!dialog)
        qFatal("the modal window is not a %s: %s", Dialog::staticMetaObject.className(),
               window ? window->metaObject()->className() : "nothing");
    return dialog;
}

} // namespace testsupport
