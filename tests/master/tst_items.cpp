/*
 * Tests the master::Items and master::Bonehs stores directly against temporary books, with no
 * widgets. Items are checked for numbering by smallest free number, duplicate and blank name
 * rules, normalised comparison of names, refusal to delete items that have receipt lines, and list
 * filters. Each test sets up rows with raw SQL, then calls a store and checks both its result
 * struct (saved, closes, itemNo, message) and what the store reads back afterwards.
 */
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "master/bonehs.h"
#include "master/items.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using master::UserMessage;

namespace {

// Each item is named the fixed prefix plus its number, e.g. item 1 is "کالا 1", which the
// duplicate tests reuse as a taken name.
void addItems(const db::Books& books, const QList<int>& numbers)
{
    for (int n : numbers)
        db::ExecSQL(books, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                    {n, QString(u"کالا "_s + QString::number(n))});
}

// status goes into the BarNameh Status column; listFilters passes 1 for lading 8 so that waybill
// counts as settled.
void addReceipt(const db::Books& books, int ladingNo, int itemNo, int status = 0)
{
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status) values (?, '500001', '1403/01/05', 0, ?)"_s,
                {ladingNo, status});
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Kherid) +
                    u" (LadingNo, ItemNo, Quantity) values (?, ?, 10)"_s,
                {ladingNo, itemNo});
}

// Seeks rows from 0 upward until seek fails and keeps ItemNo in the source's order, so comparing
// lists also checks the sort, as bySoldWeight needs.
QList<int> listed(const std::unique_ptr<db::RowSource>& rows)
{
    QList<int> out;
    for (int r = 0; rows->seek(r); ++r)
        out.append(rows->value(u"ItemNo"_s).toInt());
    return out;
}

} // namespace

class TestItems : public QObject {
    Q_OBJECT

private slots:
    void smallestFreeNumber_data();
    void smallestFreeNumber();
    void add();
    void rename();
    void namesReadAsTheUserReadsThem_data();
    void namesReadAsTheUserReadsThem();
    void removeRefusedWhileInUse();
    void listFilters();
    void recurringDescriptions();
};

void TestItems::smallestFreeNumber_data()
{
    QTest::addColumn<QList<int>>("existing");
    QTest::addColumn<int>("next");
    // The rows cover a middle gap, no gap, an empty table, a missing 1, and two gaps where the
    // lowest one (2) must win.
    QTest::newRow("gap") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("no gap") << QList<int>{1, 2, 3} << 4;
    QTest::newRow("empty") << QList<int>{} << 1;
    QTest::newRow("1 deleted") << QList<int>{2, 3} << 1;
    QTest::newRow("two gaps") << QList<int>{1, 3, 5} << 2;
}

void TestItems::smallestFreeNumber()
{
    QFETCH(QList<int>, existing);
    QFETCH(int, next);
    testsupport::TempBooks temp;
    addItems(temp.books(), existing);
    master::Items items(temp.books());
    QCOMPARE(items.smallestFreeNumber(), next);
    // The add must take exactly the number that smallestFreeNumber predicted.
    const master::ItemSaveResult r = items.add(u"خيار"_s);
    QVERIFY(r.saved);
    QCOMPARE(r.itemNo, next);
    QCOMPARE(items.name(next), u"خيار"_s);
}

void TestItems::add()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1});
    master::Items items(temp.books());
    master::ItemSaveResult r = items.add(u"کالا 1"_s);
    QVERIFY(!r.saved);
    // A duplicate name is refused with a Notice and closes stays false, so the dialog remains
    // open.
    QVERIFY(!r.closes);
    QCOMPARE(r.message.kind, UserMessage::Kind::Notice);
    QCOMPARE(r.message.text, u"کالايي با اين نام موجوداست"_s);
    // Blanks only: nothing saved, no message, the dialog stays.
    r = items.add(u"   "_s);
    QVERIFY(!r.saved);
    QVERIFY(!r.closes);
    QVERIFY(r.message.isEmpty());
    // The largest number is still 1, so the blank name inserted no row.
    QCOMPARE(items.maxNumber(), 1);
    // Stored exactly as typed.
    r = items.add(u" گوجه"_s);
    QVERIFY(r.saved);
    // The name is stored with its leading space, under 2, the next free number after 1.
    QCOMPARE(items.name(2), u" گوجه"_s);
}

