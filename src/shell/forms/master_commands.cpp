/*
 * Registers six main-window commands. Each one builds its screen on the stack and runs it modally
 * with exec() inside ui::Guarded, so every use opens a fresh dialog that is destroyed when it
 * closes. The lambdas keep the window and the state as raw pointers, so both must outlive the
 * registered commands, while the books are copied into each lambda.
 */
#include "shell/forms/master_commands.h"

#include "master/forms/account_list_dialog.h"
#include "master/forms/item_list_dialog.h"
#include "master/forms/open_reminders_dialog.h"
#include "master/forms/packaging_kinds_dialog.h"
#include "master/forms/phone_book_dialog.h"
#include "master/forms/reminder_dialog.h"
#include "report/report.h"
#include "session/program_state.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "ui/command_guard.h"

namespace shell {

void InstallMasterCommands(MainWindow& main, session::ProgramState& state, const db::Books& books)
{
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    // These lists are modal pickers elsewhere; from the menu they open fresh each time.
    w->setCommand(menu::Accounts, [w, books] {
        ui::Guarded([&] {
            master::forms::AccountListDialog list(books, QString(), w);
            list.exec();
        });
    });
    w->setCommand(menu::Items, [w, books] {
        ui::Guarded([&] {
            master::forms::ItemListDialog list(books, {}, w);
            list.exec();
        });
    });
    w->setCommand(menu::PackagingKinds, [w, books] {
        ui::Guarded([&] {
            master::forms::PackagingKindsDialog dialog(books, w);
            dialog.exec();
        });
    });
    // The working date is read when the command runs, not when it is installed, so a date changed
    // later in the session reaches the reminders.
    w->setCommand(menu::Reminders, [w, s, books] {
        ui::Guarded([&] {
            master::forms::ReminderDialog dialog(books, s->WorkingDate(), w);
            dialog.exec();
        });
    });
    w->setCommand(menu::OpenReminders, [w, books] {
        ui::Guarded([&] {
            master::forms::OpenRemindersDialog dialog(books, w);
            dialog.exec();
        });
    });
    // The business name and the address line are taken from the configuration each time the
    // command runs.
    w->setCommand(menu::PhoneBook, [w, s, books] {
        ui::Guarded([&] {
            master::forms::PhoneBookDialog dialog(books, s->config.T1,
                                                  report::addressLine(s->config.T2, s->config.T4), w);
            dialog.exec();
        });
    });
}

} // namespace shell
