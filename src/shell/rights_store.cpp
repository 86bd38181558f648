/*
 * Keeps the registered menu list and each user's rights in the books' tables. registerMenuItems
 * brings Pb_t_nn$MenuList into line with the main-menu tables. rightsOf and findOperator read one
 * operator's rights strings, and rightsOf also reads the operator's menu rows. accessRows joins
 * the menu list with one operator's rows for the access grid, and save replaces that operator's
 * strings and rows. Both writers run inside a db::Transaction that is committed after the last
 * statement.
 */
#include "shell/rights_store.h"

#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/transaction.h"
#include "shell/menu_table.h"

namespace shell {

RightsStore::RightsStore(const db::Books& db) : m_db(db) {}

namespace {

QString menuRowKey(const QString& name, const QString& father, const QString& caption)
{
    // The fields are joined with U+001F, so ("ab", "c") and ("a", "bc") give different keys unless
    // a field itself holds that character.
    return name + QChar(u'\x1f') + father + QChar(u'\x1f') + caption;
}

} // namespace

void RightsStore::registerMenuItems()
{
    const QList<MenuListRow> registered = RegisteredMenuRows();
    // Most starts find the list as the menu is: then nothing is written (no write lock taken, no
    // statement per item sent to a server).
    QStringList wanted, stored;
    for (const MenuListRow& row : registered)
        wanted.append(menuRowKey(row.name, row.father, row.caption));
    {
        // The braces end the select statement before any write starts.
        db::PreparedStatement q(m_db, QStringLiteral("select Name, Father, Caption from Pb_t_nn$MenuList"));
        while (q.next())
            stored.append(menuRowKey(q.text(0), q.text(1), q.text(2)));
    }
    // Sorting both lists makes the comparison ignore row order in the table. Duplicates still
    // count, so a doubled stored row forces a rewrite.
    wanted.sort();
    stored.sort();
    if (wanted == stored)
        return;
    // The list is deleted and rewritten in full rather than patched, and the delete and the
    // inserts are committed together.
    db::Transaction t(m_db);
    db::ExecSQL(m_db, QStringLiteral("Delete from Pb_t_nn$MenuList"));
    db::PreparedStatement insert(
        m_db, QStringLiteral("insert into Pb_t_nn$MenuList (Name, Father, Caption) Values(?, ?, ?)"));
    for (const MenuListRow& row : registered) {
        insert.bind(0, row.name);
        insert.bind(1, row.father);
        insert.bind(2, row.caption);
        insert.exec();
    }
    t.commit();
}

UserRights RightsStore::rightsOf(const QString& operatorNo) const
{
    UserRights rights;
    // The operator number comes in as text and is bound as an int, so text that is not a number
    // binds 0. When no operator row is found, both strings stay empty, and PlanAccess reads that
    // as all buttons keeping their state.
    db::AQuery q = db::OpenQuery(m_db,
                                 QStringLiteral("Select UserAccess1, UserAccess3 from ") +
                                     db::tables::Operators + QStringLiteral(" Where OperatorNo = ?"),
                                 {operatorNo.toInt()});
    if (!q.Eof()) {
        rights.userAccess1 = q.fieldValue(0).toString();
        rights.userAccess3 = q.fieldValue(1).toString();
    }
    db::AQuery m = db::OpenQuery(m_db,
                                 QStringLiteral("Select MenuName, Status from ") + db::tables::AccessMenu +
                                     QStringLiteral(" Where OperatorNo = ?"),
                                 {operatorNo.toInt()});
    for (; !m.Eof(); m.Next())
        rights.menu.insert(m.fieldValue(0).toString(), m.fieldValue(1).toInt() != 0);
    return rights;
}

OperatorRecord RightsStore::findOperator(const QString& operatorName) const
{
    OperatorRecord r;
    db::AQuery q = db::OpenQuery(m_db,
                                 QStringLiteral("Select OperatorNo, UserAccess1, UserAccess3 from ") +
                                     db::tables::Operators + QStringLiteral(" Where OperatorName = ?"),
                                 {operatorName});
    // When no operator has that name, found stays false and the other fields keep their defaults.
    if (!q.Eof()) {
        r.found = true;
        r.operatorNo = q.fieldValue(0).toInt();
        r.userAccess1 = q.fieldValue(1).toString();
        r.userAccess3 = q.fieldValue(2).toString();
    }
    return r;
}

QList<AccessRow> RightsStore::accessRows(int operatorNo) const
{
    QList<AccessRow> rows;
    // The left join keeps every registered item. An item without a rights row has a null
    // PA.Status, which fails "Status = 0" and so gives 1, matching AccessRow's default of enabled.
    db::AQuery q = db::OpenQuery(m_db,
                                 QStringLiteral("Select PM.Caption, PM.Name, PM.Father, "
                                                "Case When PA.Status = 0 Then 0 else 1 end Status "
                                                "from ") +
                                     db::tables::MenuList + QStringLiteral(" PM Left Join (Select * from ") +
                                     db::tables::AccessMenu +
                                     QStringLiteral(" Where OperatorNo = ?) PA ON PA.MenuName = PM.Name"),
                                 {operatorNo});
    for (; !q.Eof(); q.Next())
        rows.append({q.fieldValue(0).toString(), q.fieldValue(1).toString(), q.fieldValue(2).toString(),
                     q.fieldValue(3).toInt() != 0});
    return rows;
}

void RightsStore::save(int operatorNo, const QString& userAccess1, const QString& userAccess3,
                       const QList<AccessRow>& rows)
{
    db::Transaction t(m_db);
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + db::tables::Operators +
                    QStringLiteral(" Set UserAccess1 = ?, UserAccess3 = ? Where OperatorNo = ?"),
                {userAccess1, userAccess3, operatorNo});
    db::ExecSQL(m_db,
                QStringLiteral("Delete from ") + db::tables::AccessMenu +
                    QStringLiteral(" Where OperatorNo = ?"),
                {operatorNo});
    // Every row is written whether enabled or not, so each item in rows ends with an explicit
    // Status. Items left out of rows lose their rights row.
    for (const AccessRow& row : rows)
        db::ExecSQL(m_db,
                    QStringLiteral("Insert Into ") + db::tables::AccessMenu +
                        QStringLiteral(" (OperatorNo, MenuName, Status) Values(?, ?, ?)"),
                    {operatorNo, row.name, row.enabled ? 1 : 0});
    t.commit();
}

} // namespace shell
