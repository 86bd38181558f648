#include "shell/rights_store.h"

#include "shell/menu_table.h"
#include "shell/sql_run.h"

namespace shell {

RightsStore::RightsStore(QSqlDatabase db) : m_db(std::move(db)) {}

void RightsStore::registerMenuItems()
{
    sql::Transaction t(m_db);
    sql::Run(m_db, QStringLiteral("Delete from Pb_t_nn$MenuList"));
    for (const MenuListRow& row : RegisteredMenuRows())
        sql::Run(m_db, QStringLiteral("insert into Pb_t_nn$MenuList (Name, Father, Caption) Values(?, ?, ?)"),
                 {row.name, row.father, row.caption});
    t.commit();
}

UserRights RightsStore::rightsOf(const QString& operatorNo) const
{
    UserRights rights;
    QSqlQuery q = sql::Run(
        m_db, QStringLiteral("Select UserAccess1, UserAccess3 from pb_t_nn$operators Where OperatorNo = ?"),
        {operatorNo.toInt()});
    if (q.next()) {
        rights.userAccess1 = q.value(0).toString();
        rights.userAccess3 = q.value(1).toString();
    }
    QSqlQuery m =
        sql::Run(m_db, QStringLiteral("Select MenuName, Status from pb_t_nn$AccessMenu Where OperatorNo = ?"),
                 {operatorNo.toInt()});
    while (m.next())
        rights.menu.insert(m.value(0).toString(), m.value(1).toInt() != 0);
    return rights;
}

OperatorRecord RightsStore::findOperator(const QString& operatorName) const
{
    OperatorRecord r;
    QSqlQuery q = sql::Run(
        m_db,
        QStringLiteral(
            "Select OperatorNo, UserAccess1, UserAccess3 from pb_t_nn$operators Where OperatorName = ?"),
        {operatorName});
    if (q.next()) {
        r.found = true;
        r.operatorNo = q.value(0).toInt();
        r.userAccess1 = q.value(1).toString();
        r.userAccess3 = q.value(2).toString();
    }
    return r;
}

QList<AccessRow> RightsStore::accessRows(int operatorNo) const
{
    QList<AccessRow> rows;
    QSqlQuery q =
        sql::Run(m_db,
                 QStringLiteral("Select PM.Caption, PM.Name, PM.Father, "
                                "Case When PA.Status = 0 Then 0 else 1 end Status "
                                "from pb_t_nn$MenuList PM "
                                "Left Join (Select * from pb_t_nn$AccessMenu Where OperatorNo = ?) PA "
                                "ON PA.MenuName = PM.Name"),
                 {operatorNo});
    while (q.next())
        rows.append(
            {q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt() != 0});
    return rows;
}

void RightsStore::save(int operatorNo, const QString& userAccess1, const QString& userAccess3,
                       const QList<AccessRow>& rows)
{
    sql::Transaction t(m_db);
    sql::Run(
        m_db,
        QStringLiteral("Update pb_t_nn$Operators Set UserAccess1 = ?, UserAccess3 = ? Where OperatorNo = ?"),
        {userAccess1, userAccess3, operatorNo});
    sql::Run(m_db, QStringLiteral("Delete from pb_t_nn$AccessMenu Where OperatorNo = ?"), {operatorNo});
    for (const AccessRow& row : rows)
        sql::Run(
            m_db,
            QStringLiteral("Insert Into pb_t_nn$AccessMenu (OperatorNo, MenuName, Status) Values(?, ?, ?)"),
            {operatorNo, row.name, row.enabled ? 1 : 0});
    t.commit();
}

} // namespace shell
