#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The rows a new company database starts with.
namespace db::schema {

// A group (two characters, no parent) or fixed account of the chart. All of them are stored with
// `Necessary` 1 and the remark of seedRemark().
struct SeedAccount {
    QString accNo;
    QString parent; // empty for a group
    QString title;
};

const QList<SeedAccount>& seedAccounts(); // groups first
QString seedRemark();                     // "اين کد را تغيير ندهيد"

// One column of the first settings row.
struct SeedValue {
    QString column;
    QVariant value; // QVariant() for NULL
};

// The one row of ac_t_nn$Config: the defaults of every setting. `businessName` is T1 (may be
// empty); `calendarYear` the real date's year for the close stamp `Trkh`.
QList<SeedValue> configDefaults(const QString& businessName, const QString& calendarYear);
// The layout stamp of a database made by this program (see db/layout_stamp.h).
QString layoutVersion();

} // namespace db::schema
