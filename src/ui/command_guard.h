#pragma once

#include <functional>

namespace ui {

// Runs a command of a screen; a failed statement ends the command and its text is shown.
// False when the command failed.
bool Guarded(const std::function<void()>& command);

} // namespace ui
