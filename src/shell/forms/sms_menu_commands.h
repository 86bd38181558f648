#pragma once

#include "db/books.h"

#include <QString>

#include <functional>

class QWidget;

namespace session {
class ProgramState;
}

namespace shell {

class MainWindow;

// The account form on one account with its number locked, for the mobile number a message
// needs; true when it was saved.
std::function<bool(const QString& accNo)> MobileEntry(const db::Books& books, QWidget* parent);

// The SMS menu and links: balance messages and the customers' day through the account-selection
// screen, free text, credit, the wireless network for the phone, and the export to the phone
// (written under `dataFolder`).
void InstallSmsCommands(MainWindow& main, session::ProgramState& state, const db::Books& books,
                        const QString& dataFolder);

} // namespace shell
