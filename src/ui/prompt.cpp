/*
 * Keeps the process-wide prompt: the installed one when set, otherwise a static message-box
 * prompt, so installing nullptr returns to the GUI.
 */
#include "ui/prompt.h"

#include "ui/message_box_prompt.h"

namespace ui {

namespace {
Prompt* g_installed = nullptr;
}

bool Prompt::confirm(const QString& text, const QString& title)
{
    return ask(text, Buttons::YesNo, title, Answer::Yes) == Answer::Yes;
}

Prompt& Prompt::current()
{
    if (g_installed)
        return *g_installed;
    // Built on the first call that finds nothing installed, so it may never be created.
    static MessageBoxPrompt gui;
    return gui;
}

Prompt* Prompt::install(Prompt* prompt)
{
    Prompt* previous = g_installed;
    g_installed = prompt;
    return previous;
}

QString Prompt::systemTitle()
{
    return QStringLiteral("سيستم کلواران");
}

QString Prompt::warningTitle()
{
    return QStringLiteral("اخطار");
}

void ShowWarning(const QString& text, int seconds)
{
    Prompt::current().showWarning(text, seconds);
}

} // namespace ui
