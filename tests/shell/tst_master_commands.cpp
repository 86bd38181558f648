/*
 * Checks that installing the master commands enables six main-menu items that start disabled, and
 * that triggering the account list, the reminders, the open reminders and the phone book opens a
 * modal dialog with the expected caption. Each test builds its own temporary books, program state
 * and main window. Trigger blocks while a modal dialog runs, so each test registers a whenModal
 * handler beforehand that records what it needs and rejects the dialog.
 */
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
        const QList<menu::Id> items{menu::Accounts,  menu::Items,         menu::PackagingKinds,
                                    menu::Reminders, menu::OpenReminders, menu::PhoneBook};
        // The failing item's id bytes become the failure message, so a disabled item is named.
        for (menu::Id item : items)
            QVERIFY2(!w.menuItem(item)->isEnabled(), item.data());
        shell::InstallMasterCommands(w, state, books.books());
        for (menu::Id item : items)
            QVERIFY2(w.menuItem(item)->isEnabled(), item.data());
    }

    void accountListOpensFromTheMenu()
    {
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallMasterCommands(w, state, books.books());
        QString caption;
        // Starts true so that a modal of another class, which never resets it, also fails the
        // check below.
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
        // No message box was raised on the way to opening the list.
        QVERIFY(prompt.messages().isEmpty());
    }

    void toolsOpenFromTheMenu_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        // Ids go through Latin-1 QStrings because the data columns are QString; the test turns
        // them back into bytes before building a menu::Id.
        QTest::newRow("reminders") << QString::fromLatin1(menu::Reminders.data())
                                   << QStringLiteral("ثبت يادآوري ها");
        QTest::newRow("open reminders")
            << QString::fromLatin1(menu::OpenReminders.data()) << QStringLiteral("ليست کارهاي انجام نشده");
        QTest::newRow("phone book") << QString::fromLatin1(menu::PhoneBook.data())
                                    << QStringLiteral("دفترچه تلفن");
    }

    void toolsOpenFromTheMenu()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        testsupport::TempBooks books;
        testsupport::ScriptedPrompt prompt;
        prompt.answer(ui::Prompt::Answer::No); // the reminders' closing question
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallMasterCommands(w, state, books.books());
        QString seen;
        // The reminders' closing question is answered by the prompt, not this handler.
        testsupport::whenModal([&](QWidget* modal) {
            seen = modal->windowTitle();
            static_cast<QDialog*>(modal)->reject();
        });
        // The QByteArray must outlive the menu::Id built from it in the next line.
        const QByteArray id = item.toLatin1();
        w.menuItem(menu::Id(id))->trigger();
        QCOMPARE(seen, caption);
    }
};

QTEST_MAIN(TestMasterCommands)
#include "tst_master_commands.moc"
