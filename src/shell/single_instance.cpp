#include "shell/single_instance.h"

namespace shell {

SingleInstance::SingleInstance(const QString& lockFilePath) : m_lock(lockFilePath)
{
    // The lock is held for the whole life of the process; it is never stale while we run.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    return m_lock.tryLock(0);
}

QString SingleInstance::alreadyRunningText()
{
    return QStringLiteral("اين برنامه در حال اجرا مي باشد");
}

QString SingleInstance::alreadyRunningTitle()
{
    return QStringLiteral("اخطار! سيستم کلواران");
}

} // namespace shell
