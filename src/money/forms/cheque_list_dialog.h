#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace money::forms {

// One line of a cheque list.
struct ChequeListLine {
    int radif = 0;
    QString checkDate;
    QString checkNo;
    QString bank;
    QString party;
    QString account; // the drawer's bank account (received cheques)
    qint64 amount = 0;
};

// The list of cheques ("ليست چکهاي دريافتي موجود", "ليست چکهاي صادره پاس نشده"): Enter or a
// double click chooses a cheque; its row number is returned, 0 when the list was left.
int ChooseCheque(const QString& title, const QString& partyTitle, bool showAccount,
                 const QList<ChequeListLine>& lines, QWidget* parent);

} // namespace money::forms
