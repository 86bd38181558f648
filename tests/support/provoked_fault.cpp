#include "support/provoked_fault.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

const QString kFullFunction = u"kelvaran_test_disk_full"_s;

// The trigger name carries the year suffix, because each year has its own Sanads table.
QString fullTrigger(const db::Books& books)
{
    return u"kelvaran_test_disk_full_"_s + books.yearSuffix();
}

const QString kJournalTrigger = u"kelvaran_test_journal_refused"_s;

void refuseJournalLines(const db::Books& books)
{
    db::ExecSQL(books, u"CREATE TRIGGER "_s + kJournalTrigger + u" BEFORE INSERT ON "_s +
                           books.yearTable(db::tables::Sanads) +
                           u" BEGIN SELECT RAISE(ABORT, 'journal line refused'); END"_s);
}

void makeFull(const db::Books& books)
{
    // SQLite's page cap is set to the page count the file already has, so any store that needs a
    // new page fails.
    if (!books.connection().isServer()) {
        db::ExecSQL(books, u"PRAGMA max_page_count = "_s +
                               QString::number(db::ScalarInt(books, u"PRAGMA page_count"_s)));
        return;
    }
    db::ExecSQL(books, u"CREATE OR REPLACE FUNCTION "_s + kFullFunction +
                           u"() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION "
                           u"'could not extend file: No space left on device' USING ERRCODE = 'disk_full'; "
                           u"END $f$"_s);
    // The trigger fires before each inserted or updated journal row, so a store fails at its first
    // journal line.
    db::ExecSQL(books, u"CREATE TRIGGER "_s + fullTrigger(books) + u" BEFORE INSERT OR UPDATE ON "_s +
                           books.yearTable(db::tables::Sanads) + u" FOR EACH ROW EXECUTE FUNCTION "_s +
                           kFullFunction + u"()"_s);
}

void liftFull(const db::Books& books)
{
    if (!books.connection().isServer()) {
        // As many pages as the engine allows again.
        db::ExecSQL(books, u"PRAGMA max_page_count = 4294967294"_s);
        return;
    }
    db::ExecSQL(books, u"DROP TRIGGER IF EXISTS "_s + fullTrigger(books) + u" ON "_s +
                           books.yearTable(db::tables::Sanads));
    db::ExecSQL(books, u"DROP FUNCTION IF EXISTS "_s + kFullFunction + u"()"_s);
}

void setReadOnly(const db::Books& books, bool on)
{
    if (books.connection().isServer())
        db::ExecSQL(books, u"SET default_transaction_read_only = "_s + (on ? u"on"_s : u"off"_s));
    else
        db::ExecSQL(books, u"PRAGMA query_only = "_s + (on ? u"1"_s : u"0"_s));
}

} // namespace

ProvokedFault::ProvokedFault(const db::Books& books, Kind kind) : m_books(books), m_kind(kind)
{
    if (kind == Kind::ReadOnly)
        setReadOnly(books, true);
    else if (kind == Kind::Journal && !books.connection().isServer())
        refuseJournalLines(books);
    else
        makeFull(books); // the server's full disk is a trigger on the journal lines already
}

// Failures while undoing are caught here, because an exception leaving a destructor would end the
// program.
ProvokedFault::~ProvokedFault()
{
    try {
        if (m_kind == Kind::ReadOnly)
            setReadOnly(m_books, false);
        else if (m_kind == Kind::Journal && !m_books.connection().isServer())
            db::ExecSQL(m_books, u"DROP TRIGGER IF EXISTS "_s + kJournalTrigger);
        else
            liftFull(m_books);
    } catch (const db::Error&) {
        // The test that follows finds the book as the fault left it and says so itself.
    }
}

} // namespace testsupport
