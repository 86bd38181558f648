/*
 * Gives the version text and the working date, which is the override when one is set and otherwise
 * the system date.
 */
#include "shell/program_state.h"

#include "foundation/jalali_calendar.h"

namespace shell {

QString ProgramState::programVersion()
{
    return QStringLiteral("1404");
}

QString ProgramState::WorkingDate() const
{
    return workingDateOverride.isEmpty() ? SystemDate() : workingDateOverride;
}

QString ProgramState::SystemDate() const
{
    // An injected m_today replaces the clock.
    return m_today ? m_today() : foundation::SystemDateJalali();
}

} // namespace shell
