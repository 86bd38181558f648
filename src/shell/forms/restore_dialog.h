#pragma once

#include "db/company_backup_engine.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace shell {

// What the restore window needs from around it. Tests replace the file dialog.
struct RestoreHooks {
    QString workingDate;
    // The open-file dialog, starting in `folder`; empty when cancelled.
    std::function<QString(const QString& folder)> openFile;
    // Closes this program's connection to the company before its file is replaced, and opens it
    // again afterwards (whether the restore worked or not). Not set when no connection is open.
    std::function<void()> release;
    std::function<void()> reacquire;
};

// The restore window "بازیابی اطلاعات": the company whose books are replaced, the button
// "بازيابي" and the warning. The file picked is checked before anything is touched. On a server the
// file is a server backup (pg_dump archive) and the company is one of the server's databases.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(const db::BackupEngine& engine, const QString& dbName, const QString& displayName,
                  RestoreHooks hooks, QWidget* parent = nullptr);

    QComboBox* companyList() const { return m_company; }
    QPushButton* restoreButton() const { return m_restore; }
    bool restored() const { return m_restored; }

    static QString noCompanyText(); // "هيچ دفتري انتخاب نشد."

private:
    void restore();

    db::BackupEngine m_engine;
    QString m_dbName;
    RestoreHooks m_hooks;
    QComboBox* m_company;
    QPushButton* m_restore;
    bool m_restored = false;
};

} // namespace shell
