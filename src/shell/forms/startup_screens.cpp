#include "shell/forms/startup_screens.h"

#include "shell/forms/tfalarmmaliyear.h"
#include "shell/forms/tflogin.h"
#include "shell/forms/tfselectdb.h"
#include "shell/forms/tfsetdate.h"

namespace shell {

void DialogStartUpScreens::chooseCompany(ProgramState& state, CompanyCatalog& catalog)
{
    TFSelectDB dialog(state, catalog, m_parent);
    dialog.exec();
}

void DialogStartUpScreens::confirmWorkingDate(ProgramState& state)
{
    TFSetDate dialog(state, m_parent);
    dialog.exec();
}

bool DialogStartUpScreens::logOn(ProgramState& state, Users& users, const ServiceCode& serviceCode)
{
    TFLogin dialog(state, users, serviceCode, m_parent);
    dialog.exec();
    return dialog.loggedOn();
}

void DialogStartUpScreens::fiscalYearAlarm(FiscalYearAlarm& alarm, const QString& workingDateYear)
{
    TFAlarmMaliYear dialog(alarm, workingDateYear, m_parent);
    dialog.exec();
}

} // namespace shell
