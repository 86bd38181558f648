#include "db/backup_kinds.h"
#include "db/catalog.h"
#include "db/company_backup_engine.h"
#include "db/company_file_check.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/postgres_engine.h"
#include "db/schema_upgrade.h"
#include "master/forms/open_reminders_dialog.h"
#include "session/program_state.h"
#include "session/server_settings_file.h"
#include "shell/books_place.h"
#include "shell/catalog_adapter.h"
#include "shell/data_folder.h"
#include "shell/forms/backup_commands.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/connection_settings_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/restore_dialog.h"
#include "shell/forms/server_password_dialog.h"
#include "shell/forms/shell_commands.h"
#include "shell/forms/sms_menu_commands.h"
#include "shell/forms/startup.h"
#include "shell/forms/startup_screens.h"
#include "shell/forms/year_commands.h"
#include "shell/server_log_on.h"
#include "shell/service_code.h"
#include "shell/single_instance.h"
#include "sms/secret_store.h"
#include "ui/app_look.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// `kelvaran --data-dir DIR --set-service-code` reads the installation's service code from the
// standard input (never from the command line, which other users can see). When a code is
// installed already, the first line is that code and the second the new one.
int setServiceCode(const shell::DataFolder& data)
{
    shell::ServiceCode serviceCode(data.serviceCodeFile());
    QTextStream in(stdin);
    const QString current = serviceCode.isSet() ? in.readLine() : QString();
    const QString code = in.readLine();
    if (!serviceCode.set(code, current)) {
        std::fputs(serviceCode.isSet() && !serviceCode.matches(current)
                       ? "service code not changed: the current code is wrong\n"
                       : "service code not set\n",
                   stderr);
        return 1;
    }
    return 0;
}

// The log-on to the server with the password dialog while the server refuses the password.
std::optional<db::ServerSettings> logOnToServer(const db::ServerSettings& settings)
{
    shell::ServerLogOnSteps steps;
    steps.askPassword = [](const db::ServerSettings& s, const QString& refusal) {
        return shell::ServerPasswordDialog::ask(s, refusal);
    };
    steps.tell = [](const QString& text) { ui::Prompt::current().notice(text); };
    return shell::LogOnToServer(settings, steps, sms::SecretStore());
}

// What runOnBooks answers when the user saved new connection settings in the database choice.
constexpr int StartAgain = -1;

