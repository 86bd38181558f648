#include "money/daily_cash.h"

#include "accounting/journal.h"
#include "accounting/line_types.h"
#include "db/error.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/date_text.h"
#include "master/account_number.h"
#include "master/accounts.h"
#include "master/changed_elsewhere.h"

namespace money {

using namespace Qt::StringLiterals;

namespace {

constexpr int SharhWidth = 1500; // Sanads.Sharh

QString rowMessage(int row, const QString& what)
{
    return u"در رديف "_s + QString::number(row) + what;
}

DailyCashSaveResult refused(int row, const QString& what)
{
    return {false, master::UserMessage::notice(rowMessage(row, what)), row};
}

// The counter account a row is booked against: the cash box when none was given.
QString counterAccount(const DailyCashRow& row)
{
    const QString counter = row.cashAccNo.trimmed();
    return counter.isEmpty() ? CashBoxAccNo.toString() : counter;
}

// What a row books, as text that sorts: party, description, amounts and counter account.
QStringList bookedRows(const QList<DailyCashRow>& rows)
{
    QStringList booked;
    for (const DailyCashRow& row : rows) {
        if (row.isBlank() || row.accNo.trimmed() == CashBoxAccNo)
            continue;
        booked.append(QStringList{row.accNo.trimmed(), row.sharh, QString::number(row.bed),
                                  QString::number(row.bes), counterAccount(row)}
                          .join(QChar(u'\x1f')));
    }
    booked.sort();
    return booked;
}

} // namespace

bool DailyCashRow::isBlank() const
{
    return accNo.trimmed().isEmpty() && sharh.trimmed().isEmpty() && bes == 0 && bed == 0;
}

DailyCash::DailyCash(db::Books books) : m_books(std::move(books)) {}

QString DailyCash::savedMessage()
{
    return u"اطلاعات با موفقيت ذخيره گرديد"_s;
}

QString DailyCash::notSavedMessage()
{
    return u"عدم ثبت اطلاعات"_s;
}

QString DailyCash::noDateMessage()
{
    return u"دريافت و پرداخت بدون تاريخ امکان پذير نمي باشد."_s;
}

QString DailyCash::deleteRowQuestion()
{
    return u"آيا مايل به حذف اين رديف هستيد؟"_s;
}

QString DailyCash::deleteDayQuestion()
{
    return u"پس از حذف کلي اطلاعات قابليت بازگشت وجود نداردآيا کليه اطلاعات ثبت شده در اين روز حذف گردد؟"_s;
}

QString DailyCash::saveOnCloseQuestion()
{
    return u"آيا اطلاعات جديد ذخيره گردد؟"_s;
}

QString DailyCash::changedElsewhereQuestion(bool deleting)
{
    return master::ChangedElsewhereQuestion(u"دريافت و پرداخت اين روز"_s, u"تغيير کرده است"_s,
                                            u"اطلاعات اين روز"_s, deleting);
}

bool DailyCash::sameDay(const QList<DailyCashRow>& a, const QList<DailyCashRow>& b)
{
    return bookedRows(a) == bookedRows(b);
}

bool DailyCash::unchangedSince(const QString& date, const std::optional<QList<DailyCashRow>>& loaded) const
{
    return !loaded || sameDay(load(date), *loaded);
}

QList<DailyCashRow> DailyCash::load(const QString& date) const
{
    const QString accounts = m_books.yearTable(db::tables::Accounts);
    // A counter account that is no longer in the chart still shows its number, so that saving the
    // day unchanged keeps the lines where they were instead of moving them to the cash box.
    db::AQuery q(m_books);
    q.prepare(u"select S.AccNo, S.Sharh, S.Bed, S.Bes, A.AccOnvan, "
              u"case when coalesce(S.LadingNo, 0) = 0 then '100001' "
              u"else coalesce(C.Accno, cast(S.LadingNo as text)) end CashAccNo, "
              u"case when coalesce(S.LadingNo, 0) = 0 then 'صندوق' else C.AccOnvan end CashAccOnvan "
              u"from "_s +
              m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
              m_books.yearTable(db::tables::SanadDate) + u" D on S.SanadNo = D.SanadNo left join "_s +
              accounts + u" A on S.AccNo = A.Accno left join "_s + accounts +
              // The chart's number on the left: the comparison takes its collation, so its key
              // finds the counter account instead of reading the chart for every line.
              u" C on C.Accno = cast(S.LadingNo as text) "
              u"where D.Tarikh = ? and S.Type = 'D' and S.AccNo <> '100001' order by S.SID"_s);
    q.addBind(date);
    QList<DailyCashRow> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        DailyCashRow row;
        row.accNo = q.AsString(u"AccNo"_s);
        row.accOnvan = q.AsString(u"AccOnvan"_s);
        row.sharh = q.AsString(u"Sharh"_s);
        row.bed = q.AsCurrency(u"Bed"_s);
        row.bes = q.AsCurrency(u"Bes"_s);
        row.cashAccNo = q.AsString(u"CashAccNo"_s);
        row.cashAccOnvan = q.AsString(u"CashAccOnvan"_s);
        rows.append(row);
    }
    return rows;
}

