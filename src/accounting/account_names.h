#pragma once

#include "db/books.h"

#include <QHash>
#include <QString>

namespace accounting {

struct AccountNameAndMobile {
    QString name;
    QString mobile;
};

// Every account of the year's chart by number, read once for a list that names many accounts.
QHash<QString, AccountNameAndMobile> accountNamesAndMobiles(const db::Books& books);

// How lists order names: blanks trimmed, kaf and yeh read in their Arabic forms, which stand where
// the alphabet has them (the Persian kaf's code comes after lam, meem and noon).
QString alphabeticKey(const QString& name);

} // namespace accounting
