/*
 * Runs the backup and restore commands and the two questions asked before the main window closes.
 * localBackup and chosenFileBackup both go through runBackup, which runs the copy under
 * WaitingWork and then reports either the error or the done text. exitQuestions sets the
 * removable-drive mark, which steers saveDialogFolder toward a configured drive or a mounted
 * removable volume. chosenFileBackup clears that mark before opening its dialog. restore closes
 * the sub-windows, lends the shared connection's close and reopen to the restore dialog, then
 * rereads the year and the configuration.
 */
#include "shell/forms/backup_commands.h"

#include "db/backup_kinds.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/fiscal_years.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/forms/restore_dialog.h"
#include "shell/forms/waiting_work.h"
#include "shell/menu_ids.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStorageInfo>

namespace shell {

using ui::Prompt;

// Keeps only volumes that are ready and rooted under /media/ or /run/media/, in the order
// QStorageInfo lists them. An empty list means no such medium is mounted.
QStringList RemovableMediaFolders()
{
    QStringList folders;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (volume.isReady() && (root.startsWith(u"/media/") || root.startsWith(u"/run/media/")))
            folders.append(root);
    }
    return folders;
}

BackupCommands::BackupCommands(MainWindow& main, session::ProgramState& state, db::Books books,
                               const db::BackupEngine& engine, BackupDialogs dialogs)
    : m_main(main), m_state(state), m_books(std::move(books)), m_engine(engine), m_dialogs(std::move(dialogs))
{
    // A save dialog is supplied only when the caller gave none. It starts on the folder joined
    // with the proposed name and filters on .bak files.
    if (!m_dialogs.saveFile)
        m_dialogs.saveFile = [this](const QString& folder, const QString& proposed) {
            return QFileDialog::getSaveFileName(&m_main, QString(), QDir(folder).filePath(proposed),
                                                QStringLiteral("SQL BackUp(*.bak);;AllFile(*.*)"));
        };
}

QString BackupCommands::exitBackupQuestion()
{
    return QStringLiteral("آيا مايل به تهيه فايل پشتيان هستيد؟");
}

QString BackupCommands::exitRemovableQuestion()
{
    return QStringLiteral("آيا مايل به تهيه پشتيبان در حافظه جانبي فلش هستيد؟");
}

bool BackupCommands::runBackup(const std::function<void(const db::CopyProgress&)>& work)
{
    // WaitingWork::run returns an empty string on success and the error text otherwise. The done
    // text is shown only on success.
    const QString error = WaitingWork::run(&m_main, PleaseWaitWindow::Face::Short, work);
    if (!error.isEmpty()) {
        Prompt::current().error(error);
        return false;
    }
    Prompt::current().showWarning(db::backupDoneText(), 2);
    return true;
}

bool BackupCommands::localBackup()
{
    // The places, source and day are read before the work starts and captured by reference. They
    // live until runBackup returns with the work's error.
    const db::BackupPlaces places = m_engine.places();
    const db::BackupSource source = m_engine.source(m_state.companyDb);
    const QString day = m_state.WorkingDate();
    return runBackup([&](const db::CopyProgress& p) { db::takeLocalBackup(source, places, day, p); });
}

// The configured drive when it names a folder; else the first removable medium mounted now. A
// drive that is not there leaves the dialog where it would start anyway.
QString BackupCommands::saveDialogFolder() const
{
    // Without the removable-drive mark, the dialog always starts in the local backup folder.
    const QString fallback = m_engine.places().localFolder();
    if (!m_removableDrive)
        return fallback;
    const QString configured = m_state.config.DrvBckUpStr.trimmed();
    // A configured drive of one character or less is ignored, as is one that is not an existing
    // directory. Either way the code falls through to the mounted media.
    if (configured.size() > 1 && QFileInfo(configured).isDir())
        return configured;
    const QStringList media = RemovableMediaFolders();
    return media.isEmpty() ? fallback : media.first();
}

bool BackupCommands::chosenFileBackup()
{
    const QString folder = saveDialogFolder();
    // Clearing the mark right after the folder is chosen means neither a cancel nor a failure
    // leaves it set for the next Backup command.
    m_removableDrive = false;
    const QString chosen = m_dialogs.saveFile(folder, db::BackupPlaces::dayStamp(m_state.WorkingDate()));
    // Cancelling the dialog counts as success, so during the exit questions a cancelled choice
    // still lets the program close.
    if (chosen.isEmpty())
        return true;
    const db::BackupSource source = m_engine.source(m_state.companyDb);
    return runBackup([&](const db::CopyProgress& p) { db::takeChosenBackup(source, chosen, p); });
}

