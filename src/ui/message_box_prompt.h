#pragma once

#include "ui/prompt.h"

#include <QMessageBox>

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

// The message box's buttons for a prompt's buttons, and its button for an answer.
QMessageBox::StandardButtons StandardButtonsOf(Prompt::Buttons buttons);
QMessageBox::StandardButton StandardButtonOf(Prompt::Answer answer);

} // namespace ui
