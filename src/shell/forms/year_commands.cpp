/*
 * Carries out the three fiscal-year commands on the books it holds. Each command gets its year
 * from m_askYear, which shows YearDialog unless a test has replaced it, and then asks for refusal
 * text before doing any work. New year and delete year first take a backup on a worker thread
 * through WaitingWork. New year and change of year close every screen before the database work,
 * and on success moveTo hands the new books to the state, the callback and the status bar.
 * InstallYearCommands makes each menu command keep the object alive through a shared pointer.
 */
#include "shell/forms/year_commands.h"

#include "accounting/new_fiscal_year.h"
#include "accounting/year_management.h"
#include "db/backup_kinds.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "session/program_state.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/forms/waiting_work.h"
#include "shell/menu_ids.h"
#include "shell/status_figures.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QTime>

namespace shell {

using namespace Qt::StringLiterals;
using ui::Prompt;

namespace {

YearAnswer askWithDialog(YearDialog::Mode mode, const QStringList& years, const QString& year)
{
    // Parented to the active window; a cancelled dialog yields an empty year, which every command
    // treats as stopping.
    YearDialog dialog(mode, years, year, QApplication::activeWindow());
    dialog.exec();
    return {dialog.year(), dialog.saveAsDefault()};
}

bool askYesNo(const QString& text, const QString& title)
{
    // No is the default answer, so only an explicit Yes goes on.
    return Prompt::current().ask(text, Prompt::Buttons::YesNo, title, Prompt::Answer::No) ==
           Prompt::Answer::Yes;
}

QString kelvaranTitle()
{
    return u"کلواران"_s;
}

// The wait cursor while work runs on this thread.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

YearCommands::YearCommands(MainWindow& main, session::ProgramState& state, db::Books books,
                           QString dataFolder, YearChanged yearChanged)
    : m_main(main), m_state(state), m_books(std::move(books)), m_dataFolder(std::move(dataFolder)),
      m_yearChanged(std::move(yearChanged)), m_askYear(askWithDialog)
{
}

bool YearCommands::closeScreens()
{
    // closeAllSubWindows may leave screens open; only an empty list lets the year change.
    m_main.desk()->closeAllSubWindows();
    // A screen whose closing question kept it open keeps the year too.
    return m_main.desk()->subWindowList().isEmpty();
}

void YearCommands::moveTo(const db::Books& books)
{
    // The state's suffix is taken from the books, so the two always agree after a move.
    m_books = books;
    m_state.yearSuffix = books.yearSuffix();
    if (m_yearChanged)
        m_yearChanged(books);
    // A new source is needed because the old one holds its own copy of the earlier books.
    m_main.setStatusSource([books, state = &m_state] {
        return ReadStatusFigures(books, state->yearSuffix, state->WorkingDate());
    });
    m_main.RefreshStatusBar();
}

void YearCommands::newYear()
{
    // The order is questions, refusal test, backup, closing of screens, then creation; a stop at
    // any step leaves what came after undone.
    if (!askYesNo(accounting::NewFiscalYear::startQuestion(), Prompt::systemTitle()))
        return;
    const QString workingDate = m_state.WorkingDate();
    // The number box starts at the working date's year, e.g. "1403/01/15" offers "1403".
    const QString year = m_askYear(YearDialog::Mode::Typed, {}, workingDate.left(4)).year;
    if (year.isEmpty())
        return;
    if (!askYesNo(accounting::NewFiscalYear::lastQuestion(), kelvaranTitle()))
        return;
    accounting::NewFiscalYear service(m_books);
    const QString refused = service.refusal(year, workingDate);
    if (!refused.isEmpty()) {
        Prompt::current().notice(refused);
        return;
    }
    const db::BackupPlaces places(m_dataFolder);
    const QString backupError =
        WaitingWork::run(&m_main, PleaseWaitWindow::Face::Long, [&](const db::CopyProgress& p) {
            service.backUp(places, workingDate, QTime::currentTime(), p);
        });
    // A failed backup stops the command before any screen is closed or anything is created.
    if (!backupError.isEmpty()) {
        Prompt::current().error(backupError);
        return;
    }
    if (!closeScreens())
        return;
    const bool made = ui::Guarded(u"ايجاد سال مالي جديد"_s, [&] {
        BusyCursor busy;
        service.create(year, workingDate);
    });
    // On failure the program stays on the old year, with the screens already closed.
    if (!made)
        return;
    db::Books next = m_books;
    // The typed year itself becomes the suffix, e.g. "1404" makes the next books read the 1404
    // tables.
    next.setYearSuffix(year);
    moveTo(next);
    Prompt::current().showWarning(accounting::NewFiscalYear::doneMessage(), 3);
}

void YearCommands::changeYear()
{
    const YearAnswer answer =
        m_askYear(YearDialog::Mode::List, accounting::yearChoices(m_books), m_books.yearSuffix());
    if (answer.year.isEmpty())
        return;
    const QString refused = accounting::changeYearRefusal(answer.year, m_state.WorkingDate());
    if (!refused.isEmpty()) {
        Prompt::current().notice(refused);
        return;
    }
    // A change of year takes no backup; closing the screens is its only step before the work.
    if (!closeScreens())
        return;
    // Work is done on a copy, so m_books stays on the old year when changeYear throws; moveTo runs
    // only on success.
    db::Books next = m_books;
    if (ui::Guarded(u"تغيير سال مالي"_s, [&] {
            BusyCursor busy;
            accounting::changeYear(next, answer.year, answer.saveAsDefault, m_state.WorkingDate());
        }))
        moveTo(next);
}

void YearCommands::deleteYear()
{
    // Two confirmations in a row; a No to either stops the command before the year is asked.
    if (!askYesNo(u"آيا از انجام اين عمل مطمئن هستيد؟"_s, Prompt::systemTitle()) ||
        !askYesNo(u"در صورت حذف هر سال مالي اطلاعات آن توسط شما قابل دسترسي نخواهد بود ادامه مي دهيد!؟"_s,
                  kelvaranTitle()))
        return;
    // The box is read-only and holds the oldest year, so the only choice is that year or
    // cancelling.
    const QString year = m_askYear(YearDialog::Mode::Oldest, {}, db::oldestYear(m_books)).year;
    if (year.isEmpty())
        return;
    const QString refused = accounting::deleteYearRefusal(m_books, year);
    if (!refused.isEmpty()) {
        Prompt::current().notice(refused, u"برنامه کلواران "_s);
        return;
    }
    const db::BackupPlaces places(m_dataFolder);
    const QString workingDate = m_state.WorkingDate();
    const QString backupError =
        WaitingWork::run(&m_main, PleaseWaitWindow::Face::Long, [&](const db::CopyProgress& p) {
            // The backup is taken from the current books; the time is read on the worker thread
            // when the work starts.
            db::takeYearDeletionBackup(db::BackupSource(m_books), places, year, workingDate,
                                       QTime::currentTime(), p);
        });
    if (!backupError.isEmpty()) {
        Prompt::current().error(backupError);
        return;
    }
    // Deleting a year neither closes screens nor moves the books; the current year stays open.
    if (ui::Guarded(u"حذف سال مالي"_s, [&] {
            BusyCursor busy;
            accounting::deleteYear(m_books, year);
        }))
        Prompt::current().showWarning(accounting::NewFiscalYear::doneMessage(), 3);
}

std::shared_ptr<YearCommands> InstallYearCommands(MainWindow& main, session::ProgramState& state,
                                                  const db::Books& books, const QString& dataFolder,
                                                  YearCommands::YearChanged yearChanged)
{
    // Each menu command holds a copy of the shared pointer, so the commands live as long as the
    // window keeps them; the returned pointer is an extra owner.
    auto commands = std::make_shared<YearCommands>(main, state, books, dataFolder, std::move(yearChanged));
    // Guarded so a failure inside a command is handled here and does not leave the menu handler.
    main.setCommand(menu::NewFiscalYear, [commands] { ui::Guarded([&] { commands->newYear(); }); });
    main.setCommand(menu::ChangeFiscalYear, [commands] { ui::Guarded([&] { commands->changeYear(); }); });
    main.setCommand(menu::DeleteFiscalYear, [commands] { ui::Guarded([&] { commands->deleteYear(); }); });
    return commands;
}

} // namespace shell
