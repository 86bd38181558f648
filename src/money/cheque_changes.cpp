/*
 * Builds the question shown when a cheque was changed or deleted at another workstation, using the
 * shared master wording.
 */
#include "money/cheque_changes.h"

#include "master/changed_elsewhere.h"

namespace money {

using namespace Qt::StringLiterals;

QString ChequeChangedElsewhereQuestion(ChequeSince since, bool deleting)
{
    return master::ChangedElsewhereQuestion(
        u"اين چک"_s, since == ChequeSince::Deleted ? u"حذف شده است"_s : u"تغيير کرده است"_s, u"اين چک"_s,
        deleting);
}

} // namespace money