void TestItems::namesReadAsTheUserReadsThem_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("duplicate");
    QTest::addColumn<QString>("kept");
    // The first two rows expect a match with the stored name and so a refusal. The third expects
    // the line break to be stored as one space and the NUL to be dropped, giving the kept value.
    QTest::newRow("Arabic kaf and yeh") << u"كيوي"_s << true << QString();
    QTest::newRow("same letters") << u"کیوی"_s << true << QString();
    QTest::newRow("line break and NUL") << u"سیب\r\nزرد\u0000"_s << false << u"سیب زرد"_s;
}

// The item "کیوی" is stored; the typed name is added, then given to another item by renaming.
void TestItems::namesReadAsTheUserReadsThem()
{
    QFETCH(QString, typed);
    QFETCH(bool, duplicate);
    QFETCH(QString, kept);
    testsupport::TempBooks temp;
    master::Items items(temp.books());
    QVERIFY(items.add(u"کیوی"_s).saved);
    QVERIFY(items.add(u"موز"_s).saved);
    const master::ItemSaveResult added = items.add(typed);
    QCOMPARE(added.saved, !duplicate);
    // Renaming item 2 to the same text must be refused for a duplicate and must leave its old name
    // in place.
    const master::ItemSaveResult renamed = items.rename(2, typed);
    if (duplicate) {
        QCOMPARE(added.message.text, u"کالايي با اين نام موجوداست"_s);
        QCOMPARE(renamed.message.text, u"کالايي با اين نام موجوداست"_s);
        QCOMPARE(items.name(2), u"موز"_s);
    } else {
        QCOMPARE(items.name(added.itemNo), kept);
    }
}

void TestItems::rename()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2});
    master::Items items(temp.books());
    // The same name writes nothing: a trigger would refuse any write.
    db::ExecSQL(temp.books(), u"create trigger no_write before update on ac_t_nn$Items"
                              u" begin select raise(abort, 'written'); end"_s);
    // Renaming to the current name must close without writing, since any write would hit the
    // trigger and abort.
    master::ItemSaveResult r = items.rename(1, u"کالا 1"_s);
    QVERIFY(r.closes);
    QVERIFY(!r.saved);
    db::ExecSQL(temp.books(), u"drop trigger no_write"_s);

    // Another item's name is refused as a duplicate and the dialog stays open.
    r = items.rename(1, u"کالا 2"_s);
    QVERIFY(!r.closes);
    QCOMPARE(r.message.text, u"کالايي با اين نام موجوداست"_s);
    // Unlike add, a blank rename gives a Box message shown for 1 second.
    r = items.rename(1, u"  "_s);
    QVERIFY(!r.closes);
    QCOMPARE(r.message.kind, UserMessage::Kind::Box);
    QCOMPARE(r.message.text, u"کالاي بدون اسم قابل تعريف نمي باشد"_s);
    QCOMPARE(r.message.seconds, 1);
    r = items.rename(2, u"هندوانه"_s);
    QVERIFY(r.saved);
    QCOMPARE(r.itemNo, 2);
    QCOMPARE(items.name(2), u"هندوانه"_s);
    // Renaming item 2 must leave item 1 untouched.
    QCOMPARE(items.name(1), u"کالا 1"_s);
}

