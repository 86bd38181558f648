#include "shell/users.h"

#include "shell/password_hash.h"
#include "shell/service_code.h"
#include "shell/sql_run.h"

namespace shell {

namespace {

const QString kOperators = QStringLiteral("pb_t_nn$Operators");

UserOutcome warning(const QString& text)
{
    return {false, text, UserOutcome::Show::Warning};
}

} // namespace

Users::Users(QSqlDatabase db) : m_db(std::move(db)) {}

QString Users::refusedText()
{
    return QStringLiteral("نام عبور يا رمز عبور صحيح نمي باشد");
}

QString Users::refusedTitle()
{
    return QStringLiteral("برنامه کلواران");
}

QString Users::addedText()
{
    return QStringLiteral("کاربر جديد با موفقيت ثبت گرديد");
}

bool Users::hasUsers() const
{
    return sql::ScalarInt(m_db, QStringLiteral("Select Count(*) from ") + kOperators) > 0;
}

QStringList Users::operatorNames() const
{
    QStringList names;
    QSqlQuery q = sql::Run(m_db, QStringLiteral("Select OperatorName from ") + kOperators +
                                     QStringLiteral(" Order By OperatorNo"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

LogOnResult Users::logOn(const QString& typedName, const QString& typedPassword, const QString& workingDate,
                         const ServiceCode& serviceCode) const
{
    LogOnResult r;
    const QString name = typedName.trimmed();
    if (name == ServiceCode::userName() && serviceCode.matchesLogOn(typedPassword, workingDate)) {
        r.ok = true;
        r.role = QStringLiteral("Master");
        r.operatorNo = QStringLiteral("999");
        r.userName = name;
        return r;
    }
    QSqlQuery q = sql::Run(m_db,
                           QStringLiteral("Select OperatorNo, coalesce(UserPassword, '0') from ") +
                               kOperators + QStringLiteral(" Where UserName = ?"),
                           {name});
    if (!q.next() || !passwords::Matches(q.value(1).toString(), typedPassword)) {
        r.message = refusedText();
        return r;
    }
    r.operatorNo = q.value(0).toString();
    const QString stored = q.value(1).toString();
    q.finish();
    if (passwords::NeedsRehash(stored))
        sql::Run(m_db,
                 QStringLiteral("Update ") + kOperators +
                     QStringLiteral(" Set UserPassword = ? Where OperatorNo = ?"),
                 {passwords::Hash(typedPassword), r.operatorNo.toInt()});
    r.ok = true;
    r.userName = name;
    return r;
}

UserOutcome Users::checkNewUser(const QString& name, const QString& password, const QString& repeat) const
{
    if (name.trimmed().isEmpty())
        return warning(QStringLiteral("نام کاربر وارد نشده است"));
    const QString existing = sql::ScalarText(m_db,
                                             QStringLiteral("Select OperatorName from ") + kOperators +
                                                 QStringLiteral(" Where OperatorName = ?"),
                                             {name.trimmed()});
    if (!existing.trimmed().isEmpty())
        return warning(QStringLiteral("اين کاربر در سيستم وجود دارد"));
    if (password.trimmed().isEmpty() || repeat.trimmed().isEmpty())
        return warning(QStringLiteral("رمز عبور وارد نشده است"));
    if (password.trimmed() != repeat.trimmed())
        return warning(QStringLiteral("در وارد کردن رمز مجدد دقت نماييد."));
    return {true, {}, UserOutcome::Show::Notice};
}

void Users::insertUser(const QString& name, const QString& password, const QString& access3)
{
    const qint64 number =
        sql::ScalarInt(m_db, QStringLiteral("Select Max(OperatorNo) from ") + kOperators) + 1;
    sql::Run(
        m_db,
        QStringLiteral("Insert Into ") + kOperators +
            QStringLiteral(" (OperatorNo, OperatorName, UserName, UserPassword, UserAccess1, UserAccess3)"
                           " Values (?, ?, ?, ?, '', ?)"),
        {number, name.trimmed(), name.trimmed(), passwords::Hash(password), access3});
}

UserOutcome Users::createFirstUser(const QString& name, const QString& password, const QString& repeat)
{
    if (hasUsers())
        return warning(QStringLiteral("اين کاربر در سيستم وجود دارد"));
    UserOutcome check = checkNewUser(name, password, repeat);
    if (!check.ok)
        return check;
    insertUser(name, password, QStringLiteral("1"));
    return {true, addedText(), UserOutcome::Show::Notice};
}

UserOutcome Users::addUser(const QString& name, const QString& password, const QString& repeat)
{
    UserOutcome check = checkNewUser(name, password, repeat);
    if (!check.ok)
        return check;
    // "0", not NULL: the upgrade turns a NULL special-rights string into a system manager.
    insertUser(name, password, QStringLiteral("0"));
    return {true, addedText(), UserOutcome::Show::Notice};
}

UserOutcome Users::changePassword(const QString& operatorName, const QString& oldPassword,
                                  const QString& newPassword, const QString& repeat)
{
    QSqlQuery q = sql::Run(m_db,
                           QStringLiteral("Select UserPassword from ") + kOperators +
                               QStringLiteral(" Where OperatorName = ?"),
                           {operatorName});
    if (!q.next() || !passwords::Matches(q.value(0).toString(), oldPassword))
        return warning(QStringLiteral("رمز وارد شده اشتباه مي باشد"));
    q.finish();
    if (newPassword.trimmed() != repeat.trimmed())
        return {false, QStringLiteral("در وارد کردن رمز مجدد دقت نماييد."), UserOutcome::Show::Notice};
    if (newPassword.trimmed().isEmpty())
        return warning(QStringLiteral("رمز عبور وارد نشده است"));
    sql::Run(m_db,
             QStringLiteral("Update ") + kOperators +
                 QStringLiteral(" Set UserPassword = ? Where OperatorName = ?"),
             {passwords::Hash(newPassword), operatorName});
    return {true, {}, UserOutcome::Show::Notice};
}

} // namespace shell
