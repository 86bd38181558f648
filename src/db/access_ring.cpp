/*
 * Hands out slot numbers in turn and, when a select or an update, delete or insert statement is
 * noted, marks that flag in every slot at once, so each slot shows what happened since its number
 * was handed out.
 */
#include "db/access_ring.h"

namespace db {

int AccessRing::getAccessCode()
{
    // Numbers cycle through 1..Slots: from 10, 10 % 10 + 1 gives 1, and the reused slot is cleared
    // for its new holder.
    m_last = m_last % Slots + 1;
    m_slots[m_last - 1] = AccessMethod{};
    return m_last;
}

AccessMethod AccessRing::getLastAccess(int code) const
{
    if (code < 1 || code > Slots)
        return {};
    return m_slots[code - 1];
}

void AccessRing::noteSelect()
{
    for (AccessMethod& slot : m_slots)
        slot.Select = true;
}

void AccessRing::noteStatement(const QString& sql)
{
    const QStringView head = QStringView(sql).trimmed().left(6);
    bool AccessMethod::*flag = nullptr;
    if (head.compare(u"update", Qt::CaseInsensitive) == 0)
        flag = &AccessMethod::Update;
    else if (head.compare(u"delete", Qt::CaseInsensitive) == 0)
        flag = &AccessMethod::Delete;
    else if (head.compare(u"insert", Qt::CaseInsensitive) == 0)
        flag = &AccessMethod::Insert;
    if (!flag)
        return;
    for (AccessMethod& slot : m_slots)
        slot.*flag = true;
}

} // namespace db
