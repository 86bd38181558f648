#pragma once

#include "db/books.h"
#include "db/company_backup.h"
#include "db/company_backup_engine.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace session {
class ProgramState;
}

namespace shell {

class MainWindow;

// The file dialogs of the backup commands; tests replace them.
struct BackupDialogs {
    // The save dialog: starting folder, proposed name; the chosen name, empty when cancelled.
    std::function<QString(const QString& folder, const QString& proposed)> saveFile;
    // The restore window's open dialog.
    std::function<QString(const QString& folder)> openFile;
};

// The backup and restore commands of the main window: the chosen-file backup "تهيه پشتيبان
// اطلاعات", the local copy ">>  کپي پشتيبان در هارد <<", the restore "بازيابي و برگشت پشتيبان",
// and the two backup questions asked before the program closes. With the books on a server the
// backups are the server's archives (pg_dump), written and restored with the same checks.
class BackupCommands {
public:
    BackupCommands(MainWindow& main, session::ProgramState& state, db::Books books,
                   const db::BackupEngine& engine, BackupDialogs dialogs);

    // Into BackUp/ under the working date (the day's earlier one is replaced); false when it failed.
    bool localBackup();
    // Into a file the user names; with the removable-drive mark, the dialog starts on the drive.
    // The mark is cleared in every case. False when it failed.
    bool chosenFileBackup();
    void setRemovableDriveMark(bool on) { m_removableDrive = on; }
    bool removableDriveMark() const { return m_removableDrive; }
    // The two questions before closing; true when the program may close.
    bool exitQuestions();
    // Confirms, closes every screen, and replaces the open company from a backup the user picks.
    void restore();

    static QString exitBackupQuestion(); // "آيا مايل به تهيه فايل پشتيان هستيد؟"
    static QString exitRemovableQuestion(); // "آيا مايل به تهيه پشتيبان در حافظه جانبي فلش هستيد؟"

private:
    QString saveDialogFolder() const;
    bool runBackup(const std::function<void(const db::CopyProgress&)>& work);

    MainWindow& m_main;
    session::ProgramState& m_state;
    db::Books m_books;
    db::BackupEngine m_engine;
    BackupDialogs m_dialogs;
    bool m_removableDrive = false;
};

// Registers the commands on the main window (N35, N177, the local-copy link) and the questions
// before it closes. Returns the commands, kept alive by the window's commands.
std::shared_ptr<BackupCommands> InstallBackupCommands(MainWindow& main, session::ProgramState& state,
                                                      const db::Books& books, const db::BackupEngine& engine,
                                                      BackupDialogs dialogs = {});

// The daily backup of a successful log-on (the rotation, then the day's backup unless it has
// one), under the please-wait window; tells the user when one was written. On a server too: the
// archive goes to this workstation's AutoBack/.
void DailyBackupAfterLogOn(const db::BackupEngine& engine, const QString& dbName, const QString& workingDate,
                           QWidget* parent = nullptr);

// The mounted removable media (/media/<user>/…, /run/media/<user>/…), for the backup to a
// removable drive.
QStringList RemovableMediaFolders();

} // namespace shell