DailyCashSaveResult DailyCash::validate(const QList<DailyCashRow>& rows) const
{
    for (int i = 0; i < rows.size(); ++i) {
        const DailyCashRow& row = rows.at(i);
        if (row.isBlank())
            continue;
        const int n = i + 1;
        const QString accNo = row.accNo.trimmed();
        const QString counter = row.cashAccNo.trimmed();
        if (!accNo.isEmpty() && accNo == counter) {
            return refused(n, u" کد حساب وارد شده با کد حساب تنخواه یکسان است"_s);
        }
        // A counter account of a few digits would book the day's mirror line on a group heading
        // or on no account at all: only six characters name one.
        if (!master::IsAccountNumber(accNo) || (!counter.isEmpty() && !master::IsAccountNumber(counter)))
            return refused(n, u" کد حساب وارد نشده است"_s);
        if (!counter.isEmpty() && counter != CashBoxAccNo && !master::Accounts(m_books).exists(counter))
            return refused(n, u" حساب تنخواه وارد شده وجود ندارد"_s);
        if (row.sharh.trimmed().isEmpty())
            return refused(n, u" شرح وارد نشده است"_s);
        if (row.sharh.size() > SharhWidth)
            return refused(n, u" طول شرح بيش از "_s + QString::number(SharhWidth) + u" حرف مجاز نمي باشد"_s);
        if (row.bed == 0 && row.bes == 0)
            return refused(n, u" مبلغ وارد نشده است"_s);
        // One row is either a receipt or a payment; storing only one of two amounts would lose
        // the other without a word.
        if (row.bed != 0 && row.bes != 0)
            return refused(n, u" فقط يکي از دو مبلغ بدهکار يا بستانکار را وارد کنيد"_s);
        if (row.bed < 0 || row.bes < 0)
            return refused(n, u" مبلغ منفي مجاز نمي باشد"_s);
    }
    return {true, {}, 0};
}

void DailyCash::deleteLines(const QString& date)
{
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::Sanads) +
                    u" where SanadNo = (select SanadNo from "_s + m_books.yearTable(db::tables::SanadDate) +
                    u" where Tarikh = ?) and (Type = 'D' or Type = 'DD')"_s,
                {date});
}

