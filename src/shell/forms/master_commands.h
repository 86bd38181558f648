#pragma once

#include "db/books.h"

namespace session {
class ProgramState;
}

namespace shell {

class MainWindow;

// Connects the main-window commands of the chart of accounts, the item list and the recurring
// descriptions (N2, N3, N171), the reminders (N182, N186) and the phone book (N37) to their screens.
void InstallMasterCommands(MainWindow& main, session::ProgramState& state, const db::Books& books);

} // namespace shell
