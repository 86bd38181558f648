/*
 * Runs the program's start-up in a fixed order against the state, catalog, company opener and
 * screens it is given. The screens choose the company, the working date and the user, and the
 * opener turns the chosen company into the books. The fiscal-year suffix is then read and set on
 * those books before the menu list, the hooks, the checks, the fiscal-year alarm and the main
 * window's configuration, rights and status bar. Guarded steps whose result run tests end the
 * start-up when they fail; the other guarded steps are simply passed over.
 */
#include "shell/forms/startup.h"

#include "foundation/format_settings.h"
#include "session/program_state.h"
#include "shell/company_catalog.h"
#include "shell/configuration_store.h"
#include "shell/fiscal_year_alarm.h"
#include "shell/forms/main_desk.h"
#include "shell/forms/main_window.h"
#include "shell/rights_store.h"
#include "shell/startup_checks.h"
#include "shell/status_figures.h"
#include "shell/users.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"

namespace shell {

StartUp::StartUp(session::ProgramState& state, CompanyCatalog& catalog, OpenCompany openCompany,
                 StartUpScreens& screens, const ServiceCode& serviceCode)
    : m_state(state), m_catalog(catalog), m_openCompany(std::move(openCompany)), m_screens(screens),
      m_serviceCode(serviceCode)
{
}

QString StartUp::noCompanyText()
{
    return QStringLiteral("هيچ دفتري انتخاب نشد.");
}

bool StartUp::run(MainWindow& main)
{
    // Applied before the first screen, so every screen shown below uses the fixed format settings.
    foundation::FixFormatSettings();
    m_state.version = session::ProgramState::programVersion();

    m_screens.chooseCompany(m_state, m_catalog);
    // Tested before the company name, so a changed connection ends the start-up without the
    // no-company notice.
    if (m_screens.connectionChanged())
        return false;
    if (m_state.companyDb.isEmpty()) {
        ui::Prompt::current().notice(noCompanyText(), Users::refusedTitle());
        return false;
    }
    m_screens.confirmWorkingDate(m_state);
    // m_db keeps its default value unless the opener succeeds; an opener that throws ends the
    // start-up here.
    if (!ui::Guarded([this] { m_db = m_openCompany(m_state.companyDb); }))
        return false;
    Users users(m_db);
    if (!m_screens.logOn(m_state, users, m_serviceCode))
        return false;
    // The company is remembered only after a successful log-on, so a refused user leaves the
    // catalog untouched.
    m_catalog.rememberOpened(m_state.companyDb);
    if (m_hooks.afterLogOn)
        ui::Guarded(m_hooks.afterLogOn);

    // The first four characters of the working date, e.g. "1402/05/10" gives "1402".
    m_state.calendarYear = m_state.WorkingDate().left(4);
    ConfigurationStore config(m_db);
    // Every year table name is built from the suffix: without a valid one nothing can be read.
    if (!ui::Guarded([&] { m_state.yearSuffix = config.fiscalYearSuffix(); }))
        return false;
    // Set before RightsStore and the hooks below run, so every later read uses this year's tables.
    m_db.setYearSuffix(m_state.yearSuffix);
    RightsStore rights(m_db);
    ui::Guarded([&] { rights.registerMenuItems(); });
    if (m_hooks.upgradeSchema)
        ui::Guarded(m_hooks.upgradeSchema);
    ui::Guarded([&] { m_state.reportAddress = config.reportAddress(); });
    // Each hook runs only when set, in this order; a failure of the first does not stop the
    // second.
    for (const auto& step : {m_hooks.openReminders, m_hooks.openUnpassedCheques})
        if (step)
            ui::Guarded(step);
    if (m_state.newFeatures && m_hooks.openNewFeatures)
        ui::Guarded(m_hooks.openNewFeatures);
    runChecks();
    // A failure while reading the alarm only skips the warning; the start-up goes on.
    ui::Guarded([this] {
        FiscalYearAlarm alarm(m_db, m_state.yearSuffix, m_state.calendarYear);
        if (alarm.shouldWarn())
            m_screens.fiscalYearAlarm(alarm, m_state.WorkingDate().left(4));
    });
    applyConfiguration(main);
    main.showVersion();
    // The window outlives the start-up: the source keeps its own handle on the books.
    main.setStatusSource([books = m_db, state = &m_state] {
        return ReadStatusFigures(books, state->yearSuffix, state->WorkingDate());
    });
    ui::Guarded([&] { main.RefreshStatusBar(); });
    return true;
}

void StartUp::runChecks()
{
    // Each message returned is shown as its own notice, in the order the checks give them.
    StartUpChecks checks(m_db, m_state.yearSuffix, m_state.WorkingDate());
    for (const QString& message : checks.runAll())
        ui::Prompt::current().notice(message);
}

void StartUp::applyConfiguration(MainWindow& main)
{
    // Loaded before the background is shown, because showBackground reads the picture from the
    // loaded configuration.
    ui::Guarded([&] { ConfigurationStore(m_db).load(m_state.config); });
    main.showBusinessName();
    main.showBackground(m_state.config.BkGrndPic);
    ui::Guarded([&] {
        // A master gets default rights without reading the store; PlanAccess receives the master
        // flag as well as the rights.
        const UserRights rights =
            m_state.isMaster() ? UserRights{} : RightsStore(m_db).rightsOf(m_state.operatorNo);
        main.SetAccess(PlanAccess(m_state.isMaster(), rights));
    });
}

} // namespace shell
