/*
 * Runs the phone book table. list and find read contacts by TelId. add and save both go through
 * write, which cleans every text field, refuses a contact with neither family name nor name, and
 * then inserts or updates with values bound in column order. remove deletes one id. printedList
 * builds a one-table report sorted by family name and name.
 */
#include "master/phone_book.h"

#include "db/query.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/typed_text.h"

namespace master {

using namespace Qt::StringLiterals;

namespace {

// The column order here matches the member order of PhoneContact, which find relies on when it
// builds the struct positionally.
const QString Fields = u"TelId, Family, Name, TelNo, TelNo2, JobTel, Mobile, Address"_s;

PhoneContact cleaned(PhoneContact c)
{
    // Each text field is cleaned and trimmed; telId is left as it is.
    for (QString* text : {&c.family, &c.name, &c.telNo, &c.telNo2, &c.jobTel, &c.mobile, &c.address})
        *text = foundation::CleanTypedText(*text).trimmed();
    return c;
}

} // namespace

PhoneBook::PhoneBook(db::Books books) : m_books(std::move(books)) {}

QString PhoneBook::removeQuestion()
{
    return u"آيا مايل به حذف اين شماره هستيد؟"_s;
}

std::unique_ptr<db::RowSource> PhoneBook::list() const
{
    return std::make_unique<db::QueryRows>(m_books, u"select "_s + Fields + u" from "_s + db::tables::Tel +
                                                        u" order by TelId"_s);
}

std::optional<PhoneContact> PhoneBook::find(qint64 telId) const
{
    db::AQuery q(m_books);
    q.prepare(u"select "_s + Fields + u" from "_s + db::tables::Tel + u" where TelId = ?"_s);
    q.addBind(telId);
    q.open();
    // A TelId with no row gives nullopt.
    if (q.Eof())
        return std::nullopt;
    return PhoneContact{q.AsInteger(u"TelId"_s), q.AsString(u"Family"_s), q.AsString(u"Name"_s),
                        q.AsString(u"TelNo"_s),  q.AsString(u"TelNo2"_s), q.AsString(u"JobTel"_s),
                        q.AsString(u"Mobile"_s), q.AsString(u"Address"_s)};
}

PhoneSaveResult PhoneBook::add(const PhoneContact& contact)
{
    return write(contact, false);
}

PhoneSaveResult PhoneBook::save(const PhoneContact& contact)
{
    // An update happens only for a positive id whose row still exists. Otherwise the contact is
    // inserted under a new id, so a contact with telId 7 whose row was deleted comes back with a
    // fresh TelId.
    return write(contact, contact.telId > 0 && find(contact.telId).has_value());
}

PhoneSaveResult PhoneBook::write(const PhoneContact& contact, bool update)
{
    PhoneSaveResult r;
    const PhoneContact c = cleaned(contact);
    // Tested after cleaning, so names made only of blanks are refused too.
    if (c.family.isEmpty() && c.name.isEmpty()) {
        r.message = UserMessage::notice(u"نام خانوادگي يا نام را وارد کنيد"_s);
        return r;
    }
    db::AQuery q(m_books);
    if (update) {
        q.prepare(u"update "_s + db::tables::Tel +
                  u" set Family = ?, Name = ?, TelNo = ?, TelNo2 = ?, JobTel = ?, Mobile = ?, Address = ?"
                  u" where TelId = ?"_s);
    } else {
        q.prepare(u"insert into "_s + db::tables::Tel +
                  u" (Family, Name, TelNo, TelNo2, JobTel, Mobile, Address) values (?, ?, ?, ?, ?, ?, ?)"_s);
    }
    // These seven binds fill the seven value placeholders of either statement in the same order.
    // An update then binds TelId last, for its where clause.
    for (const QString& value : {c.family, c.name, c.telNo, c.telNo2, c.jobTel, c.mobile, c.address})
        q.addBind(value);
    if (update)
        q.addBind(c.telId);
    q.ExecSQL();
    r.saved = true;
    // An insert reports the id the database assigned, and an update keeps the contact's own id.
    r.telId = update ? c.telId : q.lastInsertId().toLongLong();
    return r;
}

void PhoneBook::remove(qint64 telId)
{
    db::AQuery q(m_books);
    q.prepare(u"delete from "_s + db::tables::Tel + u" where TelId = ?"_s);
    q.addBind(telId);
    q.ExecSQL();
}

report::Report PhoneBook::printedList(const QString& companyName, const QString& address) const
{
    report::Report r;
    r.companyName = companyName;
    r.address = address;
    r.title = u"دفترچه تلفن"_s;
    report::Table t;
    const auto column = [&t](const QString& title, int width) {
        report::Column c;
        c.title = title;
        c.width = width;
        t.columns.append(c);
    };
    // The row cells below follow this column order (TelNo, Mobile, JobTel, TelNo2), not the order
    // of the select.
    column(u"نام خانوادگي - نام"_s, 5);
    column(u"تلفن"_s, 3);
    column(u"موبايل"_s, 3);
    column(u"تلفن محل کار"_s, 3);
    column(u"تلفن دوم"_s, 3);
    db::AQuery q(m_books);
    q.prepare(u"select Family, Name, TelNo, Mobile, JobTel, TelNo2 from "_s + db::tables::Tel +
              u" order by Family, Name, TelId"_s);
    for (q.open(); !q.Eof(); q.Next()) {
        const QString family = q.AsString(u"Family"_s), name = q.AsString(u"Name"_s);
        // A contact with only one of the two names is printed without a dangling " - ".
        const QString fullName =
            family.isEmpty() || name.isEmpty() ? QString(family + name) : QString(family + u" - "_s + name);
        t.rows.append({fullName, q.AsString(u"TelNo"_s), q.AsString(u"Mobile"_s), q.AsString(u"JobTel"_s),
                       q.AsString(u"TelNo2"_s)});
    }
    r.tables = {t};
    return r;
}

} // namespace master
