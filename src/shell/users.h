#pragma once

#include "db/books.h"
#include <QString>
#include <QStringList>

namespace shell {

class ServiceCode;

// The result of a user command: on failure, the message to show and how to show it.
struct UserOutcome {
    enum class Show { Notice, Warning };
    bool ok = false;
    QString message;
    Show show = Show::Notice;
};

struct LogOnResult {
    bool ok = false;
    QString message; // shown when the log-on is refused
    QString userName;
    QString operatorNo;
    QString role; // "Master" for the service log-on
};

// The users of one company database (`pb_t_nn$Operators`): log-on, first user, new users and
// password changes. Passwords are stored only as salted digests (see password_hash.h).
class Users {
public:
    explicit Users(const db::Books& db);

    bool hasUsers() const;
    QStringList operatorNames() const;

    LogOnResult logOn(const QString& typedName, const QString& typedPassword, const QString& workingDate,
                      const ServiceCode& serviceCode) const;
    // A company without users gets its first user here; that user is system manager.
    UserOutcome createFirstUser(const QString& name, const QString& password, const QString& repeat);
    UserOutcome addUser(const QString& name, const QString& password, const QString& repeat);
    UserOutcome changePassword(const QString& operatorName, const QString& oldPassword,
                               const QString& newPassword, const QString& repeat);

    static QString refusedText();  // "نام عبور يا رمز عبور صحيح نمي باشد"
    static QString refusedTitle(); // "برنامه کلواران"
    static QString addedText();    // "کاربر جديد با موفقيت ثبت گرديد"

private:
    UserOutcome checkNewUser(const QString& name, const QString& password, const QString& repeat) const;
    void insertUser(const QString& name, const QString& password, const QString& access3);

    db::Books m_db;
};

} // namespace shell
