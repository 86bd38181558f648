#pragma once

#include "db/books.h"

namespace session {
class ProgramState;
}

namespace shell {

class CompanyCatalog;
class ServiceCode;
class MainWindow;

// Registers the main-window commands this part of the program owns: settings, working date,
// passwords and rights, background, layouts, the desktop's tools, the help link and exit.
// Commands of other parts are registered by those parts.
void InstallShellCommands(MainWindow& main, session::ProgramState& state, const db::Books& books,
                          CompanyCatalog* catalog);

} // namespace shell
