#pragma once

// Driving modal dialogs from a test: the test is blocked in the dialog's exec(), so what the
// user does in it is queued before the key press that opens it.

#include "support/key_typing.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace modaltest {

// Timers waiting for a modal dialog; a test that failed before its dialog came must not leave
// one behind for the next test.
inline QList<QPointer<QTimer>> pendingModalTimers;

// Runs `action` on the next modal dialog other than `current` once it is shown: the test itself
// is blocked in that dialog's exec() meanwhile.
inline void whenModal(const std::function<void(QWidget*)>& action, QWidget* current = nullptr)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    pendingModalTimers.append(timer);
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != current && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // The platform may hand the activation back to the window below for a moment.
            for (int i = 0; i < 200 && QApplication::activeWindow() != modal; ++i) {
                modal->activateWindow();
                QTest::qWait(10);
            }
            action(modal);
        }
    });
    timer->start();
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
    return testsupport::showActive(*w);
}

// Drops the dialog actions a failed test left waiting.
inline void forgetPendingModals()
{
    for (const QPointer<QTimer>& t : std::as_const(pendingModalTimers))
        delete t.data();
    pendingModalTimers.clear();
}

// A key as the user presses it in a dialog: it goes to the dialog's focused control.
inline void pressIn(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget();
    QTest::keyClick(target ? target : dialog, key);
}

template <typename T> inline T* child(QWidget* parent, const QString& name)
{
    T* w = parent->findChild<T*>(name);
    if (!w)
        qFatal("no child %s", qPrintable(name));
    return w;
}

} // namespace modaltest
