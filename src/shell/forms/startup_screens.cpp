/*
 * Shows each start-up step as a modal dialog under m_parent and passes the dialog's outcome back
 * through the state or the return value.
 */
#include "shell/forms/startup_screens.h"

#include "shell/forms/company_choice_dialog.h"
#include "shell/forms/fiscal_year_alarm_dialog.h"
#include "shell/forms/log_on_dialog.h"
#include "shell/forms/working_date_dialog.h"

namespace shell {

void DialogStartUpScreens::chooseCompany(session::ProgramState& state, CompanyCatalog& catalog)
{
    CompanyChoiceDialog dialog(state, catalog, m_parent);
    // The restore opener is always handed over, even when unset; the connection opener is handed
    // over only when set.
    dialog.setRestoreOpener(m_openRestore);
    if (m_openConnection)
        dialog.setConnectionOpener(m_openConnection);
    dialog.exec();
    // Overwritten on every choice, so connectionChanged reflects the latest run of the dialog.
    m_connectionChanged = dialog.connectionChanged();
}

void DialogStartUpScreens::confirmWorkingDate(session::ProgramState& state)
{
    WorkingDateDialog dialog(state, m_parent);
    dialog.exec();
}

bool DialogStartUpScreens::logOn(session::ProgramState& state, Users& users, const ServiceCode& serviceCode)
{
    LogOnDialog dialog(state, users, serviceCode, m_parent);
    dialog.exec();
    // The result is the dialog's own log-on flag, not the code returned by exec.
    return dialog.loggedOn();
}

void DialogStartUpScreens::fiscalYearAlarm(FiscalYearAlarm& alarm, const QString& workingDateYear)
{
    FiscalYearAlarmDialog dialog(alarm, workingDateYear, m_parent);
    dialog.exec();
}

} // namespace shell
