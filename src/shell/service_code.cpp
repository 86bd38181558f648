/*
 * Stores and checks the service log-on code as a password digest in one file, which is read again
 * on every call. set writes through QSaveFile with owner-only permissions. matchesLogOn strips the
 * working date's month and day from the typed password and passes the rest to matches.
 */
#include "shell/service_code.h"

#include "shell/password_hash.h"

#include <QFile>
#include <QSaveFile>

namespace shell {

ServiceCode::ServiceCode(QString filePath) : m_file(std::move(filePath)) {}

QString ServiceCode::userName()
{
    return QStringLiteral("Admin");
}

namespace {

QString storedDigest(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

bool ServiceCode::isSet() const
{
    return !storedDigest(m_file).isEmpty();
}

bool ServiceCode::matches(const QString& code) const
{
    const QString digest = storedDigest(m_file);
    // A digest in the old decimal form is refused here, so only a PBKDF2 record can match.
    return !digest.isEmpty() && !passwords::NeedsRehash(digest) && passwords::Matches(digest, code.trimmed());
}

bool ServiceCode::set(const QString& code, const QString& current)
{
    if (code.trimmed().isEmpty())
        return false;
    // Whoever could write a new code would log on as the manager of every company here.
    if (isSet() && !matches(current))
        return false;
    QSaveFile f(m_file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(passwords::Hash(code).toLatin1());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return f.commit();
}

bool ServiceCode::matchesLogOn(const QString& typedPassword, const QString& workingDate) const
{
    const QString digest = storedDigest(m_file);
    if (digest.isEmpty() || passwords::NeedsRehash(digest) || workingDate.size() != 10)
        return false;
    const QString typed = typedPassword.trimmed();
    // Characters 5–6 and 8–9 of the ten-character date give mmdd. With month 03 and day 15 the
    // suffix is "0315", so "abc0315" checks the code "abc". The size test refuses a password that
    // is only the suffix.
    const QString monthDay = workingDate.mid(5, 2) + workingDate.mid(8, 2);
    if (typed.size() <= 4 || !typed.endsWith(monthDay))
        return false;
    return matches(typed.chopped(4));
}

} // namespace shell
