#pragma once

#include <QString>

namespace ui {

// The one door for every message the program shows the user: notices, questions, errors and
// the self-closing warning box. Screens never open message boxes themselves; tests install a
// scripted implementation that records each message and answers each question.
class Prompt {
public:
    enum class Kind { Notice, Question, Error, Warning };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~Prompt() = default;

    // Plain notice with an OK button. An empty title shows the program's title.
    virtual void notice(const QString& text, const QString& title = {}) = 0;
    // Error box (a failed command, an engine error).
    virtual void error(const QString& text, const QString& title = {}) = 0;
    // Confirmation in a right-aligned box; the title defaults to the program's title.
    virtual Answer ask(const QString& text, Buttons buttons, const QString& title = {},
                       Answer defaultAnswer = Answer::Yes) = 0;
    // The self-closing box captioned "اخطار": closes itself after `seconds`,
    // waits for OK when `seconds` is negative.
    virtual void showWarning(const QString& text, int seconds) = 0;

    // Shorthand for a Yes/No question answered Yes.
    bool confirm(const QString& text, const QString& title = {});

    // The prompt in force for the process. A GUI prompt is installed by default.
    static Prompt& current();
    // Installs `prompt` (not owned) as the current one; nullptr restores the GUI prompt.
    // Returns the prompt installed before, so that a temporary one can put it back.
    static Prompt* install(Prompt* prompt);

    static QString systemTitle();  // "سيستم کلواران"
    static QString warningTitle(); // "اخطار"
};

// The warning box of the current prompt, under the name the screens use.
void ShowWarning(const QString& text, int seconds);

} // namespace ui
