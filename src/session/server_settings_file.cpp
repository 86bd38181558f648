/*
 * Reads and writes the server.ini that says whether the books are on a PostgreSQL server, and
 * turns the --server command-line text into the same settings. read() gives the server only while
 * the file's server/use flag holds. useFiles() clears that flag but keeps host, port, database and
 * user, which remembered() still returns. chooseServerSettings prefers the command line over the
 * file, then fills in the password from the secret store under serverPasswordKey.
 */
#include "session/server_settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace session {

using namespace Qt::StringLiterals;

ServerSettingsFile::ServerSettingsFile(const QString& dataFolder)
    : m_path(QDir(dataFolder).filePath(u"server.ini"_s))
{
}

std::optional<db::ServerSettings> ServerSettingsFile::read() const
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    // A file without a server/use key counts as in use, so a file holding only the server keys
    // still points to the server.
    if (!QSettings(m_path, QSettings::IniFormat).value(u"server/use"_s, true).toBool())
        return std::nullopt;
    return remembered();
}

std::optional<db::ServerSettings> ServerSettingsFile::remembered() const
{
    if (!QFileInfo::exists(m_path))
        return std::nullopt;
    const QSettings file(m_path, QSettings::IniFormat);
    db::ServerSettings s;
    s.host = file.value(u"server/host"_s).toString().trimmed();
    // A missing port falls back to 5432; a port outside 1..65535 or an empty database rejects the
    // whole file below.
    s.port = file.value(u"server/port"_s, 5432).toInt();
    s.database = file.value(u"server/database"_s, s.database).toString().trimmed();
    s.user = file.value(u"server/user"_s).toString().trimmed();
    if (!s.isSet() || s.port <= 0 || s.port > 65535 || s.database.isEmpty())
        return std::nullopt;
    return s;
}

bool ServerSettingsFile::write(const db::ServerSettings& settings) const
{
    QSettings file(m_path, QSettings::IniFormat);
    file.setValue(u"server/use"_s, true);
    file.setValue(u"server/host"_s, settings.host);
    file.setValue(u"server/port"_s, settings.port);
    file.setValue(u"server/database"_s, settings.database);
    file.setValue(u"server/user"_s, settings.user);
    file.sync();
    return file.status() == QSettings::NoError;
}

bool ServerSettingsFile::useFiles() const
{
    if (!QFileInfo::exists(m_path))
        return true;
    QSettings file(m_path, QSettings::IniFormat);
    // Only the flag changes, so the host and the rest stay for remembered(); with no file there is
    // nothing to switch off.
    file.setValue(u"server/use"_s, false);
    file.sync();
    return file.status() == QSettings::NoError;
}

std::optional<db::ServerSettings> parseServerArgument(const QString& text)
{
    // A socket folder takes everything up to a colon, so after it a /DATABASE only follows a
    // :PORT. Example: "u@[::1]:5433/books" gives user "u", host "::1", port 5433, database
    // "books"; "db:70000" matches but fails the range check.
    static const QRegularExpression form(
        uR"re(^(?:([^@/:\s]+)@)?(/[^:]*|[A-Za-z0-9._-]+|\[[0-9A-Fa-f:]+\])(?::(\d{1,5}))?(?:/([A-Za-z0-9_]+))?$)re"_s);
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    db::ServerSettings s;
    s.user = m.captured(1);
    s.host = m.captured(2);
    if (s.host.startsWith(u'['))
        s.host = s.host.mid(1, s.host.size() - 2);
    if (!m.captured(3).isEmpty())
        s.port = m.captured(3).toInt();
    if (!m.captured(4).isEmpty())
        s.database = m.captured(4);
    if (s.port <= 0 || s.port > 65535)
        return std::nullopt;
    return s;
}

QString serverArgument(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--server"_s && i + 1 < arguments.size())
            return arguments.at(i + 1);
        // "--server=" is nine characters, so the rest is the value.
        if (a.startsWith(u"--server="_s))
            return a.mid(9);
    }
    return {};
}

QStringList withoutServerArgument(const QStringList& arguments)
{
    QStringList kept;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        // Drops "--server" and the value after it; index 0, the program's path, is always kept.
        if (i > 0 && a == u"--server"_s)
            ++i;
        else if (i == 0 || !a.startsWith(u"--server="_s))
            kept.append(a);
    }
    return kept;
}

std::optional<db::ServerSettings>
chooseServerSettings(const QStringList& arguments, const QString& dataFolder,
                     const std::function<std::optional<QString>(const QString& key)>& readSecret)
{
    const QString given = serverArgument(arguments);
    std::optional<db::ServerSettings> s =
        given.isEmpty() ? ServerSettingsFile(dataFolder).read() : parseServerArgument(given);
    if (s && readSecret) {
        if (const std::optional<QString> password = readSecret(serverPasswordKey(*s)))
            s->password = *password;
    }
    return s;
}

QString serverPasswordKey(const db::ServerSettings& settings)
{
    return u"server/"_s + settings.user + u'@' + settings.host + u':' + QString::number(settings.port);
}

} // namespace session
