/*
 * Judges whether a file is a company database this program may open, in steps of rising cost. The
 * steps are: the file exists, it has a SQLite header, an optional integrity check passes, the
 * Config and SystemConfig tables are present, the current year is valid with its Sanads and
 * Accounts tables, and the layout stamp is not newer than the program's. Each failing step
 * returns, through refused(), a verdict and a Persian message, keeping fields already read such as
 * bytes and year. requireOpenable turns a refusal into db::Error.
 */
#include "db/company_file_check.h"

#include "db/books.h"
#include "db/error.h"
#include "db/layout_stamp.h"
#include "db/schema/table_names.h"
#include "db/sqlite_file.h"

#include <QFileInfo>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// `check` is taken by value, so the fields already filled stay in the returned copy.
CompanyFileCheck refused(CompanyFileCheck check, FileVerdict verdict, const QString& message)
{
    check.verdict = verdict;
    check.message = message;
    return check;
}

QString quotedName(const QString& path)
{
    return u"«"_s + QFileInfo(path).fileName() + u"»"_s;
}

bool hasTable(const QStringList& tables, const QString& name)
{
    return tables.contains(name, Qt::CaseInsensitive);
}

// The tables, the year and the stamp; the file is already known to be a readable database.
CompanyFileCheck readCompany(const SqliteFile& file, CompanyFileCheck check)
{
    const QString path = file.path();
    const QStringList tables = file.column(u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
    const QString notCompany = u"فايل "_s + quotedName(path) + u" اطلاعات دفتر کلواران نيست."_s;
    if (!hasTable(tables, tables::Config) || !hasTable(tables, tables::SystemConfig))
        return refused(check, FileVerdict::NotCompany, notCompany);
    check.year = file.scalar(u"SELECT CurrentMaliYear FROM \"pb_t_nn$SystemConfig\" LIMIT 1"_s).trimmed();
    // The year must be a valid suffix, and the tables named tables::Sanads and tables::Accounts
    // with that year appended must exist.
    if (!isValidYearSuffix(check.year) || !hasTable(tables, tables::Sanads + check.year) ||
        !hasTable(tables, tables::Accounts + check.year))
        return refused(check, FileVerdict::NotCompany, notCompany);

    const QStringList configColumns = file.column(u"SELECT name FROM pragma_table_info('ac_t_nn$Config')"_s);
    // Vrsn and T1 are read only when the Config table has those columns; otherwise the stamp and
    // business name stay empty.
    if (configColumns.contains(u"Vrsn"_s, Qt::CaseInsensitive))
        check.stamp = file.scalar(u"SELECT Vrsn FROM \"ac_t_nn$Config\" LIMIT 1"_s);
    if (configColumns.contains(u"T1"_s, Qt::CaseInsensitive))
        check.businessName = file.scalar(u"SELECT T1 FROM \"ac_t_nn$Config\" LIMIT 1"_s).trimmed();

    const std::optional<LayoutStamp> stamp = LayoutStamp::parse(check.stamp);
    const QString name = QFileInfo(path).fileName();
    // A stamp that does not parse gives UnknownLayout, one newer than programLayout() gives Newer,
    // and an older or equal one is Good.
    if (!stamp)
        return refused(check, FileVerdict::UnknownLayout, unknownLayoutMessage(name, check.stamp));
    if (*stamp > programLayout())
        return refused(check, FileVerdict::Newer, newerLayoutMessage(name, check.stamp));
    check.verdict = FileVerdict::Good;
    return check;
}

} // namespace

QString unknownLayoutMessage(const QString& fileName, const QString& stamp)
{
    return u"نسخه ساختار فايل «"_s + fileName + u"» شناخته نشد ("_s + stamp + u")."_s;
}

QString newerLayoutMessage(const QString& fileName, const QString& stamp)
{
    return u"فايل «"_s + fileName + u"» با نسخه جديدتري از برنامه کلواران ساخته شده است ("_s + stamp +
           u"). براي استفاده از آن برنامه را به روز کنيد."_s;
}

CompanyFileCheck checkCompanyFile(const QString& path, CheckDepth depth)
{
    CompanyFileCheck check;
    const QFileInfo info(path);
    // A missing path and a folder both count as Missing.
    if (!info.isFile())
        return refused(check, FileVerdict::Missing, u"فايل "_s + quotedName(path) + u" پيدا نشد."_s);
    check.bytes = info.size();
    // The header is tested before opening, so a file that is not a database is refused as
    // NotDatabase, not Damaged.
    if (!hasSqliteHeader(path))
        return refused(check, FileVerdict::NotDatabase,
                       u"فايل "_s + quotedName(path) + u" فايل پشتيبان اطلاعات نيست."_s);
    const QString damaged = u"فايل "_s + quotedName(path) + u" آسيب ديده است و قابل استفاده نيست: "_s;
    try {
        const SqliteFile file(path, SqliteFile::Access::ReadOnly);
        if (depth == CheckDepth::Full) {
            // integrity_check(5) reports at most five problems and a single "ok" row when sound;
            // only the first problem goes into the message.
            const QStringList problems = file.column(u"PRAGMA integrity_check(5)"_s);
            if (problems != QStringList{u"ok"_s})
                return refused(check, FileVerdict::Damaged, damaged + problems.value(0));
        }
        return readCompany(file, check);
    } catch (const Error& e) {
        // Failure to open or query the file counts as damage, with the engine's message appended.
        return refused(check, FileVerdict::Damaged, damaged + e.message());
    }
}

void requireOpenable(const QString& path)
{
    // Layout depth skips the integrity check, so only the layout and the company tables are
    // judged.
    const CompanyFileCheck check = checkCompanyFile(path, CheckDepth::Layout);
    if (!check.ok())
        throw Error(check.message);
}

} // namespace db
