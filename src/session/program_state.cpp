/*
 * Works out the session's dates: a set working-date override wins, otherwise the injected clock
 * when one is set, else the computer's solar-calendar date.
 */
#include "session/program_state.h"

#include "foundation/jalali_calendar.h"

namespace session {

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
    return m_today ? m_today() : foundation::SystemDateJalali();
}

} // namespace session
