#pragma once

#include "db/books.h"

namespace session {
class ProgramState;
}

namespace shell {

class MainWindow;

// Connects the main-window commands of the bookkeeping screens (accounts and items, receipts
// and payments, the cash reports and the statements) to those screens, handing each the
// program state it needs. Commands whose screens are not built yet stay unregistered.
void InstallBusinessCommands(MainWindow& main, session::ProgramState& state, const db::Books& books);

// " چکهاي پاس نشده", from its menu item and tool button, and at start-up when `onlyWhenAny` (then
// nothing opens while every cheque is passed).
void OpenUnpassedCheques(MainWindow& main, session::ProgramState& state, const db::Books& books,
                         bool onlyWhenAny);

} // namespace shell