// The start-up on the books of `place`, then the main window until the program ends.
// `typed`: the server the user saves in the database choice's connection settings, if any.
int runOnBooks(QApplication& app, const shell::DataFolder& data, const shell::BooksPlace& place,
               std::optional<db::ServerSettings>& typed)
{
    db::SqliteEngine engine(data.path());
    std::optional<db::PostgresEngine> server;
    if (place.server)
        server.emplace(*place.server);
    const db::Engine& bookEngine = server ? static_cast<const db::Engine&>(*server) : engine;
    // Backups are files of this data folder on either engine; on a server they are its archives.
    const db::BackupEngine backups(engine, server ? &*server : nullptr);
    db::Catalog catalog(bookEngine);
    shell::CatalogAdapter companies(catalog, QDir(data.path()).filePath(QStringLiteral("workstation.ini")));
    shell::ServiceCode serviceCode(data.serviceCodeFile());
    session::ProgramState state;
    shell::MainWindow mainWindow(state);
    shell::DialogStartUpScreens screens;
    // F5 of the database choice: no company is open yet, so none has to be let go.
    screens.setRestoreOpener([&](const QString& dbName, const QString& displayName) {
        shell::RestoreDialog dialog(backups, dbName, displayName, {state.WorkingDate(), {}, {}, {}});
        dialog.exec();
    });
    screens.setConnectionOpener([&] {
        const std::optional<shell::ConnectionChoice> saved =
            shell::ConnectionSettingsDialog::edit(data.path(), sms::SecretStore());
        shell::RememberTyped(typed, saved);
        return saved.has_value();
    });
    // A file of a newer program, or none of ours, is refused before it is opened for writing.
    shell::StartUp startUp(
        state, companies,
        [&engine, &server](const QString& dbName) {
            if (server)
                return db::Books(server->openCompany(dbName));
            db::requireOpenable(engine.companyPath(dbName));
            return db::Books(engine.openCompany(dbName));
        },
        screens, serviceCode);
    shell::StartUpHooks hooks;
    hooks.afterLogOn = [&] { shell::DailyBackupAfterLogOn(backups, state.companyDb, state.WorkingDate()); };
    hooks.upgradeSchema = [&] {
        state.newFeatures = db::upgradeCompany(startUp.books(), {state.WorkingDate(), false}).newFeatures;
    };
    hooks.openReminders = [&] {
        master::forms::OpenRemindersDialog::showWhenAny(startUp.books(), &mainWindow);
    };
    hooks.openUnpassedCheques = [&] { shell::OpenUnpassedCheques(mainWindow, state, startUp.books(), true); };
    hooks.openNewFeatures = [&] {
        shell::ShowNewFeatures(mainWindow, state, startUp.books(),
                               {startUp.books(), state.operatorNo.toInt()});
    };
    startUp.setHooks(std::move(hooks));
    if (!startUp.run(mainWindow))
        return screens.connectionChanged() ? StartAgain : 0;
    // A new year or a change of year hands every command the books on that year.
    const auto installCommands = [&](const db::Books& books) {
        shell::InstallBackupCommands(mainWindow, state, books, backups);
        shell::InstallShellCommands(mainWindow, state, books, &companies);
        shell::InstallBusinessCommands(mainWindow, state, books);
        shell::InstallSmsCommands(mainWindow, state, books, engine.dataFolder());
        shell::InstallConnectionCommand(mainWindow, engine.dataFolder());
    };
    installCommands(startUp.books());
    shell::InstallYearCommands(mainWindow, state, startUp.books(), engine.dataFolder(), installCommands);
    // The start-up filled the status bar; showing the window lays its panels out at their width.
    mainWindow.show();
    return app.exec();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvaran"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaran"));
    QGuiApplication::setDesktopFileName(QStringLiteral("kelvaran"));
    ui::applyApplicationLook(app);

    const shell::DataFolder data(shell::DataFolder::fromArguments(QApplication::arguments()));
    if (!data.ensureExists()) {
        ui::Prompt::current().error(QStringLiteral("پوشه داده ها ساخته نشد: ") + data.path());
        return 1;
    }
    if (QApplication::arguments().contains(QStringLiteral("--set-service-code")))
        return setServiceCode(data);
    shell::SingleInstance instance(data.lockFile());
    switch (instance.tryAcquire()) {
    case shell::SingleInstance::Outcome::Acquired:
        break;
    case shell::SingleInstance::Outcome::HeldElsewhere:
        ui::Prompt::current().notice(shell::SingleInstance::alreadyRunningText(),
                                     shell::SingleInstance::alreadyRunningTitle());
        return 0;
    case shell::SingleInstance::Outcome::CannotWrite:
        ui::Prompt::current().error(shell::SingleInstance::cannotWriteText(data.path()));
        return 1;
    }
    db::BackupPlaces(data.path()).ensureFolders();

    QStringList arguments = QApplication::arguments();
    const QString serverText = session::serverArgument(arguments);
    if (!serverText.isEmpty() && !session::parseServerArgument(serverText)) {
        ui::Prompt::current().error(QStringLiteral("نشانی سرور نادرست است: ") + serverText);
        return 1;
    }
    shell::BooksPlaceSteps steps;
    steps.readSecret = [](const QString& key) { return sms::SecretStore().read(key); };
    steps.logOn = logOnToServer;
    steps.editSettings = [&data](const QString& why) {
        return shell::ConnectionSettingsDialog::edit(data.path(), sms::SecretStore(), why);
    };
    std::optional<db::ServerSettings> typed;
    for (;;) {
        const shell::BooksPlace place = shell::ChooseBooksPlace(arguments, data.path(), steps, typed);
        if (!place.go)
            return 1;
        const int status = runOnBooks(app, data, place, typed);
        if (status != StartAgain)
            return status;
        // The settings just saved win over --server from now on.
        arguments = session::withoutServerArgument(arguments);
    }
}
