#pragma once

#include "db/books.h"
#include "db/company_backup.h"

#include <QString>
#include <QStringList>

#include <functional>

class QTime;

namespace db {
class BackupPlaces;
struct BackupOutcome;
} // namespace db

namespace accounting {

inline constexpr QStringView CapitalAccNo = u"610001"; // "حساب سرمايه اول دوره"

// What a new year received from the year before it.
struct NewYearOutcome {
    int openingDocument = 0; // the document of the new year's first day
    int issuedCheques = 0;   // unpassed issued cheques carried
    int receivedCheques = 0; // received cheques in hand carried
    int balances = 0;        // accounts whose balance was carried
};

// "انتقال به سال مالي جديد": makes the next fiscal year from the year in use. The new year gets
// the year tables, the chart of accounts, the unpassed issued cheques and the received cheques
// still in hand (new row numbers from 1, their lines against 610001), and every other account's
// balance as one line "انتقال از سال قبل" in the document of its first day, 610001 taking the
// opposite side. All of it is one transaction: a failure leaves the books as they were.
class NewFiscalYear {
public:
    // `books` are open on the year in use.
    explicit NewFiscalYear(db::Books books);

    // Why the year `newYear` may not be made on `workingDate`; empty when it may.
    QString refusal(const QString& newYear, const QString& workingDate) const;

    // The copy of the company before a new year: AutoBack/Year<date><hhmm>.abak, unless there is one.
    db::BackupOutcome backUp(const db::BackupPlaces& places, const QString& workingDate, const QTime& now,
                             const db::CopyProgress& progress = {}) const;

    // Makes the year (refusing what refusal() refuses, with db::Error), makes it the company's
    // default year and brings it to the current layout. The Books given stay on the old year.
    NewYearOutcome create(const QString& newYear, const QString& workingDate);

    static QString startQuestion(); // "آيا شما مايل به ايجاد سال مالي جديد هستيد؟"
    static QString lastQuestion(); // "پس از ایجاد سال جدید امکان تغییرات در سال مالی قبل را ندارید. ادامه ؟"
    static QString doneMessage();  // "عمليات با موفقيت به پايان رسيد"
    static QString carriedSharh(); // "انتقال از سال قبل"

private:
    int carryIssuedCheques(const db::Books& year, int document) const;
    int carryReceivedCheques(const db::Books& year, int document) const;
    int carryBalances(const db::Books& year, int document) const;

    db::Books m_books;
};

} // namespace accounting
