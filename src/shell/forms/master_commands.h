#pragma once

#include "db/books.h"

namespace shell {

class MainWindow;

// Connects the main-window commands of the chart of accounts, the item list and the recurring
// descriptions (N2, N3, N171) to their screens.
void InstallMasterCommands(MainWindow& main, const db::Books& books);

} // namespace shell