void TestItems::removeRefusedWhileInUse()
{
    testsupport::TempBooks temp;
    addItems(temp.books(), {1, 2});
    addReceipt(temp.books(), 1, 1);
    master::Items items(temp.books());
    // Item 1 has a receipt line, so the refusal is a Box message shown for 2 seconds, and remove
    // then returns false.
    const UserMessage m = items.deleteRefusal(1);
    QCOMPARE(m.kind, UserMessage::Kind::Box);
    QCOMPARE(m.text, u"اين کالا داراي گردش مي باشد\nو شما قادر به حذف آن نيستيد"_s);
    QCOMPARE(m.seconds, 2);
    QVERIFY(!items.remove(1));
    QVERIFY(items.exists(1));
    QVERIFY(items.deleteRefusal(2).isEmpty());
    QVERIFY(items.remove(2));
    QVERIFY(!items.exists(2));
    // Once item 2 is removed, its number becomes the smallest free number again.
    QCOMPARE(items.smallestFreeNumber(), 2);
    QCOMPARE(master::Items::deleteQuestion(), u"آيا مايل به حذف اين کالا هستيد"_s);
}

void TestItems::listFilters()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    addItems(books, {1, 2, 3, 4});
    // Item 3 ends up with two lines under lading 7 and item 1 with one; lading 8 is settled and
    // carries item 2.
    addReceipt(books, 7, 3);
    addReceipt(books, 8, 2, 1); // settled
    db::ExecSQL(books, u"insert into "_s + books.yearTable(db::tables::Kherid) +
                           u" (LadingNo, ItemNo) values (7, 1)"_s);
    db::ExecSQL(books, u"insert into "_s + books.yearTable(db::tables::Kherid) +
                           u" (LadingNo, ItemNo) values (7, 3)"_s);
    // Item 2's sold weights add up to 15 (5 + 10) against item 4's 50, so bySoldWeight lists 4
    // first, then 2, then the unsold 1 and 3.
    for (const auto& [item, weight] : QList<std::pair<int, double>>{{2, 5}, {4, 50}, {2, 10}})
        db::ExecSQL(books,
                    u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                        u" (LadingNo, Tarikh, ItemNo, Weight) values (8, '1403/01/06', ?, ?)"_s,
                    {item, weight});
    master::Items items(books);
    QCOMPARE(listed(items.openList()), QList<int>({1, 2, 3, 4}));
    // Item 3 appears once even though it has two lines under lading 7.
    QCOMPARE(listed(items.openList(master::ItemListFilter::ofWaybill(books, 7))), QList<int>({1, 3}));
    // Item 2 is left out because its only waybill, 8, has status 1.
    QCOMPARE(listed(items.openList(master::ItemListFilter::ofOpenWaybills(books))), QList<int>({1, 3}));
    QCOMPARE(listed(items.openList(master::ItemListFilter::bySoldWeight(books))), QList<int>({4, 2, 1, 3}));
}

void TestItems::recurringDescriptions()
{
    testsupport::TempBooks temp;
    master::Bonehs bonehs(temp.books());
    // The text is given with surrounding blanks, and the next checks expect it stored and found
    // without them.
    const master::BonehSaveResult first = bonehs.add(u" جعبه چوبي "_s);
    QVERIFY(first.saved);
    QVERIFY(first.bid > 0);
    QCOMPARE(bonehs.bidOf(u"جعبه چوبي"_s), first.bid);
    QCOMPARE(bonehs.text(first.bid), u"جعبه چوبي"_s);
    QVERIFY(!bonehs.add(u"جعبه چوبي"_s).saved);
    QVERIFY(!bonehs.add(u"  "_s).saved);
    const master::BonehSaveResult second = bonehs.add(u"کارتن"_s);
    QVERIFY(second.saved);
    // Changing a text to one another row already holds is refused, just as adding that text is.
    QVERIFY(!bonehs.change(second.bid, u"جعبه چوبي"_s).saved);
    QVERIFY(bonehs.change(first.bid, u"جعبه پلاستيکي"_s).saved);
    QCOMPARE(bonehs.text(first.bid), u"جعبه پلاستيکي"_s);
    // Two rows remain: the refused adds and the refused change did not add any.
    QCOMPARE(bonehs.openList()->recordCount(), 2);
}

// No widgets are used, so the test runs with the GUI-less main.
QTEST_GUILESS_MAIN(TestItems)
#include "tst_items.moc"
