/*
 * Reads the year's chart of accounts into a map keyed by account number, and builds the key that
 * lists sort names by.
 */
#include "accounting/account_names.h"

#include "db/query.h"
#include "db/schema/table_names.h"

namespace accounting {

using namespace Qt::StringLiterals;

QHash<QString, AccountNameAndMobile> accountNamesAndMobiles(const db::Books& books)
{
    QHash<QString, AccountNameAndMobile> names;
    db::PreparedStatement q(books, u"select Accno, AccOnvan, MobileNo from "_s +
                                       books.yearTable(db::tables::Accounts));
    // Only the mobile number is trimmed. If an Accno repeats, QHash::insert replaces the entry, so
    // the last row read wins.
    while (q.next())
        names.insert(q.text(0), {q.text(1), q.text(2).trimmed()});
    return names;
}

QString alphabeticKey(const QString& name)
{
    QString key = name.trimmed();
    // Persian kaf and yeh become their Arabic forms, which sort where the alphabet puts them.
    key.replace(QChar(0x06A9), QChar(0x0643));
    key.replace(QChar(0x06CC), QChar(0x064A));
    return key;
}

} // namespace accounting