bool BackupCommands::exitQuestions()
{
    using Answer = Prompt::Answer;
    // The first question defaults to Yes. Cancel stops the close, and so does Yes followed by a
    // failed local backup; No moves on to the second question.
    const Answer local = Prompt::current().ask(exitBackupQuestion(), Prompt::Buttons::YesNoCancel,
                                               Prompt::systemTitle(), Answer::Yes);
    if (local == Answer::Cancel || (local == Answer::Yes && !localBackup()))
        return false;
    // The mark is set before the second question, so a Yes opens the save dialog on the removable
    // drive. Both other answers clear it again before returning.
    m_removableDrive = true;
    const Answer removable = Prompt::current().ask(exitRemovableQuestion(), Prompt::Buttons::YesNoCancel,
                                                   Prompt::systemTitle(), Answer::No);
    if (removable == Answer::Cancel) {
        m_removableDrive = false;
        return false;
    }
    if (removable == Answer::Yes)
        return chosenFileBackup();
    m_removableDrive = false;
    return true;
}

void BackupCommands::restore()
{
    if (!Prompt::current().confirm(QStringLiteral("آيا از انجام اين عمل مطمئن هستيد"),
                                   Prompt::systemTitle()) ||
        !Prompt::current().confirm(
            QStringLiteral("در صورت بازيابي کليه اطلاعات براساس فايل بازيابي شده تغيير "
                           "خواهد کرد ادامه ميدهيد؟"),
            Prompt::systemTitle()))
        return;
    // Every sub-window is closed before the restore dialog opens.
    m_main.desk()->closeAllSubWindows();

    std::shared_ptr<db::Connection> connection = m_books.sharedConnection();
    RestoreHooks hooks;
    hooks.workingDate = m_state.WorkingDate();
    hooks.openFile = m_dialogs.openFile;
    // The hooks capture the shared connection by value, which keeps it alive while the dialog can
    // still call them. release closes it and reacquire reopens it, each through ui::Guarded.
    hooks.release = [connection] { ui::Guarded([&] { connection->close(); }); };
    hooks.reacquire = [connection] { ui::Guarded([&] { connection->reopen(); }); };
    RestoreDialog dialog(m_engine, m_state.companyDb, m_state.config.T1, hooks, &m_main);
    dialog.exec();
    // Nothing is reread unless the dialog reports that a restore took place.
    if (!dialog.restored())
        return;
    // The restored books open on their own year, with their own settings.
    ui::Guarded([this] {
        // The year is read from the restored books and set on m_books before the configuration is
        // loaded through those same books.
        m_state.yearSuffix = db::readCurrentYear(m_books);
        m_books.setYearSuffix(m_state.yearSuffix);
        ConfigurationStore(m_books).load(m_state.config);
    });
    m_main.showBusinessName();
    ui::Guarded([this] { m_main.RefreshStatusBar(); });
}

std::shared_ptr<BackupCommands> InstallBackupCommands(MainWindow& main, session::ProgramState& state,
                                                      const db::Books& books, const db::BackupEngine& engine,
                                                      BackupDialogs dialogs)
{
    // Every registered lambda shares ownership of the commands, so they live while the window
    // keeps any of them. The returned pointer is one more owner.
    auto commands = std::make_shared<BackupCommands>(main, state, books, engine, std::move(dialogs));
    main.setCommand(menu::Backup, [commands] { commands->chosenFileBackup(); });
    main.setCommand(menu::LocalBackup, [commands] { commands->localBackup(); });
    main.setCommand(menu::Restore, [commands] { commands->restore(); });
    main.setCloseQuestion([commands] { return commands->exitQuestions(); });
    return commands;
}

// Follows the same wait-and-report path as runBackup. The difference is that a success without
// outcome.written shows nothing, so a day that already has its backup passes silently.
void DailyBackupAfterLogOn(const db::BackupEngine& engine, const QString& dbName, const QString& workingDate,
                           QWidget* parent)
{
    const db::BackupPlaces places = engine.places();
    const db::BackupSource source = engine.source(dbName);
    db::BackupOutcome outcome;
    const QString error =
        WaitingWork::run(parent, PleaseWaitWindow::Face::Short, [&](const db::CopyProgress& p) {
            outcome = db::takeDailyBackup(source, places, workingDate, p);
        });
    if (!error.isEmpty())
        Prompt::current().error(error);
    else if (outcome.written)
        Prompt::current().showWarning(db::backupDoneText(), 2);
}

} // namespace shell
