/*
 * Binds the main-window commands N2, N3 and N171 to handlers that each build a modal screen on the
 * stack, run it with exec() and let it be destroyed on return. As a result, every opening starts
 * again from the books.
 */
#include "master/forms/master_commands.h"

#include "master/forms/tfboneh.h"
#include "master/forms/tfhesablist.h"
#include "master/forms/tfitemlist.h"
#include "shell/forms/guard.h"
#include "shell/forms/tfmain.h"

namespace master::forms {

void InstallMasterCommands(shell::TFMain& main, const db::Books& books)
{
    // The lambdas capture this raw pointer and a copy of books, so the main window must outlive
    // the commands it holds.
    shell::TFMain* w = &main;
    // These lists are modal pickers elsewhere; from the menu they open fresh each time.
    w->setCommand(QStringLiteral("N2"), [w, books] {
        shell::Guarded([&] {
            TFHesabList list(books, QString(), w);
            list.exec();
        });
    });
    w->setCommand(QStringLiteral("N3"), [w, books] {
        shell::Guarded([&] {
            TFItemList list(books, {}, w);
            list.exec();
        });
    });
    w->setCommand(QStringLiteral("N171"), [w, books] {
        shell::Guarded([&] {
            TFBoneh dialog(books, w);
            dialog.exec();
        });
    });
}

} // namespace master::forms
