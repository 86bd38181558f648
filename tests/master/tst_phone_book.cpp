// The phone book: its store, its printed list and its screen driven by keys.
#include "master/forms/phone_book_dialog.h"
#include "master/phone_book.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/grid_record_dialog.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using master::PhoneBook;
using master::PhoneContact;

// Qt Test runs each private slot as its own case. Each case builds its own TempBooks, so no case
// sees another's contacts.
class TestPhoneBook : public QObject {
    Q_OBJECT
private slots:
    void storeChangeAndRemove();
    void printedListByFamily();
    void screenByKeys();
};

namespace {

// Sets only the family, name and mobile. Every other field keeps PhoneContact's defaults, so add()
// gets a record with no phone numbers beyond the mobile.
PhoneContact contact(const QString& family, const QString& name, const QString& mobile = {})
{
    PhoneContact c;
    c.family = family;
    c.name = name;
    c.mobile = mobile;
    return c;
}

// Collects the Family of each row in the order list() yields them. The expected lists below
// compare against that order. The loop stops at recordCount or at the first failed seek, whichever
// comes first, so it never reads past the rows the source can reach.
QStringList families(const PhoneBook& book)
{
    QStringList names;
    const auto rows = book.list();
    for (int i = 0; i < rows->recordCount() && rows->seek(i); ++i)
        names.append(rows->value(u"Family"_s).toString());
    return names;
}

} // namespace

// A save keyed by TelId changes that row (or adds one when it is gone); a delete removes only
// its row; a contact without any name is refused.
void TestPhoneBook::storeChangeAndRemove()
{
    // TelIds come from the books and rise with each add. The check that second > first depends on
    // that.
    testsupport::TempBooks temp;
    PhoneBook book(temp.books());
    const qint64 first = book.add(contact(u"احمدي"_s, u"علي"_s)).telId;
    const qint64 second = book.add(contact(u"رضايي"_s, u"حسن"_s, u"09120000000"_s)).telId;
    QVERIFY(first > 0 && second > first);

    // find() returns an optional-like value, so it is dereferenced and then copied. Only telNo2
    // changes in the copy. The mobile check after the save shows that fields left untouched keep
    // the values given at add.
    PhoneContact changed = *book.find(second);
    changed.telNo2 = u"02155"_s;
    QVERIFY(book.save(changed).saved);
    QCOMPARE(book.find(second)->telNo2, u"02155"_s);
    QCOMPARE(book.find(second)->mobile, u"09120000000"_s);

    // A family of two spaces and an empty name together count as no name at all. The refusal comes
    // back in the result's message, and nothing is thrown.
    const master::PhoneSaveResult refused = book.add(contact(u"  "_s, QString()));
    QVERIFY(!refused.saved);
    QCOMPARE(refused.message.text, u"نام خانوادگي يا نام را وارد کنيد"_s);

    // remove() deletes by TelId. The second contact must stay, so only one family is left.
    book.remove(first);
    QCOMPARE(families(book), QStringList{u"رضايي"_s});

    // Saving with the TelId of the deleted row does not fail. It stores a new row, whose id must
    // differ from the contact that still exists.
    PhoneContact gone = contact(u"کريمي"_s, u"رضا"_s);
    gone.telId = first; // deleted meanwhile: stored again as a new row
    const master::PhoneSaveResult again = book.save(gone);
    QVERIFY(again.saved);
    QVERIFY(again.telId != second);
    QCOMPARE(families(book), QStringList({u"رضايي"_s, u"کريمي"_s}));
}

// The first column joins family and name with " - ". A contact without a name shows its family
// alone, as the احمدي row checks. The rows come out by family: احمدي was added after رضايي but is
// listed first.
void TestPhoneBook::printedListByFamily()
{
    testsupport::TempBooks temp;
    PhoneBook book(temp.books());
    PhoneContact full = contact(u"رضايي"_s, u"حسن"_s, u"0912"_s);
    full.telNo = u"021"_s;
    full.jobTel = u"026"_s;
    full.telNo2 = u"031"_s;
    book.add(full);
    book.add(contact(u"احمدي"_s, QString()));
    const report::Report r = book.printedList(u"حجره"_s);
    QCOMPARE(r.title, u"دفترچه تلفن"_s);
    QCOMPARE(r.tables.size(), 1);
    QStringList heads;
    for (const report::Column& c : r.tables.first().columns)
        heads.append(c.title);
    QCOMPARE(heads, QStringList(
                        {u"نام خانوادگي - نام"_s, u"تلفن"_s, u"موبايل"_s, u"تلفن محل کار"_s, u"تلفن دوم"_s}));
    const QList<QVariantList>& rows = r.tables.first().rows;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).at(0).toString(), u"احمدي"_s);
    // The full row follows the column order of the heading: home, mobile, work and second number.
    // It does not follow the order in which the fields were set on the contact.
    QCOMPARE(rows.at(1), QVariantList({u"رضايي - حسن"_s, u"021"_s, u"0912"_s, u"026"_s, u"031"_s}));
}

