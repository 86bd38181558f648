#include "master/accounts.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/typed_text.h"
#include "master/account_number.h"

#include <QSet>

namespace master {

using namespace Qt::StringLiterals;

namespace {

// Widths of the chart's text columns; a longer text gets a message instead of an engine error.
constexpr int AccOnvanWidth = 200;
constexpr int TozihatWidth = 200;
constexpr int PicWidth = 150;
constexpr int MobileNoWidth = 50;

QString baseAccountTitle()
{
    return u"اخطار! سيستم کلواران"_s;
}

// Names differing only in Arabic and Persian yeh or kaf, or in the case of Latin letters, are one
// name to the user.
const QString SameName = u"lower(PersianLetters(AccOnvan)) = lower(PersianLetters(?))"_s;

// An empty national code is stored as NULL: the code is unique only when present.
QVariant melliValue(const QString& code)
{
    return code.isEmpty() ? QVariant() : QVariant(code);
}

AccountSaveResult refused(AccountSaveResult r, const UserMessage& message, AccountSaveResult::Field focus)
{
    r.saved = false;
    r.closes = false;
    r.message = message;
    r.focus = focus;
    return r;
}

// The text a field may hold, or the message for a longer one.
UserMessage tooLong(const QString& label, int width)
{
    return UserMessage::notice(u"طول "_s + label + u" بيش از "_s + QString::number(width) +
                               u" حرف مجاز نمي باشد"_s);
}

AccountSaveResult savedAs(AccountSaveResult r, const QString& accNo)
{
    r.saved = r.closes = true;
    r.accNo = accNo;
    r.accPreCode.clear();
    return r;
}

// Every serial of the group is taken.
UserMessage groupFull(const QString& group)
{
    return UserMessage::notice(u"در گروه "_s + group + u" شماره حساب خالي وجود ندارد"_s);
}

} // namespace

Accounts::Accounts(db::Books books) : m_books(std::move(books)) {}

QString Accounts::table() const
{
    return m_books.yearTable(db::tables::Accounts);
}

int Accounts::count(const QString& where, const db::Params& params) const
{
    return int(db::ScalarInt(m_books, u"select count(*) from "_s + table() + u" where "_s + where, params));
}

bool Accounts::exists(const QString& accNo) const
{
    return count(u"AccNo = ?"_s, {accNo}) > 0;
}

QString Accounts::name(const QString& accNo) const
{
    return db::ScalarText(m_books, u"select AccOnvan from "_s + table() + u" where AccNo = ?"_s, {accNo});
}

std::optional<Account> Accounts::find(const QString& accNo) const
{
    db::AQuery q = db::OpenQuery(m_books, u"select * from "_s + table() + u" where AccNo = ?"_s, {accNo});
    if (q.Eof())
        return std::nullopt;
    Account a;
    a.accNo = q.AsString(u"Accno"_s);
    a.pAccNo = q.AsString(u"PAccno"_s);
    a.accOnvan = q.AsString(u"AccOnvan"_s);
    a.tozihat = q.AsString(u"Tozihat"_s);
    a.pic = q.AsString(u"Pic"_s);
    a.mobileNo = q.AsString(u"MobileNo"_s);
    a.melliCode = q.AsString(u"MelliCode"_s);
    a.commission = q.AsFloat(u"Commission"_s);
    a.necessary = q.AsInteger(u"Necessary"_s) == 1;
    return a;
}

bool Accounts::isBaseAccount(const QString& accNo) const
{
    return db::ScalarInt(m_books, u"select Necessary from "_s + table() + u" where AccNo = ?"_s, {accNo}) ==
           1;
}

bool Accounts::hasLines(const QString& accNo) const
{
    // The covering index on the journal's AccNo answers this without reading the lines.
    return db::ScalarInt(m_books,
                         u"select count(*) from (select 1 from "_s + m_books.yearTable(db::tables::Sanads) +
                             u" where AccNo = ? limit 1) x"_s,
                         {accNo}) > 0;
}

QString Accounts::firstFreeNumber(const QString& group) const
{
    // One read of the group's numbers instead of one statement per candidate; the smallest
    // unused serial wins, so the gaps of deleted accounts are filled first.
    QSet<int> used;
    db::AQuery q = db::OpenQuery(m_books,
                                 u"select AccNo from "_s + table() +
                                     u" where substr(AccNo, 1, 2) = ? and length(AccNo) = 6"_s,
                                 {group});
    for (; !q.Eof(); q.Next()) {
        bool ok = false;
        const int serial = q.AsString(u"AccNo"_s).mid(AccGroupLen).toInt(&ok);
        if (ok)
            used.insert(serial);
    }
    // 9999 is the placeholder the callers show in the box, never a stored serial.
    for (int n = 1; n < 9999; ++n) {
        if (!used.contains(n))
            return ComposeAccNo(group, n);
    }
    return {};
}

AccountSaveResult Accounts::save(const AccountEntry& typed)
{
    using Field = AccountSaveResult::Field;
    AccountSaveResult r;
    r.accPreCode = typed.accPreCode;

    if (typed.mode == AccountMode::CloseOnly || typed.mode < AccountMode::QuickAdd ||
        typed.mode > AccountMode::Complete) {
        r.closes = true;
        r.accPreCode.clear();
        return r;
    }
    // Blanks around what was typed mean nothing: " علي" and "علي" are one name; pasted control
    // characters are never kept.
    AccountEntry e = typed;
    for (QString* text :
         {&e.accPreCode, &e.accNo, &e.accOnvan, &e.mobileNo, &e.melliCode, &e.oldAccNo, &e.oldAccOnvan})
        *text = foundation::CleanTypedText(*text).trimmed();
    e.tozihat = foundation::CleanTypedText(e.tozihat);
    const bool editing = e.mode == AccountMode::Edit;

    // 1. National code: ten digits passing the check digit, and no other account's.
    if (!e.melliCode.isEmpty()) {
        if (e.melliCode.size() != 10 || !IsValidMelliCode(e.melliCode))
            return refused(r, UserMessage::notice(u"کد ملی وارد شده صحیح نمی باشد"_s), Field::MelliCode);
        // The row itself does not count: when an edit moves the account, the typed number is
        // not yet its number.
        const QString self = editing ? e.oldAccNo : e.accNo;
        if (count(u"MelliCode = ? and AccNo <> ?"_s, {e.melliCode, self}) > 0)
            return refused(r, UserMessage::notice(u"کد ملی تکراری می باشد"_s), Field::MelliCode);
    }

    // 2. The group from the typed number when the caller gave none (or only the start of one,
    //    like "1" for the cash and bank groups) and when editing.
    QString group = e.accPreCode;
    if (!IsGroupNumber(group) || editing) {
        if (IsAccountNumber(e.accNo)) {
            group = AccountGroup(e.accNo);
        } else if (e.accNoVisible) {
            return refused(r, UserMessage::notice(u"طول حساب درست نمي باشد"_s), Field::AccNo);
        } else {
            group.clear();
        }
    }

    // 3. Name.
    if (e.accOnvan.isEmpty())
        return refused(r, UserMessage::box(u"نام حساب خالي مي باشد"_s, 3), Field::AccOnvan);
    if (!editing && e.mode != AccountMode::Complete && count(SameName, {e.accOnvan}) > 0) {
        r.warningLabel = u"نام اين حساب تکراري مي باشد"_s;
        return refused(r, {}, Field::AccOnvan);
    }
    if (e.accOnvan.size() > AccOnvanWidth)
        return refused(r, tooLong(u"نام حساب"_s, AccOnvanWidth), Field::AccOnvan);
    if (e.tozihat.size() > TozihatWidth)
        return refused(r, tooLong(u"ساير مشخصات"_s, TozihatWidth), Field::None);
    if (e.mobileNo.size() > MobileNoWidth)
        return refused(r, tooLong(u"شماره موبايل"_s, MobileNoWidth), Field::None);
    if (e.picPath.size() > PicWidth)
        return refused(r, tooLong(u"مسير عکس"_s, PicWidth), Field::None);

    // 4. Without a group nothing is saved and the dialog stays open.
    if (group.isEmpty()) {
        r.accPreCode.clear();
        return refused(r, {}, Field::None);
    }
    // The group row must exist: an account hangs under it.
    if (count(u"AccNo = ? and length(AccNo) = 2"_s, {group}) == 0)
        return refused(r, UserMessage::notice(u"گروه حساب "_s + group + u" وجود ندارد"_s), Field::AccNo);

    if (editing)
        return saveEdit(e, group, r);

    // Checking and writing happen under the write lock: two workstations cannot take one number.
    db::Transaction t(m_books);
    QString accNo;
    if (e.mode == AccountMode::Complete) {
        // 6. Complete: the account keeps its number; the row is written whether it exists or not.
        if (!IsAccountNumber(e.accNo))
            return refused(r, UserMessage::notice(u"طول حساب درست نمي باشد"_s), Field::AccNo);
        accNo = e.accNo;
        if (exists(accNo))
            db::ExecSQL(m_books,
                        u"update "_s + table() +
                            u" set PAccno = ?, AccOnvan = ?, Tozihat = ?, Pic = ?, MobileNo = ?,"
                            u" Commission = ?, MelliCode = ? where AccNo = ?"_s,
                        {AccountGroup(accNo), e.accOnvan, e.tozihat, e.picPath, e.mobileNo, e.commission,
                         melliValue(e.melliCode), accNo});
        else
            insert(accNo, AccountGroup(accNo), e);
    } else {
        // 5. and 6. Add: the first free number of the group; a typed serial is not used.
        accNo = firstFreeNumber(group);
        if (accNo.isEmpty())
            return refused(r, groupFull(group), Field::AccNo);
        insert(accNo, group, e);
    }
    t.commit();
    return savedAs(r, accNo);
}

AccountSaveResult Accounts::saveEdit(const AccountEntry& e, const QString& group, AccountSaveResult r)
{
    using Field = AccountSaveResult::Field;
    const QString& old = e.oldAccNo;
    const QString& oldName = e.oldAccOnvan;
    if (isBaseAccount(old))
        return refused(r, editRefusal(old), Field::None);

    // The checks and the rewrite see the same chart: nobody else writes in between.
    db::Transaction t(m_books);
    // a. A number typed in another place moves the account to the first free number there.
    QString accNo = e.accNo;
    if (accNo != old) {
        accNo = firstFreeNumber(group);
        if (accNo.isEmpty())
            return refused(r, groupFull(group), Field::AccNo);
    }
    // b. The national code of another account.
    if (!e.melliCode.isEmpty() && count(u"MelliCode = ? and AccNo <> ?"_s, {e.melliCode, old}) > 0)
        return refused(r, UserMessage::notice(u"کد/شناسه ملی تکراری می باشد"_s), Field::MelliCode);
    // c. Both changed: neither the name nor the number may be taken.
    if (accNo != old && e.accOnvan != oldName) {
        if (count(SameName, {e.accOnvan}) > 0)
            return refused(r, UserMessage::box(u"اين عنوان حساب وجود دارد"_s, 2), Field::AccOnvan);
        if (count(u"AccNo = ?"_s, {accNo}) > 0)
            return refused(r, UserMessage::box(u"اين شماره حساب وجود دارد"_s, 2), Field::AccNo);
    }
    // d. The placeholder serial is never stored.
    if (accNo.right(AccSerialLen) == PlaceholderSerial)
        return refused(r, UserMessage::notice(u"شما مجاز به ثبت اين شماره حساب نيستيد"_s), Field::AccNo);
    // e. Same number: the new name must not be another account's.
    if (accNo == old && count(SameName + u" and AccOnvan <> ?"_s, {e.accOnvan, oldName}) > 0)
        return refused(r, UserMessage::box(u"اين عنوان حساب وجود دارد"_s, 2), Field::AccOnvan);
    // f. Same name: the number must not be another account's.
    if (e.accOnvan == oldName && count(u"AccNo = ? and AccNo <> ?"_s, {accNo, old}) > 0) {
        r.warningLabel = u"کد اين حساب تکراري مي باشد"_s;
        return refused(r, {}, Field::AccNo);
    }
    // g. The row and every reference to its number.
    renumber(old, accNo, e);
    t.commit();
    return savedAs(r, accNo);
}

void Accounts::insert(const QString& accNo, const QString& group, const AccountEntry& e)
{
    db::ExecSQL(
        m_books,
        u"insert into "_s + table() +
            u" (Accno, PAccno, AccOnvan, Tozihat, Pic, MobileNo, Commission, MelliCode)"
            u" values (?, ?, ?, ?, ?, ?, ?, ?)"_s,
        {accNo, group, e.accOnvan, e.tozihat, e.picPath, e.mobileNo, e.commission, melliValue(e.melliCode)});
}

void Accounts::renumber(const QString& oldAccNo, const QString& newAccNo, const AccountEntry& e)
{
    // The row and every reference to its number change together or not at all. The journal's
    // AccNo, the consignor of a waybill, the drawer of a cheque, the customer of a sale and the
    // other keyed references follow the row through their cascading keys; the columns below hold
    // an account number without a key and are carried by hand.
    db::Transaction t(m_books);
    const qint64 changed =
        db::ExecSQL(m_books,
                    u"update "_s + table() +
                        u" set AccNo = ?, PAccno = ?, AccOnvan = ?, Tozihat = ?, Pic = ?, MobileNo = ?,"
                        u" Commission = ?, MelliCode = ? where AccNo = ?"_s,
                    {newAccNo, AccountGroup(newAccNo), e.accOnvan, e.tozihat, e.picPath, e.mobileNo,
                     e.commission, melliValue(e.melliCode), oldAccNo});
    if (changed != 1)
        throw db::Error(u"حساب "_s + oldAccNo + u" وجود ندارد"_s);
    if (newAccNo != oldAccNo) {
        const auto carry = [&](const QString& tableName, const QString& column, const QString& extra = {}) {
            db::ExecSQL(m_books,
                        u"update "_s + m_books.yearTable(tableName) + u" set "_s + column + u" = ? where "_s +
                            column + u" = ?"_s + extra,
                        {newAccNo, oldAccNo});
        };
        carry(db::tables::BarNameh, u"SherikNo"_s);
        carry(db::tables::BarNameh, u"KerayehAcc"_s);
        // Daily receipts and payments keep the counter account in LadingNo.
        carry(db::tables::Sanads, u"LadingNo"_s, u" and Type like 'D%'"_s);
        carry(db::tables::DCheck, u"AccCust2"_s);
        carry(db::tables::PCheck, u"AccBank"_s);
        carry(db::tables::DPRoozaneh, u"AccNo"_s);
        carry(db::tables::ForooshPre, u"NesiehNo"_s);
        // The invoice header and the partner of a settlement hold the number as well.
        carry(db::tables::MasterForoosh, u"AccNo"_s);
        carry(db::tables::work::Safi, u"SharikNo"_s);
        carry(db::tables::SafiConst, u"SharikNo"_s);
    }
    t.commit();
}

UserMessage Accounts::editRefusal(const QString& accNo) const
{
    if (isBaseAccount(accNo))
        return UserMessage::notice(u"اين حساب از حسابهاي پايه بوده و شما قادر به ويرايش آن نيستيد."_s,
                                   baseAccountTitle());
    return {};
}

UserMessage Accounts::deleteRefusal(const QString& accNo) const
{
    if (isBaseAccount(accNo))
        return UserMessage::notice(u"اين حساب از حسابهاي پايه بوده و شما قادر به حدف آن نيستيد."_s,
                                   baseAccountTitle());
    if (hasLines(accNo))
        return UserMessage::box(u"اين کد داراي گردش مي باشد"_s + u'\n' + u"و شما قادر به حذف آن نيستيد"_s, 2);
    return {};
}

QString Accounts::deleteQuestion()
{
    return u"آيا مايل به حذف اين حساب هستيد"_s;
}

bool Accounts::remove(const QString& accNo)
{
    db::Transaction t(m_books);
    if (!deleteRefusal(accNo).isEmpty())
        return false;
    db::ExecSQL(m_books, u"delete from "_s + table() + u" where AccNo = ?"_s, {accNo});
    t.commit();
    return true;
}

QStringList Accounts::bulkDeleteCandidates(const QString& prefix) const
{
    QStringList out;
    if (prefix.isEmpty())
        return out;
    db::AQuery q =
        db::OpenQuery(m_books,
                      u"select AccNo from "_s + table() +
                          u" where coalesce(Necessary, 0) <> 1 and AccNo not in (select AccNo from "_s +
                          m_books.yearTable(db::tables::Sanads) +
                          u") and substr(AccNo, 1, ?) = ? and length(AccNo) > 2 order by AccNo"_s,
                      {prefix.size(), prefix});
    for (; !q.Eof(); q.Next())
        out.append(q.AsString(u"AccNo"_s));
    return out;
}

int Accounts::removeByPrefix(const QString& prefix, const std::function<void(int percent)>& progress)
{
    db::Transaction t(m_books);
    const QStringList candidates = bulkDeleteCandidates(prefix);
    int deleted = 0;
    for (int k = 0; k < candidates.size(); ++k) {
        // Each delete is a step of its own: one the database refuses (a waybill, cheque or sale
        // still names the account) is undone alone and the others go on.
        try {
            db::Transaction step(m_books);
            db::ExecSQL(m_books, u"delete from "_s + table() + u" where AccNo = ?"_s, {candidates.at(k)});
            step.commit();
            ++deleted;
        } catch (const db::Error&) {
        }
        if (progress)
            progress(int(100LL * (k + 1) / candidates.size()));
    }
    t.commit();
    return deleted;
}

UserMessage Accounts::bulkDeleteDone()
{
    return UserMessage::box(u"عمليات حذف با موفقيت انجام گرديد"_s, 3);
}

std::unique_ptr<db::RowSource> Accounts::openList(const QString& prefix) const
{
    return std::make_unique<db::QueryRows>(
        m_books,
        u"select * from "_s + table() +
            u" where substr(AccNo, 1, ?) = ? and length(AccNo) = 6 order by AccNo"_s,
        db::Params{prefix.size(), prefix});
}

int Accounts::listPosition(const QString& accNo) const
{
    return count(u"length(AccNo) = 6 and AccNo <= ?"_s, {accNo});
}

} // namespace master
