#include "support/temp_books.h"

#include "db/company_database.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <stdexcept>

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

// One built company per year for the whole test program; each TempBooks copies it.
QString templateFile(const QString& year)
{
    static QTemporaryDir folder;
    static QHash<QString, QString> built;
    const auto it = built.constFind(year);
    if (it != built.cend())
        return *it;
    const db::SqliteEngine engine(folder.path() + u"/"_s + year);
    engine.createCompany(u"Kelvaran1"_s, [&](const db::Books& b) { db::buildCompany(b, {year, {}, year}); });
    const QString path = engine.companyPath(u"Kelvaran1"_s);
    built.insert(year, path);
    return path;
}

} // namespace

TempBooks::TempBooks(const QString& year)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_engine = std::make_unique<db::SqliteEngine>(m_dir.path());
    QDir().mkpath(m_engine->companiesFolder());
    if (!QFile::copy(templateFile(year), companyFile()))
        throw std::runtime_error("the company database could not be copied");
    m_books = db::Books(m_engine->openCompany(dbName()), year);
}

QString TempBooks::dbName() const
{
    return u"Kelvaran1"_s;
}

QString TempBooks::companyFile() const
{
    return m_engine->companyPath(dbName());
}

db::Books TempBooks::reopen() const
{
    return db::Books(m_engine->openCompany(dbName()), m_books.yearSuffix());
}

BookLock::BookLock(const TempBooks& temp) : m_other(temp.reopen())
{
    db::ExecSQL(m_other, QStringLiteral("BEGIN IMMEDIATE"));
    db::ExecSQL(temp.books(), QStringLiteral("PRAGMA busy_timeout = 50"));
}

BookLock::~BookLock()
{
    release();
}

void BookLock::release()
{
    if (m_held)
        db::ExecSQL(m_other, QStringLiteral("ROLLBACK"));
    m_held = false;
}

} // namespace testsupport
