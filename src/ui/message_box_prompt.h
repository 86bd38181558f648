#pragma once

#include "ui/prompt.h"

namespace ui {

// The prompt the running program uses: Qt message boxes, right to left.
class MessageBoxPrompt final : public Prompt {
public:
    void notice(const QString& text, const QString& title = {}) override;
    void error(const QString& text, const QString& title = {}) override;
    Answer ask(const QString& text, Buttons buttons, const QString& title = {},
               Answer defaultAnswer = Answer::Yes) override;
    void showWarning(const QString& text, int seconds) override;
};

} // namespace ui
