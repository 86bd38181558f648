// The cheque-leaf screen: boxes placed with the keys and the mouse, the layout saved under a
// bank's name and read back, a locked layout that stays in place, the words written from the
// digits, and the printed page read back from the PDF where the boxes stood on the screen.
#include "money/cheque_leaf.h"
#include "money/forms/cheque_leaf_screen.h"
#include "money/pdf_words.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using money::ChequeLayout;
using money::LeafBox;
using money::forms::ChequeLeafScreen;

namespace {

void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    testsupport::type(text);
    testsupport::press(Qt::Key_Tab);
}

void pressTimes(Qt::Key key, Qt::KeyboardModifiers modifiers, int times)
{
    for (int i = 0; i < times; ++i)
        testsupport::press(key, modifiers);
}

// Drags a widget by `pixels` with the left button.
void drag(QWidget* w, QPoint pixels)
{
    const QPoint from(4, 4);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, from + pixels / 2);
    QTest::mouseMove(w, from + pixels);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + pixels);
    testsupport::settle();
}

} // namespace

class TestChequeLeafScreen : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { testsupport::forgetPendingModals(); }
    void keysPlaceTheBoxesAndThePrintFollows();
    void draggingAndLocking();
};

void TestChequeLeafScreen::keysPlaceTheBoxesAndThePrintFollows()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    ChequeLeafScreen screen(temp.books());
    QVERIFY(testsupport::showActive(screen));
    QCOMPARE(screen.layout().boxes, ChequeLayout::standard().boxes);
    QCOMPARE(screen.box(LeafBox::Payee)->placeholderText(), u"در وجه"_s);

    // Without a name nothing is stored.
    QVERIFY(!screen.saveLayout());
    QCOMPARE(prompt.lastText(), u"فرمت چک بدون نام است"_s);

    // The amount box: 5 mm to the left, 3 mm wider, 2 mm taller; the leaf 4 mm lower.
    screen.box(LeafBox::AmountDigits)->setFocus();
    pressTimes(Qt::Key_Left, Qt::ControlModifier, 5);
    pressTimes(Qt::Key_Right, Qt::NoModifier, 3);
    pressTimes(Qt::Key_Down, Qt::NoModifier, 2);
    screen.leafPanel()->setFocus();
    pressTimes(Qt::Key_Down, Qt::ControlModifier, 4);
    const QRectF amount(5, 48, 53, 10);
    QCOMPARE(screen.layout().boxes[size_t(LeafBox::AmountDigits)], amount);
    QCOMPARE(screen.layout().leaf, QRectF(15, 19, 180, 80));
    QCOMPARE(screen.box(LeafBox::AmountDigits)->geometry(),
             QRect(5 * 4, 48 * 4, 53 * 4, 10 * 4)); // the screen shows it there too

    typeInto(screen.box(LeafBox::AmountDigits), u"12500000"_s);
    QCOMPARE(screen.box(LeafBox::AmountDigits)->text(), u"12,500,000"_s);
    QCOMPARE(screen.box(LeafBox::AmountWords)->text(), u"*/دوازده ميليون وپانصد هزار/*"_s);
    typeInto(screen.box(LeafBox::DateDigits), u"1403/02/15"_s);
    QCOMPARE(screen.box(LeafBox::DateWords)->text(), u"پانزده ارديبهشت يك هزار وچهارصد وسه"_s);

    screen.nameBox()->setEditText(u"بانک ملت"_s);
    QVERIFY(screen.saveLayout());
    money::ChequeLayouts layouts(temp.books());
    QCOMPARE(layouts.names().size(), 1);
    QCOMPARE(layouts.names().first().second, u"بانک ملت"_s);
    ChequeLayout stored = *layouts.load(layouts.names().first().first);
    QCOMPARE(stored.boxes[size_t(LeafBox::AmountDigits)], amount);
    QCOMPARE(stored.leaf, QRectF(15, 19, 180, 80));

    // Printed where the boxes stand: right aligned, inside the box's height.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"leaf.pdf"_s));
    printer.setPageSize(QPageSize(QPageSize::A4));
    screen.printOn(printer);
    for (const auto& [box, text] : {std::pair{LeafBox::AmountDigits, u"12,500,000"_s},
                                    std::pair{LeafBox::DateDigits, u"1403/02/15"_s}}) {
        const QRectF expected = stored.boxes[size_t(box)].translated(stored.leaf.topLeft());
        const QRectF found = pdfwords::wordBox(printer.outputFileName(), text);
        QVERIFY2(found.isValid(), qPrintable(u"not printed: "_s + text));
        QVERIFY2(qAbs(found.right() - expected.right()) <= 0.5,
                 qPrintable(QString::number(found.right()) + u" ≠ "_s + QString::number(expected.right())));
        QVERIFY2(found.top() >= expected.top() - 0.5 && found.bottom() <= expected.bottom() + 0.5,
                 qPrintable(QString::number(found.top()) + u".."_s + QString::number(found.bottom())));
    }
}

void TestChequeLeafScreen::draggingAndLocking()
{
    testsupport::TempBooks temp;
    testsupport::ScriptedPrompt prompt;
    ChequeLeafScreen screen(temp.books());
    QVERIFY(testsupport::showActive(screen));
    const QRectF payee = ChequeLayout::standard().boxes[size_t(LeafBox::Payee)];

    // 41 × 19 pixels are 10 × 5 whole millimetres.
    drag(screen.box(LeafBox::Payee), QPoint(41, 19));
    QCOMPARE(screen.layout().boxes[size_t(LeafBox::Payee)], payee.translated(10, 5));
    drag(screen.leafPanel(), QPoint(-20, 8));
    QCOMPARE(screen.layout().leaf, QRectF(10, 17, 180, 80));

    screen.nameBox()->setEditText(u"بانک ملي"_s);
    screen.lockBox()->setChecked(true);
    QVERIFY(screen.saveLayout());
    const qint64 id = money::ChequeLayouts(temp.books()).names().first().first;

    // Loaded again, the locked layout neither moves nor changes size.
    ChequeLeafScreen again(temp.books());
    QVERIFY(testsupport::showActive(again));
    again.loadLayout(id);
    QVERIFY(again.lockBox()->isChecked());
    const ChequeLayout before = again.layout();
    QCOMPARE(before.boxes[size_t(LeafBox::Payee)], payee.translated(10, 5));
    drag(again.box(LeafBox::Payee), QPoint(40, 40));
    again.box(LeafBox::DateDigits)->setFocus();
    testsupport::press(Qt::Key_Right);
    QCOMPARE(again.layout(), before);
}

QTEST_MAIN(TestChequeLeafScreen)
#include "tst_cheque_leaf_screen.moc"
