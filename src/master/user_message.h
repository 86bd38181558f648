#pragma once

#include <QString>

namespace master {

// A message a service hands to its form, shown exactly as given: a plain notice or the
// self-closing warning box ("اخطار") with its seconds.
struct UserMessage {
    enum class Kind { None, Notice, Box };
    Kind kind = Kind::None;
    QString text;
    int seconds = 0; // Box only
    QString title;   // Notice only; empty = the program's title

    static UserMessage notice(const QString& text, const QString& title = {})
    {
        return {Kind::Notice, text, 0, title};
    }
    static UserMessage box(const QString& text, int seconds) { return {Kind::Box, text, seconds, {}}; }
    bool isEmpty() const { return kind == Kind::None; }
};

} // namespace master
