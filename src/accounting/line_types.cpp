/*
 * Sorts journal line types by their first letter after trimming, and turns a signed balance into a
 * grouped absolute amount with its debtor or creditor label.
 */
#include "accounting/line_types.h"

#include "foundation/number_text.h"

namespace accounting {

using namespace Qt::StringLiterals;

bool isDailyType(QStringView type)
{
    return type.trimmed().startsWith(u'D');
}

bool isSaleType(QStringView type)
{
    return type.trimmed().startsWith(u'F');
}

QString balanceLabel(qint64 balance)
{
    if (balance > 0)
        return DebtorLabel.toString();
    if (balance < 0)
        return CreditorLabel.toString();
    return {};
}

QString balanceText(qint64 balance)
{
    // The sign shows only in the label, so -500 gives "500 بس", while zero gets no label and reads
    // just "0".
    const QString amount = foundation::GroupThousands(QString::number(balance < 0 ? -balance : balance));
    return balance == 0 ? amount : amount + u' ' + balanceLabel(balance);
}

} // namespace accounting
