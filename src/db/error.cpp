#include "db/error.h"

namespace db {

Error::Error(const QString& message, const QString& sql)
    : std::runtime_error(message.toStdString()), m_message(message), m_sql(sql)
{
}

} // namespace db
