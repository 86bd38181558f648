#pragma once

#include "shell/rights.h"

#include "db/books.h"
#include <QList>
#include <QString>

namespace shell {

// One line of the access grid: a registered menu item and whether the user may use it.
struct AccessRow {
    QString caption;
    QString name;
    QString father;
    bool enabled = true; // "بله"; items without a rights row show "بله"
};

struct OperatorRecord {
    bool found = false;
    int operatorNo = 0;
    QString userAccess1;
    QString userAccess3;
};

// The stored rights of the users (`pb_t_nn$Operators`, `pb_t_nn$AccessMenu`) and the registered
// menu list (`Pb_t_nn$MenuList`).
class RightsStore {
public:
    explicit RightsStore(const db::Books& db);

    // RegisterMenuItems: the list is rebuilt from the main menu at every start.
    void registerMenuItems();

    UserRights rightsOf(const QString& operatorNo) const;
    OperatorRecord findOperator(const QString& operatorName) const;
    QList<AccessRow> accessRows(int operatorNo) const;
    // Replaces the user's two rights strings and menu rows in one transaction.
    void save(int operatorNo, const QString& userAccess1, const QString& userAccess3,
              const QList<AccessRow>& rows);

private:
    db::Books m_db;
};

} // namespace shell
