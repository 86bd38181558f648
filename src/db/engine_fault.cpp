#include "db/engine_fault.h"

#include "db/schema/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// SQLite's primary result codes and the extended constraint codes the books meet.
enum Code : int {
    Busy = 5,
    Locked = 6,
    ReadOnly = 8,
    IoError = 10,
    Corrupt = 11,
    Full = 13,
    CantOpen = 14,
    Constraint = 19,
    NotADatabase = 26,
    ConstraintCheck = Constraint | (1 << 8),
    ConstraintForeignKey = Constraint | (3 << 8),
    ConstraintNotNull = Constraint | (5 << 8),
    ConstraintPrimaryKey = Constraint | (6 << 8),
    ConstraintUnique = Constraint | (8 << 8),
    ConstraintTrigger = Constraint | (7 << 8),
    // Not SQLite's: a server's connection dropped, or the server refused the user.
    ConnectionLost = 0x10000 | 0xf0,
    LoginRefused = 0x10000 | 0xf1,
    NotReached = 0x10000 | 0xf2,
    // Marks a server's refusal translated to the file engine's code of the same cause: the
    // cause is the same, but the words must speak of the server, not of this computer's disk.
    OnServer = 0x20000,
};

// The cause alone, without the server's mark.
int withoutServerMark(int code)
{
    return code & ~OnServer;
}

// A PostgreSQL SQLSTATE as the file engine's code of the same cause, so one table of messages
// serves both engines.
int fromSqlState(const QString& state)
{
    static const QHash<QString, int> exact = {
        {u"23505"_s, ConstraintUnique},
        {u"23503"_s, ConstraintForeignKey},
        {u"23502"_s, ConstraintNotNull},
        {u"23514"_s, ConstraintCheck},
        {u"22001"_s, ConstraintCheck},
        {u"55P03"_s, Busy},
        {u"40P01"_s, Busy},
        {u"40001"_s, Busy},
        {u"57014"_s, Busy},
        {u"53100"_s, Full},
        {u"25006"_s, ReadOnly},
        {u"28P01"_s, LoginRefused},
        {u"28000"_s, LoginRefused},
        {u"3D000"_s, CantOpen},
        {u"57P01"_s, ConnectionLost},
        {u"57P02"_s, ConnectionLost},
        {u"57P03"_s, ConnectionLost},
    };
    if (const auto it = exact.constFind(state); it != exact.cend())
        return *it | OnServer;
    if (state.startsWith(u"08"_s))
        return ConnectionLost | OnServer;
    if (state.startsWith(u"23"_s))
        return Constraint | OnServer;
    // Out of memory, too many connections, a failing disk or a crashed server process.
    if (state.startsWith(u"53"_s) || state.startsWith(u"58"_s) || state.startsWith(u"XX"_s))
        return IoError | OnServer;
    return 0;
}

bool isSqlState(const QString& code)
{
    // Five characters, digits and capitals; SQLite's extended codes have four digits at most.
    static const QRegularExpression state(u"^[0-9A-Z]{5}$"_s);
    return state.match(code).hasMatch();
}

QString constraintText(int code, const QString& engine)
{
    code = withoutServerMark(code);
    // The driver may give only the primary code; the engine's text names the kind then.
    // A trigger's refusal carries the books' own words.
    if (code == ConstraintTrigger)
        return engine;
    static const QRegularExpression tooLong(uR"re(length\("?(\w+)"?\)\s*<=\s*(\d+))re"_s);
    const QRegularExpressionMatch m = tooLong.match(engine);
    if (code == ConstraintCheck || m.hasMatch()) {
        if (m.hasMatch())
            return u"متن وارد شده برای «%1» بلندتر از %2 نویسه است؛ کوتاه‌ترش کنید."_s
                .arg(schema::columnAsDeclared(m.captured(1)), m.captured(2));
        return u"مقدار وارد شده در محدوده مجاز نیست."_s;
    }
    if (code == ConstraintForeignKey || engine.contains(u"FOREIGN KEY"_s))
        return u"حساب یا کالایی که این اطلاعات به آن اشاره دارد در دفتر نیست، یا حسابی که هنوز در "
               u"اسناد به کار رفته است حذف می‌شود."_s;
    if (code == ConstraintUnique || code == ConstraintPrimaryKey || engine.contains(u"UNIQUE"_s))
        return u"این شماره از قبل در دفتر ثبت شده است."_s;
    if (code == ConstraintNotNull || engine.contains(u"NOT NULL"_s))
        return u"یکی از خانه‌های لازم خالی مانده است."_s;
    return u"اطلاعات وارد شده با قواعد دفتر سازگار نیست."_s;
}

} // namespace

const int ServerNotReached = NotReached | OnServer;

