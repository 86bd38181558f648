/*
 * Tests stored cheque layouts and the printing of a cheque leaf. ChequeLayouts stores a named
 * layout, made of a leaf rectangle and one box per LeafBox, in the books. It reads a layout back
 * by id, lists the stored names and refuses a blank name. ChequeLeafTexts::of turns a date, an
 * amount, a payee and an optional unit into one text per box, and writeChequeLeafPdf prints those
 * texts into the layout's boxes. The print tests read word positions back out of the PDF and
 * compare them with the layout. Each test works on its own fresh TempBooks.
 */
#include "db/query_routines.h"
#include "money/cheque_leaf.h"
#include "money/pdf_words.h"
#include "support/pdf_text.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using money::ChequeLayout;
using money::ChequeLayouts;
using money::LeafBox;

namespace {

// Fixture layout: `leaf` places the leaf on the page, and the five `boxes` are given relative to
// the leaf, in LeafBox order, since every lookup indexes them with size_t(LeafBox::…).
ChequeLayout bankLayout()
{
    ChequeLayout l;
    l.name = u"بانک ملت"_s;
    l.leaf = QRectF(20, 30, 175, 78);
    l.boxes = {QRectF(12, 6, 30, 6), QRectF(60, 6, 100, 6), QRectF(8, 28, 150, 7), QRectF(14, 50, 44, 8),
               QRectF(70, 50, 90, 7)};
    return l;
}

} // namespace

class TestChequeLeaf : public QObject {
    Q_OBJECT

private slots:
    void layoutIsStoredInMillimetres();
    void layoutWithoutANameIsRefused();
    void layoutSavedAtTwoWorkstationsIsListedOnce_data();
    void layoutSavedAtTwoWorkstationsIsListedOnce();
    void leafTexts_data();
    void leafTexts();
    void printedBoxesStandWhereTheLayoutSays_data();
    void printedBoxesStandWhereTheLayoutSays();
};

void TestChequeLeaf::layoutIsStoredInMillimetres()
{
    testsupport::TempBooks temp;
    ChequeLayouts layouts(temp.books());
    ChequeLayout l = bankLayout();
    l.locked = true;
    const qint64 id = layouts.save(l);
    QVERIFY(id > 0);
    l.id = id;
    QCOMPARE(*layouts.load(id), l);

    // Saving it again replaces its rows: one layout, six elements.
    l.boxes[size_t(LeafBox::Payee)] = QRectF(71, 51, 80, 7);
    l.locked = false;
    // The id is taken from this second save's return value rather than assumed to be unchanged,
    // and the layout is read back under that id.
    const qint64 again = layouts.save(l);
    l.id = again;
    QCOMPARE(*layouts.load(again), l);
    QCOMPARE(layouts.names().size(), 1);
    QCOMPARE(layouts.names().first().second, u"بانک ملت"_s);
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from Pb_t_nn$DetailCheck"_s), 6);
}

void TestChequeLeaf::layoutSavedAtTwoWorkstationsIsListedOnce_data()
{
    QTest::addColumn<bool>("storedBefore");
    QTest::newRow("both new") << false;
    QTest::newRow("both opened the stored layout") << true;
}

// Both workstations show the same layout name, new or stored; each saves its own boxes. The
// name is then listed once, with the boxes of the later save.
void TestChequeLeaf::layoutSavedAtTwoWorkstationsIsListedOnce()
{
    QFETCH(bool, storedBefore);
    testsupport::TempBooks temp;
    ChequeLayouts first(temp.books());
    // reopen gives a second connection to the same books, so the two ChequeLayouts act like two
    // workstations over one database.
    ChequeLayouts second(temp.reopen());
    ChequeLayout atFirst = bankLayout();
    // In the stored case both copies carry the same id from this save; in the new case neither has
    // an id, so both saves must still meet on the name.
    if (storedBefore)
        atFirst.id = first.save(atFirst);
    ChequeLayout atSecond = atFirst;
    atFirst.boxes[size_t(LeafBox::Payee)] = QRectF(71, 51, 80, 7);
    atSecond.boxes[size_t(LeafBox::Payee)] = QRectF(72, 52, 81, 8);

    // The second workstation saves first, so the first workstation's later save is the one whose
    // boxes must survive.
    QVERIFY(second.save(atSecond) > 0);
    const qint64 last = first.save(atFirst);
    const auto names = second.names();
    QCOMPARE(names.size(), 1);
    // The single listed entry carries the id returned by the later save, paired with the name.
    QCOMPARE(names.first(), qMakePair(last, u"بانک ملت"_s));
    atFirst.id = last;
    QCOMPARE(*second.load(last), atFirst);
    // The detail rows stay at 6 after both saves, so the earlier save's boxes are not kept beside
    // the later ones.
    QCOMPARE(db::ScalarInt(temp.books(), u"select count(*) from Pb_t_nn$DetailCheck"_s), 6);
}

