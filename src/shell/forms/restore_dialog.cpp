/*
 * Restores a backup file over one company database. The dialog names the company, asks for a file
 * through a replaceable openFile hook, and runs the engine's restore under a long-face wait
 * window. Hooks let the caller release something before the restore and take it back afterwards.
 * On success the dialog sets m_restored and accepts.
 */
#include "shell/forms/restore_dialog.h"

#include "db/company_restore.h"
#include "shell/forms/waiting_work.h"
#include "ui/prompt.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell {

RestoreDialog::RestoreDialog(const db::BackupEngine& engine, const QString& dbName,
                             const QString& displayName, RestoreHooks hooks, QWidget* parent)
    : QDialog(parent), m_engine(engine), m_dbName(dbName), m_hooks(std::move(hooks)),
      m_company(new QComboBox(this)), m_restore(new QPushButton(QStringLiteral("بازيابي"), this))
{
    setObjectName(QStringLiteral("FRestor"));
    setWindowTitle(QStringLiteral("بازیابی اطلاعات"));
    m_company->setObjectName(QStringLiteral("cmbDbName"));
    // The list gets an entry only when a database name was given, showing the display name unless
    // it is blank; with no entry, restore stops at the no-company error.
    if (!dbName.isEmpty())
        m_company->addItem(displayName.trimmed().isEmpty() ? dbName : displayName);
    m_restore->setObjectName(QStringLiteral("btnRestore"));
    auto* warning = new QLabel(
        QStringLiteral("پس از بازيابي کليه اطلاعات فعلي اين پايگاه حذف و اطلاعات بازيابي جايگزين مي شود."),
        this);
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red;"));

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("نام دفتـر : "), this));
    row->addWidget(m_company, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(m_restore);
    layout->addWidget(warning);
    connect(m_restore, &QPushButton::clicked, this, &RestoreDialog::restore);
    if (!m_hooks.openFile)
        m_hooks.openFile = [this](const QString& folder) {
            return QFileDialog::getOpenFileName(this, windowTitle(), folder);
        };
}

QString RestoreDialog::noCompanyText()
{
    return QStringLiteral("هيچ دفتري انتخاب نشد.");
}

void RestoreDialog::restore()
{
    if (m_company->currentText().trimmed().isEmpty() || m_dbName.isEmpty()) {
        ui::Prompt::current().error(noCompanyText(), QStringLiteral("برنامه کلواران"));
        return;
    }
    const QString file = m_hooks.openFile(m_engine.dataFolder());
    // Cancelling the file picker returns an empty path and closes the dialog without restoring.
    if (file.isEmpty()) {
        close();
        return;
    }
    if (m_hooks.release)
        m_hooks.release();
    db::RestoreOptions options;
    options.workingDate = m_hooks.workingDate;
    // WaitingWork::run hands the work a progress callback, which is copied into the options before
    // the engine call; an empty returned text means the restore succeeded.
    const QString error =
        WaitingWork::run(this, PleaseWaitWindow::Face::Long, [&](const db::CopyProgress& progress) {
            options.progress = progress;
            m_engine.restore(m_dbName, file, options);
        });
    // reacquire runs whether or not the restore failed, balancing the release above.
    if (m_hooks.reacquire)
        m_hooks.reacquire();
    if (!error.isEmpty()) {
        ui::Prompt::current().error(error);
        return;
    }
    m_restored = true;
    ui::Prompt::current().showWarning(db::restoreDoneText(), 2);
    accept();
}

} // namespace shell
