/*
 * The printouts' address line, taken from report::addressLine, and the hiding of accounts that
 * start with "70".
 */
#include "accounting/statement_context.h"

#include "report/report.h"

namespace accounting {

using namespace Qt::StringLiterals;

QString StatementContext::addressLine() const
{
    return report::addressLine(address, telephone);
}

bool StatementContext::hidesAccount(const QString& accNo) const
{
    // Only managerFlag exactly 1 shows such accounts; a flag of 0 or 2 hides them.
    return managerFlag != 1 && accNo.startsWith(u"70"_s);
}

} // namespace accounting