QString engineText(const QSqlError& error)
{
    QString text = error.databaseText().trimmed();
    // The server's "ERROR:  …" and its trailing "(SQLSTATE)" are not the cause itself.
    static const QRegularExpression severity(u"^(ERROR|FATAL|PANIC):\\s+"_s);
    text.remove(severity);
    if (const QString state = u'(' + error.nativeErrorCode() + u')'; text.endsWith(state))
        text.chop(state.size());
    text = text.trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

int FaultCode(const QSqlError& error)
{
    const QString native = error.nativeErrorCode();
    if (isSqlState(native))
        return fromSqlState(native);
    const QString text = error.databaseText();
    // A refused log-on comes as a failed connection without a code: its words tell it apart.
    static const QRegularExpression unknownRole(u"role \"[^\"]*\" does not exist"_s);
    static const QRegularExpression unknownDatabase(u"database \"[^\"]*\" does not exist"_s);
    if (native.isEmpty() &&
        (text.contains(u"authentication failed"_s) || text.contains(u"no password supplied"_s) ||
         text.contains(u"password authentication"_s) || text.contains(u"no pg_hba.conf entry"_s) ||
         text.contains(unknownRole)))
        return LoginRefused | OnServer;
    if (native.isEmpty() && text.contains(unknownDatabase))
        return CantOpen | OnServer;
    if (native.isEmpty() &&
        (text.contains(u"server closed the connection"_s) ||
         text.contains(u"could not translate host name"_s) || text.contains(u"timeout expired"_s) ||
         text.contains(u"no connection to the server"_s) || text.contains(u"terminating connection"_s) ||
         text.contains(u"connection to server"_s)))
        return ConnectionLost | OnServer;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : 0;
}

bool IsConnectionLost(int code)
{
    return withoutServerMark(code) == ConnectionLost || withoutServerMark(code) == NotReached;
}

bool IsServerNotReached(int code)
{
    return withoutServerMark(code) == NotReached;
}

bool IsLoginRefused(int code)
{
    return withoutServerMark(code) == LoginRefused;
}

bool IsServerFault(int code)
{
    return (code & OnServer) != 0;
}

bool IsMissingDatabase(int code)
{
    return IsServerFault(code) && (code & 0xff) == CantOpen;
}

bool IsDataFault(int code)
{
    return (code & 0xff) == Constraint;
}

namespace {

// The causes that are the server's own: its disk, its refusal to write, its files. Empty for a
// cause worded the same on either engine.
QString serverCauseText(int code)
{
    switch (withoutServerMark(code) & 0xff) {
    case Full:
        return u"دیسک سرور پایگاه داده پر است و اطلاعات ذخیره نشد؛ از مسئول سرور بخواهید جا باز "
               u"کند، سپس دوباره ذخیره کنید."_s;
    case ReadOnly:
        return u"سرور پایگاه داده اکنون اجازه نوشتن نمی‌دهد (فقط‌خواندنی) و اطلاعات ذخیره "
               u"نشد؛ "
               u"به مسئول سرور خبر دهید."_s;
    case IoError:
        return u"سرور پایگاه داده در نوشتن یا خواندن دفتر به خطا خورد و اطلاعات ذخیره نشد؛ کمی "
               u"بعد دوباره بکوشید یا به مسئول سرور خبر دهید."_s;
    case CantOpen:
        return u"دفتر روی سرور پایگاه داده پیدا نشد؛ نام پایگاه داده در تنظیمات اتصال را "
               u"بررسی کنید."_s;
    case Corrupt:
    case NotADatabase:
        return u"دفتر روی سرور پایگاه داده آسیب دیده است؛ به مسئول سرور خبر دهید."_s;
    default:
        return {};
    }
}

} // namespace

QString FaultText(int code, const QString& engine)
{
    if (IsServerFault(code)) {
        if (const QString text = serverCauseText(code); !text.isEmpty())
            return text;
    }
    if (IsServerNotReached(code))
        return u"ارتباط با سرور پایگاه داده برقرار نشد؛ نشانی و درگاه سرور، روشن بودن آن و شبکه را "
               u"بررسی کنید ("_s +
               engine + u")."_s;
    if (IsConnectionLost(code))
        return u"ارتباط با سرور پایگاه داده برقرار نیست؛ آنچه وارد "
               u"کرده‌اید "
               u"ذخیره "
               u"نشد "
               u"ولی "
               u"روی "
               u"صفحه "
               u"مانده است. پس از برقراری ارتباط دوباره ذخیره کنید."_s;
    if (IsLoginRefused(code))
        return u"سرور پایگاه داده نام کاربر یا رمز عبور را نپذیرفت."_s;
    switch (code & 0xff) {
    case Full:
        return u"دیسک پر است و اطلاعات ذخیره نشد؛ جایی روی دیسک خالی کنید و دوباره بکوشید."_s;
    case ReadOnly:
        return u"پرونده دفتر فقط‌خواندنی است و چیزی در آن نوشته "
               u"نمی‌شود؛ "
               u"اجازه "
               u"نوشتن "
               u"در "
               u"پوشه "
               u"اطلاعات "
               u"را "
               u"بررسی کنید."_s;
    case Busy:
    case Locked:
        return u"دفتر در دست برنامه یا ایستگاه دیگری است (قفل است)؛ کمی بعد دوباره بکوشید."_s;
    case IoError:
        return u"خواندن یا نوشتن پرونده دفتر روی دیسک انجام نشد (خطای دیسک)."_s;
    case CantOpen:
        return u"پرونده دفتر باز نشد؛ پوشه اطلاعات در دسترس نیست."_s;
    case Corrupt:
    case NotADatabase:
        return u"پرونده دفتر آسیب دیده است؛ از نسخه پشتیبان بازیابی کنید."_s;
    case Constraint:
        return constraintText(code, engine);
    default:
        break;
    }
    if (engine.contains(u"constraint failed"_s))
        return constraintText(code, engine);
    return u"پایگاه داده این دستور را نپذیرفت (%1)."_s.arg(engine);
}

} // namespace db
