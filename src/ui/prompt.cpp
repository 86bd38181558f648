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
    static MessageBoxPrompt gui;
    return gui;
}

void Prompt::install(Prompt* prompt)
{
    g_installed = prompt;
}

QString Prompt::systemTitle()
{
    return QStringLiteral("سيستم کلواران");
}

QString Prompt::warningTitle()
{
    return QStringLiteral("اخطار");
}

} // namespace ui
