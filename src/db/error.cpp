/*
 * Builds db::Error values: the constructor uses one message as both user text and engine text, and
 * fromEngine replaces that message with FaultText's Persian wording while keeping the code.
 */
#include "db/error.h"

#include "db/engine_fault.h"

#include <QSqlError>

namespace db {

Error::Error(const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_engineText(message), m_sql(sql)
{
}

Error Error::fromEngine(const QSqlError& error, const QString& sql)
{
    return fromEngine(FaultCode(error), db::engineText(error), sql);
}

Error Error::fromEngine(int code, const QString& engineText, const QString& sql)
{
    Error e(FaultText(code, engineText), sql);
    // Puts back the engine's own words, which the constructor had set to the translated message.
    e.m_engineText = engineText;
    e.m_code = code;
    return e;
}

bool Error::aboutTheData() const
{
    return IsDataFault(m_code);
}

} // namespace db
