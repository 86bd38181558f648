// A gallery screen: a form with an editable grid with every box style, an expression column and footer
// totals, drawn offscreen and saved as a picture (KELVARAN_GALLERY=<file.png> keeps it) so the
// look can be checked by eye: right to left, Persian font, grouped numbers, footer labels.
#include "support/grid_columns.h"

#include "ui/aform.h"
#include "ui/agrid.h"
#include "ui/agrid_footer.h"
#include "ui/app_look.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Starts from the shared test column of the given style, then sets title and width.
AGridColumn col(const QString& name, const QString& title, BoxStyleType style, int width)
{
    AGridColumn c = testsupport::gridColumn(name, style);
    c.Title = title;
    c.Width = width;
    return c;
}

} // namespace

class TestGridGallery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { applyApplicationLook(*qApp); }
    void galleryDrawsRightToLeftWithTotals();
};

void TestGridGallery::galleryDrawsRightToLeftWithTotals()
{
    AForm window(u"FGallery"_s);
    window.setWindowTitle(u"فروش بار"_s);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(u"نمونه جدول فروش با همه نوع ستون"_s, &window));
    auto* grid = new AGrid(&window);
    layout->addWidget(grid);
    auto* save = new QPushButton(u"ذخيره (F2)"_s, &window);
    layout->addWidget(save);

    AGridColumn radif = col(u"Radif"_s, u"رديف"_s, EditNormal, 40);
    // Marked as the row-number column and kept read-only.
    radif.Radif = true;
    radif.Editable = false;
    AGridColumn customer = col(u"AccOnvan"_s, u"نام مشتري"_s, ComboDropDown, 130);
    customer.Items = {QString(), u"حسن رضايي"_s, u"علي محمدي"_s, u"شركت ميوه تازه"_s};
    AGridColumn item = col(u"ItemNO"_s, u"كالا"_s, ComboDropDownList, 90);
    item.Items = {QString(), u"سيب"_s, u"پرتقال"_s, u"خيار"_s};
    item.Necessary = true;
    AGridColumn count = col(u"Quantity"_s, u"تعداد"_s, EditNumeric, 60);
    count.hasJam = true;
    AGridColumn weight = col(u"Weight"_s, u"وزن"_s, EditNumeric, 70);
    weight.Decimal = 1;
    weight.hasJam = true;
    AGridColumn amount = col(u"SumFi"_s, u"مبلغ كل"_s, EditCommaNumeric, 110);
    // SumFi gets footer totals in all three modes: visible, all and selected rows.
    amount.hasJam = amount.hasAllJam = amount.hasSelectedJam = true;
    AGridColumn price = col(u"Fi"_s, u"في"_s, EditCommaNumeric, 90);
    // Fi is worked out from SumFi/Weight; row 1 gives 24,750,000 / 412.5 = 60,000, checked below.
    price.Exps = u"SumFi/Weight"_s;
    price.Editable = false;
    AGridColumn date = col(u"Tarikh"_s, u"تاريخ"_s, EditDate, 90);
    AGridColumn time = col(u"Saat"_s, u"ساعت"_s, EditTime, 55);
    AGridColumn note = col(u"Sharh"_s, u"شرح"_s, EditNormal, 150);
    grid->setColumns({radif, customer, item, count, weight, amount, price, date, time, note});
    // Adds the check column that SetCheck marks below.
    grid->setHasChecked(true);
    grid->setRows(12);

    struct Line {
        QString customer, item;
        int count;
        double weight, amount;
        QString date, time, note;
    };
    const QList<Line> lines{
        {u"حسن رضايي"_s, u"سيب"_s, 20, 412.5, 24750000, u"1403/07/03"_s, u"09:30"_s, u"بار صبح"_s},
        {u"علي محمدي"_s, u"پرتقال"_s, 8, 160, 9600000, u"1403/07/03"_s, u"10:15"_s, u"نسيه"_s},
        {u"شركت ميوه تازه"_s, u"خيار"_s, 35, 700, -1250000, u"1403/07/04"_s, u"07:00"_s, u"برگشتي"_s},
        {u"حسن رضايي"_s, QString(), 0, 0, 500000, u"1403/07/04"_s, QString(), u"ناقص: بدون كالا"_s},
    };
    AGridModel* m = grid->model();
    for (int r = 1; r <= lines.size(); ++r) {
        const Line& l = lines.at(r - 1);
        m->SetText(r, u"AccOnvan"_s, l.customer);
        m->SetText(r, u"ItemNO"_s, l.item);
        m->SetInt(r, u"Quantity"_s, l.count);
        m->SetReal(r, u"Weight"_s, l.weight);
        m->SetReal(r, u"SumFi"_s, l.amount);
        m->SetText(r, u"Tarikh"_s, l.date);
        m->SetText(r, u"Saat"_s, l.time);
        m->SetText(r, u"Sharh"_s, l.note);
    }
    // Only row 1 is checked before SetSelectedJam works out the selected-rows totals.
    m->SetCheck(1, true);
    grid->SetSelectedJam();
    window.resize(1150, 470);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    grid->setFocus();
    grid->goToCell(2, u"SumFi"_s);
    // Lets the pending layout and paint events run before positions and the picture are read.
    QApplication::processEvents();

    // Right to left: the first column stands at the right edge.
    const QHeaderView* header = grid->horizontalHeader();
    QVERIFY(header->sectionViewportPosition(0) > header->sectionViewportPosition(1));
    // Column 5 is SumFi (Radif is 0); numbers are grouped by thousands and a negative amount keeps
    // its sign.
    QCOMPARE(m->displayText(1, 5), u"24,750,000"_s);
    QCOMPARE(m->displayText(3, 5), u"-1,250,000"_s);
    QCOMPARE(m->displayText(1, 6), u"60,000"_s); // SumFi/Weight
    // The four amounts add to 33,600,000; the expected count of 3 and total of 33,100,000 leave
    // out row 4's 500,000.
    QCOMPARE(grid->footer()->label(AGridFooter::VisibleRows), u"جمع (3):"_s);
    QCOMPARE(grid->footer()->amountText(AGridFooter::VisibleRows, 5), u"33,100,000"_s);
    QCOMPARE(QFontInfo(grid->font()).family(), u"Vazirmatn"_s);

    const QPixmap picture = window.grab();
    QVERIFY(!picture.isNull());
    QVERIFY(!save->icon().isNull()); // the form gave its buttons their icons
    // Samples one pixel near the left edge at half height against a fixed colour.
    QCOMPARE(picture.toImage().pixelColor(3, picture.height() / 2), QColor(0xBE, 0xBE, 0xBE));
    QTemporaryDir dir;
    // With the environment variable set the picture is kept at that path; otherwise it goes into
    // the temporary directory, which is removed when dir leaves scope.
    const QString file = qEnvironmentVariableIsSet("KELVARAN_GALLERY")
                             ? qEnvironmentVariable("KELVARAN_GALLERY")
                             : dir.filePath(u"gallery.png"_s);
    QVERIFY(picture.save(file));
}

QTEST_MAIN(TestGridGallery)
#include "tst_grid_gallery.moc"
