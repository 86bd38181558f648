/*
 * Builds the four status bar texts from figures already read, and splits a bar width among the
 * panels.
 */
#include "shell/status_bar_texts.h"

#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"

namespace shell {

namespace {

QString amountText(qint64 value)
{
    // The sign is dropped here. cashText and safeText mark a negative balance with a trailing word
    // instead, so -1500 is shown from "1500".
    return foundation::GroupThousands(QString::number(qAbs(value)));
}

// The spacing differs between the variants on purpose: the texts are shown as the users know them.
QString cashText(qint64 balance)
{
    if (balance < 0)
        return QStringLiteral("صندوق:") + amountText(balance) + QStringLiteral(" اضاف");
    if (balance == 0)
        return QStringLiteral("صندوق: صفر");
    return QStringLiteral("صندوق: ") + amountText(balance);
}

QString safeText(qint64 balance)
{
    if (balance < 0)
        return QStringLiteral("  گاوصندوق:") + amountText(balance) + QStringLiteral(" اضاف");
    if (balance == 0)
        return QStringLiteral("  گاوصندوق: صفر");
    return QStringLiteral("  گاو صندوق:") + amountText(balance);
}

} // namespace

StatusBarTexts StatusTexts(const StatusFigures& f)
{
    StatusBarTexts t;
    // Panels 0 and 1 stay empty while no cheque is due.
    if (f.dueReceivedCheques > 0)
        t.panel0 = QStringLiteral("شما ") + QString::number(f.dueReceivedCheques) +
                   QStringLiteral(" عدد چک دریافتی تاریخ رسیده دارید ");
    if (f.dueIssuedCheques > 0)
        t.panel1 = QStringLiteral("شما ") + QString::number(f.dueIssuedCheques) +
                   QStringLiteral(" عدد چک صادره تاریخ رسیده دارید");
    t.panel2 = cashText(f.cashBalance) + safeText(f.safeBalance);
    const QString day = foundation::JalaliWeekdayName(f.workingDate) + QStringLiteral(" : ") + f.workingDate;
    t.panel3 = QStringLiteral("سال مالي: ") + f.yearSuffix + QStringLiteral("  ") + day;
    return t;
}

StatusPanelWidths StatusWidths(int width)
{
    const int quarter = width / 4;
    // Panel 2 takes 25 pixels from panel 3, so width 400 gives 100, 100, 125 and 75. Integer
    // division can leave up to 3 pixels unassigned, as with width 403.
    return {quarter, quarter, quarter + 25, quarter - 25};
}

} // namespace shell
