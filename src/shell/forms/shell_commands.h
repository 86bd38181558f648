#pragma once

#include "db/books.h"
#include "ui/form_context.h"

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
// The new-features list (at start-up when the upgrade brought notes, and from its menu item).
void ShowNewFeatures(MainWindow& main, const session::ProgramState& state, const db::Books& books,
                     const ui::FormContext& context = {});

void InstallShellCommands(MainWindow& main, session::ProgramState& state, const db::Books& books,
                          CompanyCatalog* catalog);

// "تنظيمات اتصال به بانک اطلاعات": where the books of this data folder are kept; what is saved
// there is used from the next start.
void InstallConnectionCommand(MainWindow& main, const QString& dataFolder);
QString ConnectionSavedText();

} // namespace shell
