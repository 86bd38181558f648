#pragma once

// Driving the trade screens from the keyboard in an offscreen test: keys into whatever has the
// focus, and answers for the windows that open modally on the way.
#include "support/key_typing.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace tradingtest {

// Lets queued work run (deferred cell handlers, account lookups).
inline void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
}

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    testsupport::pressInFocus(key, mods);
    settle();
}

inline void type(const QString& text)
{
    testsupport::typeIntoFocus(text);
}

// Types the text and leaves the field with Enter.
inline void enter(const QString& text = {})
{
    if (!text.isEmpty())
        type(text);
    press(Qt::Key_Return);
}

// Runs `act` on the next modal window that opens above the present one; `done` turns true once
// that window has closed again.
inline std::shared_ptr<bool> whenModal(std::function<void(QWidget*)> act)
{
    auto done = std::make_shared<bool>(false);
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QPointer<QWidget> below = QApplication::activeWindow();
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        // The offscreen platform does not give the activation back when the window closes, as a
        // desktop does: the window below is activated again by hand.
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
        if (!QTest::qWaitForWindowActive(w))
            qWarning() << "the modal window did not become active:" << w << "active:" << QApplication::activeWindow()
                       << "popup:" << QApplication::activePopupWidget();
        if (qEnvironmentVariableIsSet("TRADING_TEST_TRACE"))
            qWarning() << "modal" << w->metaObject()->className() << w->objectName() << "focus"
                       << QApplication::focusWidget();
        act(w);
    });
    timer->start();
    return done;
}

// The item list or the account list: types the start of a name (type-ahead) and takes the row.
inline std::shared_ptr<bool> pickFromList(const QString& start)
{
    return whenModal([start](QWidget*) {
        testsupport::typeIntoFocus(start);
        testsupport::pressInFocus(Qt::Key_Return);
    });
}

} // namespace tradingtest
