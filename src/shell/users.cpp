/*
 * Implements the company's user commands on the operators table. logOn first tries the service
 * name and code, then looks the user up by name and checks the password against the stored digest.
 * It replaces a digest that the password module marks for rehashing. New users pass checkNewUser
 * before insertUser writes them; the first user gets special rights "1", later ones "0".
 * changePassword checks the old password before it stores a new digest.
 */
#include "shell/users.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "shell/password_hash.h"
#include "shell/service_code.h"

namespace shell {

namespace {

const QString kOperators = db::tables::Operators;

UserOutcome warning(const QString& text)
{
    return {false, text, UserOutcome::Show::Warning};
}

} // namespace

Users::Users(const db::Books& db) : m_db(db) {}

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
    return db::ScalarInt(m_db, QStringLiteral("Select Count(*) from ") + kOperators) > 0;
}

QStringList Users::operatorNames() const
{
    QStringList names;
    db::AQuery q = db::OpenQuery(m_db, QStringLiteral("Select OperatorName from ") + kOperators +
                                           QStringLiteral(" Order By OperatorNo"));
    for (; !q.Eof(); q.Next())
        names << q.fieldValue(0).toString();
    return names;
}

LogOnResult Users::logOn(const QString& typedName, const QString& typedPassword, const QString& workingDate,
                         const ServiceCode& serviceCode) const
{
    LogOnResult r;
    const QString name = typedName.trimmed();
    // The service log-on reads no table: it gets role Master and operator 999 without any stored
    // user.
    if (name == ServiceCode::userName() && serviceCode.matchesLogOn(typedPassword, workingDate)) {
        r.ok = true;
        r.role = QStringLiteral("Master");
        r.operatorNo = QStringLiteral("999");
        r.userName = name;
        return r;
    }
    // The user is looked up by UserName, using the trimmed name; a NULL stored password is read as
    // '0'.
    db::AQuery q = db::OpenQuery(m_db,
                                 QStringLiteral("Select OperatorNo, coalesce(UserPassword, '0') from ") +
                                     kOperators + QStringLiteral(" Where UserName = ?"),
                                 {name});
    // An unknown name and a wrong password get the same refusal text.
    if (q.Eof() || !passwords::Matches(q.fieldValue(1).toString(), typedPassword)) {
        r.message = refusedText();
        return r;
    }
    r.operatorNo = q.fieldValue(0).toString();
    const QString stored = q.fieldValue(1).toString();
    // This runs only after the typed password matched, so the new digest is made from a password
    // known to be right. The operator number is bound as an integer.
    if (passwords::NeedsRehash(stored))
        db::ExecSQL(m_db,
                    QStringLiteral("Update ") + kOperators +
                        QStringLiteral(" Set UserPassword = ? Where OperatorNo = ?"),
                    {passwords::Hash(typedPassword), r.operatorNo.toInt()});
    r.ok = true;
    r.userName = name;
    return r;
}

UserOutcome Users::checkNewUser(const QString& name, const QString& password, const QString& repeat) const
{
    // The checks run in this order, and the first failure is the one reported.
    if (name.trimmed().isEmpty())
        return warning(QStringLiteral("نام کاربر وارد نشده است"));
    // Duplicates are found by OperatorName, after trimming the typed name.
    const QString existing = db::ScalarText(m_db,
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
    // One more than the largest operator number in use.
    const qint64 number =
        db::ScalarInt(m_db, QStringLiteral("Select Max(OperatorNo) from ") + kOperators) + 1;
    // The trimmed name is stored as both OperatorName and UserName, and only the digest of the
    // password is written.
    db::ExecSQL(
        m_db,
        QStringLiteral("Insert Into ") + kOperators +
            QStringLiteral(" (OperatorNo, OperatorName, UserName, UserPassword, UserAccess1, UserAccess3)"
                           " Values (?, ?, ?, ?, '', ?)"),
        {number, name.trimmed(), name.trimmed(), passwords::Hash(password), access3});
}

UserOutcome Users::createFirstUser(const QString& name, const QString& password, const QString& repeat)
{
    // Any existing user blocks this path, whatever the name; the refusal reuses the duplicate-user
    // text.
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
    db::AQuery q = db::OpenQuery(m_db,
                                 QStringLiteral("Select UserPassword from ") + kOperators +
                                     QStringLiteral(" Where OperatorName = ?"),
                                 {operatorName});
    // The user is found by OperatorName. A missing user gets the same text as a wrong old
    // password.
    if (q.Eof() || !passwords::Matches(q.fieldValue(0).toString(), oldPassword))
        return warning(QStringLiteral("رمز وارد شده اشتباه مي باشد"));
    // A mismatch is reported as a notice, unlike the other failures. Two empty entries pass this
    // test and are refused by the next one.
    if (newPassword.trimmed() != repeat.trimmed())
        return {false, QStringLiteral("در وارد کردن رمز مجدد دقت نماييد."), UserOutcome::Show::Notice};
    if (newPassword.trimmed().isEmpty())
        return warning(QStringLiteral("رمز عبور وارد نشده است"));
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + kOperators +
                    QStringLiteral(" Set UserPassword = ? Where OperatorName = ?"),
                {passwords::Hash(newPassword), operatorName});
    return {true, {}, UserOutcome::Show::Notice};
}

} // namespace shell
