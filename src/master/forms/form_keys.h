#pragma once

#include "master/user_message.h"

class QWidget;

// What the screens of this folder share: their function keys and the way they show a service's
// message.
namespace master::forms {

// Every button of `form` whose caption carries a key mark ("(F2)", "(F7)", "(Esc)", "(Ins)") is
// pressed by that key while the form is active, when the button is visible and enabled. F12
// starts the desktop's calculator.
void BindFunctionKeys(QWidget* form);

// Shows a service's message through the current prompt (nothing for an empty one).
void ShowMessage(const UserMessage& message);

} // namespace master::forms
