#include "shell/forms/master_commands.h"

#include "master/forms/account_list_dialog.h"
#include "master/forms/item_list_dialog.h"
#include "master/forms/packaging_kinds_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "ui/command_guard.h"

namespace shell {

void InstallMasterCommands(MainWindow& main, const db::Books& books)
{
    MainWindow* w = &main;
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
}

} // namespace shell
