#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace ui {

// Runs a command of a screen; a refused store or a failed request ends the command and its cause
// is shown in Persian. The screen stays as it was, with what the user typed. False when the
// command failed.
bool Guarded(const std::function<void()>& command);

// The same, naming the command in the message: "ذخیره حساب انجام نشد." and the cause.
bool Guarded(const QString& what, const std::function<void()>& command);

// Connects a button's (or action's) signal to a member command of `receiver`, guarded: no
// exception of the command leaves the event loop.
template <typename Sender, typename Signal, typename Receiver, typename Result>
QMetaObject::Connection ConnectCommand(Sender* sender, Signal signal, Receiver* receiver,
                                       Result (Receiver::*command)())
{
    return QObject::connect(sender, signal, receiver, [receiver, command] {
        Guarded([receiver, command] { (receiver->*command)(); });
    });
}

// The same for a command written in place.
template <typename Sender, typename Signal>
QMetaObject::Connection ConnectCommand(Sender* sender, Signal signal, QObject* context,
                                       std::function<void()> command)
{
    return QObject::connect(sender, signal, context, [command = std::move(command)] { Guarded(command); });
}

} // namespace ui
