#include "master/forms/account_list_dialog.h"
#include "master/forms/item_list_dialog.h"
#include "session/program_state.h"
#include "shell/forms/main_window.h"
#include "shell/forms/master_commands.h"
#include "shell/menu_ids.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/app_look.h"

#include "support/modal_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace menu = shell::menu;

// The main window's account, item and description commands open their screens.
class TestMasterCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::applyApplicationLook(*qApp); }

    void commandsAreEnabledOnceInstalled()
    {
        testsupport::TempBooks books;
        session::ProgramState state;
        shell::MainWindow w(state);
        for (menu::Id item : {menu::Accounts, menu::Items, menu::PackagingKinds})
            QVERIFY2(!w.menuItem(item)->isEnabled(), item.data());
        shell::InstallMasterCommands(w, books.books());
        for (menu::Id item : {menu::Accounts, menu::Items, menu::PackagingKinds})
            QVERIFY2(w.menuItem(item)->isEnabled(), item.data());
    }

    void accountListOpensFromTheMenu()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallMasterCommands(w, books.books());
        QString caption;
        bool addEnabled = true;
        testsupport::whenModal([&](QWidget* modal) {
            caption = modal->windowTitle();
            if (auto* list = qobject_cast<master::forms::AccountListDialog*>(modal))
                addEnabled = list->AccListPrefix().size() == 2;
            static_cast<QDialog*>(modal)->reject();
        });
        w.menuItem(menu::Accounts)->trigger();
        QCOMPARE(caption, QStringLiteral("ليست حسابها"));
        QVERIFY(!addEnabled); // opened from the menu: no prefix, no "new account"
        QVERIFY(prompt.messages().isEmpty());
    }
};

QTEST_MAIN(TestMasterCommands)
#include "tst_master_commands.moc"
