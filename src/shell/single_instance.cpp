#include "shell/single_instance.h"

namespace shell {

SingleInstance::SingleInstance(const QString& lockFilePath) : m_lock(lockFilePath)
{
    // The lock is held for the whole life of the process; it is never stale while we run.
    m_lock.setStaleLockTime(0);
}

SingleInstance::Outcome SingleInstance::tryAcquire()
{
    if (m_lock.tryLock(0))
        return Outcome::Acquired;
    return m_lock.error() == QLockFile::LockFailedError ? Outcome::HeldElsewhere : Outcome::CannotWrite;
}

QString SingleInstance::cannotWriteText(const QString& folder)
{
    return QStringLiteral("در پوشه اطلاعات نمی‌توان نوشت: ") + folder +
           QStringLiteral("\nاجازه نوشتن در این پوشه را بدهید یا با --data-dir پوشه دیگری برگزینید.");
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
