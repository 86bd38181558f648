#pragma once

#include "db/books.h"

#include <QList>
#include <QString>

// What received and issued cheques share: row numbers, the row registry, their journal lines and
// the checks of the national code and the cheque's national id.
namespace money {

inline constexpr QStringView ChequesInHandAccNo = u"110001";   // received cheques in hand
inline constexpr QStringView UnpassedChequesAccNo = u"900001"; // issued cheques not yet passed

// Which register a cheque row belongs to: 'D' received, 'P' issued.
enum class ChequeRegister { Received, Issued };

// One journal line of a cheque, written under the document of its date.
struct ChequeLine {
    QString date;
    QString accNo;
    qint64 bed = 0;
    qint64 bes = 0;
    QString sharh;
};

class ChequeJournal {
public:
    ChequeJournal(db::Books books, ChequeRegister kind);

    // The next free row number of the register: one more than the largest ever given, 1 for an
    // empty register. Numbers of deleted cheques are never given again.
    int nextRow() const;
    // Adds the registry row of `radif` when the register has none.
    void registerRow(int radif, const QString& checkNo, const QString& bankName, const QString& accBank,
                     const QString& date);
    // Replaces the cheque's lines ('CD' or 'CS', LadingNo = radif) by `lines`; lines without an
    // amount are left out. `ind` is the cheque's due date.
    void writeLines(int radif, const QString& ind, const QList<ChequeLine>& lines);
    void removeLines(int radif);
    // Removes the lines of registered rows whose cheque no longer exists.
    void removeOrphanLines(const QString& chequeTable);

    // The neighbouring stored rows of the cheque table: the first (last) for 0; 0 when none.
    int nextStored(const QString& chequeTable, int radif) const;
    int previousStored(const QString& chequeTable, int radif) const;

    QString lineType() const; // "CD" or "CS"

private:
    QString registerType() const; // "D" or "P"

    db::Books m_books;
    ChequeRegister m_kind;
};

// A date box's text as stored ("yyyy/mm/dd"); false, and the text unchanged, for no date.
bool NormalChequeDate(QString& date);
// Empty, or ten digits passing the check digit.
bool IsChequeMelliCode(const QString& code);
// Empty, or the sixteen digits of the national cheque system's id.
bool IsSayyadId(const QString& id);

QString MelliCodeMessage();    // "کد ملی وارد شده صحیح نمی باشد"
QString SayyadIdMessage();     // "طول شناسه صیادی وارد شده صحیح نمی باشد"
QString ReceiverCodeMessage(); // "کد گیرنده صحیح نمی باشد."
QString BadDateMessage(); // "به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."
QString IncompleteMessage();   // "اطلاعات ناقص مي باشد"
QString SaveOnCloseQuestion(); // "آيا اطلاعات جديد ذخيره گردد؟"
// The refusal of a second cheque with the same number drawn on the same bank.
QString DuplicateChequeMessage(const QString& checkNo, int radif);

} // namespace money