// F6 adds through the one-record dialog, F7 changes the focused contact, F8 asks and deletes
// that one only, F9 hands the printed list over.
void TestPhoneBook::screenByKeys()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    PhoneBook book(temp.books());
    book.add(contact(u"احمدي"_s, u"علي"_s));
    // The dialog opens the same temporary books as `book`. Changes made through its keys can
    // therefore be read back through `book`.
    master::forms::PhoneBookDialog dialog(temp.books(), u"حجره"_s, QString());
    QStringList printed;
    // Replacing showReport records only the report's title. F9 then shows no real report window,
    // and the test can check what was handed over.
    dialog.showReport = [&printed](const report::Report& r, QWidget*) { printed.append(r.title); };
    QVERIFY(testsupport::showActive(dialog));

    // whenModal must be set up before the key that opens the record dialog. That dialog runs
    // modally, so the key press does not return until the callback has confirmed it with F2.
    auto added = testsupport::whenModal([](QWidget* w) {
        auto* record = qobject_cast<ui::GridRecordDialog*>(w);
        QVERIFY(record);
        // The record dialog has no editor for TelId. The id is assigned by the books, not typed.
        QVERIFY(!record->edit(u"TelId"_s)); // given by the books
        record->edit(u"Family"_s)->setFocus();
        testsupport::typeIntoFocus(u"کريمي"_s);
        record->edit(u"Mobile"_s)->setFocus();
        testsupport::typeIntoFocus(u"09121112233"_s);
        testsupport::pressInFocus(Qt::Key_F2);
    });
    testsupport::pressInFocus(Qt::Key_F6);
    QTRY_VERIFY(*added);
    QCOMPARE(families(book), QStringList({u"احمدي"_s, u"کريمي"_s}));
    // After the add the grid's focus sits on the new contact. Its TelId is read from the focused
    // row and used for every later check.
    const qint64 karimi = dialog.grid()->model()->GetInt(dialog.grid()->vFocusedRow(), u"TelId"_s);
    QCOMPARE(book.find(karimi)->mobile, u"09121112233"_s);

    // F7 fills the record dialog from the focused contact, so Family already shows کريمي. Only the
    // Name is typed. The mobile check afterwards shows that the change kept the other fields.
    auto edited = testsupport::whenModal([](QWidget* w) {
        auto* record = qobject_cast<ui::GridRecordDialog*>(w);
        QVERIFY(record);
        QCOMPARE(record->edit(u"Family"_s)->text(), u"کريمي"_s);
        record->edit(u"Name"_s)->setFocus();
        testsupport::typeIntoFocus(u"رضا"_s);
        testsupport::pressInFocus(Qt::Key_F2);
    });
    testsupport::pressInFocus(Qt::Key_F7);
    QTRY_VERIFY(*edited);
    QCOMPARE(book.find(karimi)->name, u"رضا"_s);
    QCOMPARE(book.find(karimi)->mobile, u"09121112233"_s);

    // Focus is moved back onto the added contact so that F8 asks about that row. The first answer
    // is No and the contact must survive. Only the Yes that follows deletes it, leaving احمدي.
    dialog.grid()->gotoVal(u"TelId"_s, QString::number(karimi));
    prompt.answer(ui::Prompt::Answer::No);
    testsupport::pressInFocus(Qt::Key_F8);
    QCOMPARE(prompt.last().text, u"آيا مايل به حذف اين شماره هستيد؟"_s);
    QVERIFY(book.find(karimi).has_value());
    prompt.answer(ui::Prompt::Answer::Yes);
    testsupport::pressInFocus(Qt::Key_F8);
    QCOMPARE(families(book), QStringList{u"احمدي"_s});

    testsupport::pressInFocus(Qt::Key_F9);
    QCOMPARE(printed, QStringList{u"دفترچه تلفن"_s});
}

QTEST_MAIN(TestPhoneBook)
#include "tst_phone_book.moc"
