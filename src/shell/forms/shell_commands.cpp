/*
 * Connects main-window menu ids to dialogs, desktop tools and the help page. InstallShellCommands
 * creates one Users, one RightsStore and one ConfigurationStore over the books and shares them
 * through the command lambdas, which keep them alive after this call returns. The window and
 * program state are captured as raw pointers, so both must outlive the commands. Most forms are
 * opened through ShowOrCreateForm with a factory, while the working date runs modally. A close
 * hook writes through the configuration store when the window closes.
 */
#include "shell/forms/shell_commands.h"

#include "foundation/host_tools.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "shell/forms/access_rights_dialog.h"
#include "shell/forms/connection_settings_dialog.h"
#include "shell/forms/main_window.h"
#include "shell/forms/new_features_dialog.h"
#include "shell/forms/password_dialog.h"
#include "shell/forms/settings_dialog.h"
#include "shell/forms/working_date_dialog.h"
#include "shell/menu_ids.h"
#include "shell/rights_store.h"
#include "shell/users.h"
#include "sms/secret_store.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <memory>

namespace shell {

namespace {

// Nothing is shown when the tool started, or when it failed without a message.
void report(const foundation::HostResult& result)
{
    if (!result.started && !result.message.isEmpty())
        ui::Prompt::current().notice(result.message);
}

// The help page ships inside the program; the browser gets a copy in the temporary folder.
QString helpFile()
{
    // A fixed name in the temporary folder is used. Any older copy is removed first, because
    // QFile::copy does not overwrite an existing file.
    const QString target = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(QStringLiteral("kelvaran-help.htm"));
    QFile::remove(target);
    QFile::copy(QStringLiteral(":/help/help.htm"), target);
    // Giving the owner write permission on the copy lets the next run's remove replace it.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

} // namespace

void ShowNewFeatures(MainWindow& main, const session::ProgramState& state, const db::Books& books,
                     const ui::FormContext& context)
{
    // The working date is read when the form is created, not each time it is shown.
    main.ShowOrCreateForm<NewFeaturesDialog>(
        [&] { return new NewFeaturesDialog(books, state.WorkingDate(), nullptr, context); });
}

void InstallShellCommands(MainWindow& main, session::ProgramState& state, const db::Books& books,
                          CompanyCatalog* catalog)
{
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    auto users = std::make_shared<Users>(books);
    auto rights = std::make_shared<RightsStore>(books);
    auto config = std::make_shared<ConfigurationStore>(books);
    // Each screen keeps its layouts and page settings for the logged-on user.
    auto context = [books, s] { return ui::FormContext{books, s->operatorNo.toInt()}; };

    // The master user gets default-constructed rights; every other user's rights are looked up by
    // operator number. The rights dialog receives this so that changes reach the window's menus at
    // once.
    auto applyRights = [w, s, rights] {
        ui::Guarded([&] {
            const UserRights r = s->isMaster() ? UserRights{} : rights->rightsOf(s->operatorNo);
            w->SetAccess(PlanAccess(s->isMaster(), r));
        });
    };

    w->setCommand(menu::Settings, [w, s, config, catalog, context] {
        w->ShowOrCreateForm<SettingsDialog>([w, s, config, catalog, context] {
            return new SettingsDialog(
                *s, *config, catalog,
                [w, s] {
                    w->showBusinessName();
                    if (!s->config.BkGrndPic.trimmed().isEmpty())
                        w->showBackground(s->config.BkGrndPic);
                },
                nullptr, context());
        });
    });
    w->setCommand(menu::WorkingDate, [w, s] {
        WorkingDateDialog dialog(*s, w);
        dialog.exec();
        // The status bar is refreshed however the dialog ends, since the working date may have
        // changed.
        ui::Guarded([w] { w->RefreshStatusBar(); });
    });
    w->setCommand(menu::ChangePassword, [w, users, context] {
        w->ShowOrCreateForm<PasswordDialog>(
            [users, context] { return new PasswordDialog(*users, nullptr, context()); });
    });
    w->setCommand(menu::AccessRights, [w, s, users, rights, applyRights, context] {
        w->ShowOrCreateForm<AccessRightsDialog>([s, users, rights, applyRights, context] {
            return new AccessRightsDialog(*s, *users, *rights, applyRights, nullptr, context());
        });
    });
    w->setCommand(menu::ChangeBackground, [w] { w->showBuiltInBackground(); });
    w->setCommand(menu::NewFeatures, [w, s, books, context] { ShowNewFeatures(*w, *s, books, context()); });
    // The layouts are reset only after the user confirms.
    w->setCommand(menu::ResetFormLayouts, [config] {
        if (ui::Prompt::current().confirm(
                QStringLiteral("بعداز انجام این کار تمام فرمها به تنظیمات اولیه باز می گردد، ادامه می دهید؟"),
                QStringLiteral("هشدار!!!")))
            ui::Guarded([config] { config->resetLayouts(); });
    });
    w->setCommand(menu::Exit, [w] { w->close(); });

    w->setCommand(menu::Calculator, [] { report(foundation::OpenCalculator()); });
    w->setCommand(menu::WordProcessor, [] { report(foundation::OpenWordProcessor()); });
    w->setCommand(menu::DateTimeSettings, [] {
        // The notice is shown, and must be dismissed, before the date and time tool opens.
        ui::Prompt::current().notice(
            QStringLiteral("روی دکمه اول زده و پس از تنظیم از برنامه خارج و مجدد وارد شوید"));
        report(foundation::OpenDateTimeSettings());
    });
    w->setCommand(menu::PrinterSettings, [] { report(foundation::OpenPrinterSettings()); });
    w->setCommand(menu::RegionSettings, [] { report(foundation::OpenRegionSettings()); });
    w->setCommand(menu::HelpPage, [] { report(foundation::openUrl(helpFile())); });

    // When the window closes, the first four characters of the system date are written through the
    // configuration store.
    w->setCloseHook(
        [s, config] { ui::Guarded([s, config] { config->writeCloseYear(s->SystemDate().left(4)); }); });
}

void InstallConnectionCommand(MainWindow& main, const QString& dataFolder)
{
    MainWindow* w = &main;
    w->setCommand(menu::ServerConnection, [w, dataFolder] {
        // A default-constructed secret store is passed. The notice appears only when edit returns
        // true.
        if (ConnectionSettingsDialog::edit(dataFolder, sms::SecretStore(), {}, w))
            ui::Prompt::current().notice(ConnectionSavedText());
    });
}

QString ConnectionSavedText()
{
    return QStringLiteral("تنظيمات اتصال ذخيره شد؛ از شروع بعدي برنامه به کار مي رود.");
}

} // namespace shell