DailyCashSaveResult DailyCash::save(const QString& date, const QList<DailyCashRow>& rows,
                                    const std::optional<QList<DailyCashRow>>& loaded)
{
    bool anyRow = false;
    for (const DailyCashRow& row : rows)
        anyRow = anyRow || !row.isBlank();

    const DailyCashSaveResult checked = validate(rows);
    if (!checked.saved)
        return checked;

    if (date.trimmed().isEmpty()) {
        if (!anyRow)
            return {true, {}, 0};
        return {false, master::UserMessage::box(u"ثبت اطلاعات بدون تاريخ امکان ندارد"_s, 1), 0};
    }
    QString day = date;
    if (!foundation::IsDate(day))
        return {false,
                master::UserMessage::notice(foundation::DateEntryMessage(), foundation::DateEntryCaption()),
                0};

    int current = 0; // the grid row being written, for the message of a refused statement
    try {
        // The write lock is held from here: another workstation's save of the date comes before
        // this check or after this save, never between them.
        db::Transaction t(m_books);
        if (!unchangedSince(day, loaded)) {
            // Rows left as they were loaded have nothing to add to what the other one saved.
            if (sameDay(rows, *loaded))
                return {true, {}, 0};
            DailyCashSaveResult refusal{false, master::UserMessage::notice(changedElsewhereQuestion()), 0};
            refusal.changedElsewhere = true;
            return refusal;
        }
        deleteLines(day);
        if (anyRow) {
            const int sanadNo = accounting::Journal(m_books).ensureDocument(day);
            db::AQuery insert(m_books);
            insert.prepare(u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
                           u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status)"
                           u" values (?, ?, ?, ?, ?, ?, 'D', 0, 0)"_s);
            // Payments first, then receipts: the order the day reloads in.
            for (const bool payments : {true, false}) {
                for (int i = 0; i < rows.size(); ++i) {
                    const DailyCashRow& row = rows.at(i);
                    const qint64 amount = payments ? row.bed : row.bes;
                    if (row.isBlank() || amount == 0 || row.accNo.trimmed() == CashBoxAccNo)
                        continue;
                    current = i + 1;
                    insert.clearBinds();
                    insert.bindAll({sanadNo, row.accNo.trimmed(), row.sharh, payments ? amount : 0,
                                    payments ? 0 : amount, counterAccount(row).toLongLong()});
                    insert.ExecSQL();
                }
            }
            // The counter-account side, netted per counter account, party and description.
            db::ExecSQL(m_books,
                        u"insert into "_s + m_books.yearTable(db::tables::Sanads) +
                            u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status) "
                            u"select SanadNo, "
                            u"case when LadingNo = 0 or LadingNo = 100001 then '100001' "
                            u"else cast(LadingNo as text) end, Sharh, "
                            u"case when sum(Bes - Bed) > 0 then sum(Bes - Bed) else 0 end, "
                            u"case when sum(Bed - Bes) > 0 then sum(Bed - Bes) else 0 end, "
                            u"cast(AccNo as integer), 'DD', 0, 0 from "_s +
                            m_books.yearTable(db::tables::Sanads) +
                            u" where SanadNo = ? and Type = 'D' "
                            // Grouped by account first: the document's own lines are read, not
                            // the type index's year of receipts and payments in waybill order.
                            u"group by AccNo, Sharh, LadingNo, SanadNo order by min(SID)"_s,
                        {sanadNo});
        }
        DailyCashSaveResult saved{true, {}, 0};
        saved.day = load(day);
        t.commit();
        return saved;
    } catch (const db::Error& e) {
        // Only a refusal of a row's values is that row's fault; a full disk, a read-only file or
        // a locked book refuses the whole day.
        if (!e.aboutTheData() || current == 0)
            return {false,
                    master::UserMessage::notice(
                        u"اطلاعات اين روز ذخيره نشد و چيزي از آن در دفتر نوشته نشد.\n"_s + e.message()),
                    0};
        return {
            false,
            master::UserMessage::notice(u"رديف شماره "_s + QString::number(current) +
                                        u" ايراد دارد در صورت عدم برطرف کردن مشکل اطلاعات بعد از اين رديف "
                                        u"حذف خواهد گرديد\n"_s +
                                        e.message()),
            current};
    }
}

QString DailyCash::nextDate(const QString& date) const
{
    return dateWithLines(u"D.Tarikh > ? "_s, u"D.Tarikh"_s, date);
}

QString DailyCash::previousDate(const QString& date) const
{
    return dateWithLines(u"D.Tarikh < ? "_s, u"D.Tarikh desc"_s, date);
}

QString DailyCash::dateWithLines(const QString& range, const QString& order, const QString& date) const
{
    // Date by date from the given one, each asking its document for a receipt or payment: a few
    // index seeks instead of reading the year's receipts and payments.
    return db::ScalarText(
        m_books,
        u"select D.Tarikh from "_s + m_books.yearTable(db::tables::SanadDate) + u" D where "_s + range +
            u"and exists (select 1 from "_s + m_books.yearTable(db::tables::Sanads) +
            u" S where S.SanadNo = D.SanadNo and S.Type = 'D') order by "_s + order + u" limit 1"_s,
        {date});
}

bool DailyCash::hasLines(const QString& date) const
{
    return db::ScalarInt(m_books,
                         u"select count(*) from "_s + m_books.yearTable(db::tables::Sanads) +
                             u" S inner join "_s + m_books.yearTable(db::tables::SanadDate) +
                             u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? and S.Type = 'D'"_s,
                         {date}) > 0;
}

bool DailyCash::deleteDay(const QString& date, const std::optional<QList<DailyCashRow>>& loaded)
{
    db::Transaction t(m_books);
    if (!unchangedSince(date, loaded))
        return false;
    db::ExecSQL(m_books,
                u"delete from "_s + m_books.yearTable(db::tables::DPRoozaneh) + u" where Tarikh = ?"_s,
                {date});
    deleteLines(date);
    t.commit();
    return true;
}

QString DailyCash::accountName(const QString& accNo) const
{
    return master::Accounts(m_books).name(accNo);
}

} // namespace money