void TestChequeLeaf::layoutWithoutANameIsRefused()
{
    testsupport::TempBooks temp;
    ChequeLayouts layouts(temp.books());
    ChequeLayout l = bankLayout();
    // A name made only of spaces counts as no name.
    l.name = u"  "_s;
    master::UserMessage refusal;
    // The refusal comes back through the out-parameter: its text, a display time of 3 seconds, and
    // nothing stored.
    QCOMPARE(layouts.save(l, &refusal), 0);
    QCOMPARE(refusal.text, u"فرمت چک بدون نام است"_s);
    QCOMPARE(refusal.seconds, 3);
    QVERIFY(layouts.names().isEmpty());
}

void TestChequeLeaf::leafTexts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("dateWords");
    QTest::addColumn<QString>("amountWords");
    QTest::addColumn<QString>("amountDigits");

    QTest::newRow("with the currency")
        << u"1403/02/15"_s << qint64(12'500'000) << u"ریال"_s << u"پانزده ارديبهشت يك هزار وچهارصد وسه"_s
        << u"*/دوازده ميليون وپانصد هزار ریال/*"_s << u"12,500,000"_s;
    QTest::newRow("without a currency word")
        << u"1403/12/30"_s << qint64(1000) << QString() << u"سي اسفند يك هزار وچهارصد وسه"_s
        << u"*/يك هزار/*"_s << u"1,000"_s;
    QTest::newRow("no date") << u"1403/13/01"_s << qint64(1) << QString() << QString() << u"*/يك/*"_s
                             << u"1"_s;
}

void TestChequeLeaf::leafTexts()
{
    QFETCH(QString, date);
    QFETCH(qint64, amount);
    QFETCH(QString, unit);
    QFETCH(QString, dateWords);
    QFETCH(QString, amountWords);
    QFETCH(QString, amountDigits);

    // The texts come back in an array indexed by LeafBox, one entry per box.
    const auto texts = money::ChequeLeafTexts::of(date, amount, u"صاحب بار"_s, unit);
    QCOMPARE(texts.text[size_t(LeafBox::DateDigits)], date);
    QCOMPARE(texts.text[size_t(LeafBox::DateWords)], dateWords);
    QCOMPARE(texts.text[size_t(LeafBox::AmountWords)], amountWords);
    QCOMPARE(texts.text[size_t(LeafBox::AmountDigits)], amountDigits);
    QCOMPARE(texts.text[size_t(LeafBox::Payee)], u"صاحب بار"_s);
}

void TestChequeLeaf::printedBoxesStandWhereTheLayoutSays_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");

    QTest::newRow("date in digits") << int(LeafBox::DateDigits) << u"1403/02/15"_s;
    QTest::newRow("amount in digits") << int(LeafBox::AmountDigits) << u"12,500,000"_s;
}

void TestChequeLeaf::printedBoxesStandWhereTheLayoutSays()
{
    QFETCH(int, box);
    QFETCH(QString, text);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"leaf.pdf"_s);
    const ChequeLayout layout = bankLayout();
    const auto texts = money::ChequeLeafTexts::of(u"1403/02/15"_s, 12'500'000, u"صاحب بار"_s, u"ریال"_s);
    QVERIFY(money::writeChequeLeafPdf(path, layout, texts));

    // A box's place on the page is its rectangle shifted by the leaf's top-left corner; for
    // example, a box at (12,6) on a leaf at (20,30) lands at (32,36).
    const QRectF expected = layout.boxes[size_t(box)].translated(layout.leaf.topLeft());
    // wordBox returns the rectangle of the given text in the PDF, and an invalid rectangle when
    // the text is not found.
    const QRectF found = pdfwords::wordBox(path, text);
    QVERIFY2(found.isValid(), qPrintable(u"not printed: "_s + text));
    // Right aligned in its box: the right edges agree; the line stands inside the box's height.
    QVERIFY2(qAbs(found.right() - expected.right()) <= 0.5,
             qPrintable(QString::number(found.right()) + u" ≠ "_s + QString::number(expected.right())));
    // Text is right aligned, so the right edge must match within 0.5 while the left edge only has
    // to stay inside the box.
    QVERIFY2(found.left() >= expected.left() - 0.5, qPrintable(QString::number(found.left())));
    QVERIFY2(found.top() >= expected.top() - 0.5 && found.bottom() <= expected.bottom() + 0.5,
             qPrintable(QString::number(found.top()) + u".."_s + QString::number(found.bottom())));
    // The payee's words are on the page too.
    QVERIFY(testsupport::pdfText(path).contains(testsupport::foldedText(u"صاحب بار"_s)));
}

QTEST_MAIN(TestChequeLeaf)
#include "tst_cheque_leaf.moc"
