#pragma once

#include "db/books.h"

namespace shell {
class TFMain;
}

namespace master::forms {

// Connects the main-window commands of the chart of accounts, the item list and the recurring
// descriptions (N2, N3, N171) to their screens.
void InstallMasterCommands(shell::TFMain& main, const db::Books& books);

} // namespace master::forms
