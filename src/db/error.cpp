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
    const QString engine = db::engineText(error);
    Error e(FaultText(FaultCode(error), engine), sql);
    e.m_engineText = engine;
    e.m_code = FaultCode(error);
    return e;
}

bool Error::aboutTheData() const
{
    return IsDataFault(m_code);
}

} // namespace db
