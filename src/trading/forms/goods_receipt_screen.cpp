// The goods receipt screen: its boxes, buttons and grids.
#include "trading/forms/goods_receipt_screen.h"

#include "db/schema/table_names.h"
#include "master/forms/account_lookup.h"
#include "trading/balance_colours.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/trade_screens.h"
#include "ui/acheckbox.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/column_limits.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

ui::AEdit* edit(QWidget* parent, ui::AEdit::Style style = ui::AEdit::Style::Normal)
{
    // Without a style argument the box is Normal.
    return new ui::AEdit(style, parent);
}

// A box that shows what the program fills in; the focus passes it by.
ui::AEdit* shownBox(QWidget* parent)
{
    // Read-only with no focus, so the Enter walk through the header skips the box.
    ui::AEdit* e = edit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* label(QWidget* parent, const QString& text = {})
{
    return new QLabel(text, parent);
}

// A shown value with its caption in front.
QWidget* withCaption(QWidget* parent, const QString& caption, QLabel* value)
{
    // Zero margins let the caption and value line up with the grid's other cells. The value is
    // moved into the new widget.
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, w));
    value->setParent(w);
    row->addWidget(value, 1);
    return w;
}

} // namespace

// The header's grid: a caption and its box(es) in reading order, four pairs a line. The boxes are
// placed in the order Enter walks them.
struct CaptionGrid {
    // Each place() takes three grid columns, caption at col*3, box at col*3+1 and the optional
    // beside widget at col*3+2. After the fourth pair it wraps, so the fifth pair starts row 1 at
    // column 0.
    explicit CaptionGrid(QWidget* headerArea) : area(headerArea), grid(new QGridLayout(headerArea))
    {
        grid->setContentsMargins(0, 0, 0, 0);
    }

    void place(const QString& caption, QWidget* box, QWidget* beside = nullptr)
    {
        grid->addWidget(label(area, caption), row, col * 3);
        grid->addWidget(box, row, col * 3 + 1);
        if (beside)
            grid->addWidget(beside, row, col * 3 + 2);
        if (++col == 4) {
            col = 0;
            ++row;
        }
    }
    // A box without a caption in the next place.
    void placeAlone(QWidget* box) { grid->addWidget(box, row, col * 3 + 1); }

    QWidget* area;
    QGridLayout* grid;
    int row = 0;
    int col = 0;
};

GoodsReceiptScreen::GoodsReceiptScreen(db::Books books, TradingState state, QWidget* parent)
    : ui::AForm(u"FResidBar"_s, parent, ui::FormContext{books, state.operatorNo}), m_receipt(books, state),
      m_state(std::move(state))
{
    setWindowTitle(u"رسيد بار"_s);
    resize(1000, 550);

    auto* header = new QWidget(this);
    buildHeader(header);
    auto* buttons = new QWidget(this);
    buildButtons(buttons);
    buildGrids();

    auto* grids = new QHBoxLayout;
    // The sales grid takes three parts of the width and the remaining-goods grid one.
    grids->addWidget(m_grid, 3);
    grids->addWidget(m_remaining, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grids, 1);
    layout->addLayout(buildFigures());
    layout->addWidget(buttons);

    // connectBoxes runs after every box, grid and button exists.
    connectBoxes();

    const auto key = [this](QKeySequence sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, this);
        // The shortcuts fire only while the focus is inside this screen, so other open windows
        // keep their own F1, F7 and F12.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, CommandOf(this, slot));
    };
    key(QKeySequence(Qt::Key_F1), &GoodsReceiptScreen::showKeyList);
    key(QKeySequence(Qt::Key_F7), &GoodsReceiptScreen::showStockStatus);
    key(QKeySequence(Qt::Key_F12), &ui::StartCalculator);

    // Taken when the screen is made; shown (and loaded) when it is shown.
    m_nextLadingNo = QString::number(m_receipt.proposedNumber());
    // Both the receipt date and the fare date start at the working date.
    m_dateEdit->setText(m_state.workingDate);
    m_fareDateEdit->setText(m_state.workingDate);
}

GoodsReceiptScreen::~GoodsReceiptScreen() = default;

bool GoodsReceiptScreen::MayOpen()
{
    // The shared check for trade screens, asked for the receipt screen.
    return MayOpenTradeScreen(TradeScreen::Receipt);
}

void GoodsReceiptScreen::buildHeader(QWidget* area)
{
    CaptionGrid header(area);
    // The cost boxes continue the same row and column counters. The 11 waybill pairs end at row 2
    // column 2, and the 9 cost pairs fill rows 0 to 4. The printable box therefore lands at row 5
    // column 1.
    buildWaybillBoxes(header);
    buildCostBoxes(header);
    // Column 13 lies to the right of the twelve columns the four pairs use, and the banner spans
    // the first three rows.
    header.grid->addWidget(buildBanner(area), 0, 13, 3, 1);
}

void GoodsReceiptScreen::buildWaybillBoxes(CaptionGrid& header)
{
    QWidget* area = header.area;
    m_waybillNumberEdit = edit(area, ui::AEdit::Style::Numeric);
    m_waybillNumberEdit->setReadOnly(true);
    header.place(u"شماره بارنامه:"_s, m_waybillNumberEdit);
    m_consignorEdit = edit(area);
    // Account codes are at most six characters, as for the partner and fare account boxes.
    m_consignorEdit->setMaxLength(6);
    m_consignorNameEdit = shownBox(area);
    header.place(u"صاحب بار:"_s, m_consignorEdit, m_consignorNameEdit);
    m_dateEdit = edit(area, ui::AEdit::Style::Date);
    m_weekdayLabel = label(area);
    // Room for the longest day name, whatever day is shown first.
    m_weekdayLabel->setMinimumWidth(m_weekdayLabel->fontMetrics().horizontalAdvance(u"چهارشنبه"_s) + 8);
    header.place(u"تاريخ:"_s, m_dateEdit, m_weekdayLabel);
    m_receiptNumberEdit = edit(area, ui::AEdit::Style::Numeric);
    header.place(u"شماره رسيد:"_s, m_receiptNumberEdit);
    m_originScaleEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    m_originRemainderLabel = label(area);
    header.place(u"خالص باسکول مبدا:"_s, m_originScaleEdit,
                 withCaption(area, u"مانده باسکول:"_s, m_originRemainderLabel));
    m_carNumberEdit = edit(area);
    ui::LimitToColumn(m_carNumberEdit, db::tables::BarNameh, u"CarNo"_s);
    header.place(u"شماره ماشين:"_s, m_carNumberEdit);
    m_fareEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    header.place(u"کرايه:"_s, m_fareEdit);
    m_fareDateEdit = edit(area, ui::AEdit::Style::Date);
    header.place(u"تاريخ کرايه:"_s, m_fareDateEdit);
    m_unloadingEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    header.place(u"مبلغ تخليه:"_s, m_unloadingEdit);
    m_handMoneyEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    header.place(u"دستـي:"_s, m_handMoneyEdit);
    m_destinationScaleEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    m_destinationRemainderLabel = label(area);
    header.place(u"خالص باسکول مقصد:"_s, m_destinationScaleEdit, m_destinationRemainderLabel);
}

void GoodsReceiptScreen::buildCostBoxes(CaptionGrid& header)
{
    QWidget* area = header.area;
    m_miscellaneousEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    header.place(u"هزينه هاي متفرقه:"_s, m_miscellaneousEdit);
    m_miscellaneousDateEdit = edit(area, ui::AEdit::Style::Date);
    m_miscellaneousDescriptionEdit = edit(area);
    ui::LimitToColumn(m_miscellaneousDescriptionEdit, db::tables::BarNameh, u"MotafarregheSharh"_s);
    header.place(u"تاريخ هزينه:"_s, m_miscellaneousDateEdit, m_miscellaneousDescriptionEdit);
    m_commissionEdit = edit(area, ui::AEdit::Style::Numeric);
    m_commissionEdit->setDecimal(1);
    m_commissionByHandBox = new ui::ACheckBox(u"تغيير حق العمل"_s, area);
    header.place(u"درصد حق العمل:"_s, m_commissionEdit, m_commissionByHandBox);
    m_methodBox = new ui::AComboBox(area);
    m_methodBox->setComboStyle(ui::AComboBox::DropDownList);
    m_methodBox->addItems(SettlementMethods());
    header.place(u"روش بارنامه:"_s, m_methodBox);
    m_partnerEdit = edit(area);
    m_partnerEdit->setMaxLength(6);
    m_partnerNameEdit = shownBox(area);
    header.place(u"شريک خريد:"_s, m_partnerEdit, m_partnerNameEdit);
    m_descriptionEdit = edit(area);
    ui::LimitToColumn(m_descriptionEdit, db::tables::BarNameh, u"Tozihat"_s);
    header.place(u"توضيحات:"_s, m_descriptionEdit);
    m_recurringDescriptionEdit = edit(area);
    // Read-only but still focusable, unlike the shownBox boxes.
    m_recurringDescriptionEdit->setReadOnly(true);
    header.place(u"نام بنه :"_s, m_recurringDescriptionEdit);
    m_porterageEdit = edit(area, ui::AEdit::Style::CommaNumeric);
    header.place(u"مبلغ پي باري :"_s, m_porterageEdit);
    m_fareAccountEdit = edit(area);
    m_fareAccountEdit->setMaxLength(6);
    m_fareAccountNameEdit = shownBox(area);
    header.place(u"تنخواه کرایه:"_s, m_fareAccountEdit, m_fareAccountNameEdit);
    m_printableBox = new ui::ACheckBox(u"قابل چاپ باشد"_s, area);
    header.placeAlone(m_printableBox);
}

// "بارنامه شده" with the settled amount under it, shown while the waybill is settled.
QFrame* GoodsReceiptScreen::buildBanner(QWidget* area)
{
    m_banner = new QFrame(area);
    m_banner->setFrameShape(QFrame::Box);
    auto* bannerLayout = new QVBoxLayout(m_banner);
    auto* settled = label(m_banner, u"بارنامه شده"_s);
    QFont big = settled->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    settled->setFont(big);
    // Uses the loss colour from BalanceColours.
    settled->setStyleSheet(u"color: "_s + BalanceColours::loss().name());
    m_bannerAmount = label(m_banner);
    bannerLayout->addWidget(settled, 0, Qt::AlignCenter);
    bannerLayout->addWidget(m_bannerAmount, 0, Qt::AlignCenter);
    // The banner starts hidden and is shown only while the waybill is settled.
    m_banner->hide();
    return m_banner;
}

QLayout* GoodsReceiptScreen::buildFigures()
{
    auto* figures = new QHBoxLayout;
    m_cashSalesEdit = shownBox(this);
    m_creditSalesEdit = shownBox(this);
    m_paymentsEdit = shownBox(this);
    figures->addWidget(label(this, u"جمع فروش نقدي"_s));
    figures->addWidget(m_cashSalesEdit);
    figures->addWidget(label(this, u"جمع فروش نسيه"_s));
    figures->addWidget(m_creditSalesEdit);
    figures->addWidget(label(this, u"وجوه پاي بار"_s));
    figures->addWidget(m_paymentsEdit);
    // Both counters start at zero.
    m_printCountLabel = label(this, u" چاپ : 0"_s);
    m_smsCountLabel = label(this, u" پيامک : 0"_s);
    m_finishedPriceLabel = label(this);
    figures->addWidget(m_printCountLabel);
    figures->addWidget(m_smsCountLabel);
    // Stretch 1 lets the finished-price label take the leftover width.
    figures->addWidget(m_finishedPriceLabel, 1);
    return figures;
}

void GoodsReceiptScreen::buildButtons(QWidget* area)
{
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, area);
        // Without auto-default, Enter in a header box does not press a button. TabFocus keeps a
        // click from taking the focus out of the box being edited.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, CommandOf(this, slot));
        return b;
    };
    m_newButton = button(u"ذخيره/جديد(F2)"_s, &GoodsReceiptScreen::newReceipt);
    m_previousButton = button(u"قبلي(F3)"_s, &GoodsReceiptScreen::previousReceipt);
    m_nextButton = button(u"بعدي(F4)"_s, &GoodsReceiptScreen::nextReceipt);
    m_deleteRowButton = button(u"حذف سطر(F5)"_s, &GoodsReceiptScreen::deleteRow);
    m_searchButton = button(u"جستجو (F6)"_s, &GoodsReceiptScreen::search);
    m_deleteReceiptButton = button(u"حذف رسيد (F8) "_s, &GoodsReceiptScreen::deleteReceipt);
    m_settlementButton = button(u"بارنامه (F9)"_s, &GoodsReceiptScreen::settlement);
    m_openListButton = button(u"رسيد باز (F10)"_s, &GoodsReceiptScreen::openList);
    m_saleButton = button(u"فروش (F11)"_s, &GoodsReceiptScreen::sale);
    // Exiting goes through close(), so the screen's close handling applies as for the window's own
    // close.
    m_exitButton = button(u"خروج(Esc)"_s, [this] { close(); });

    // The settlement button's own menu: the purchase invoice of this receipt.
    m_settlementButton->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_settlementButton, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        QAction* invoice = menu.addAction(u"فاکتور خريد"_s);
        if (menu.exec(m_settlementButton->mapToGlobal(at)) == invoice && OpenPurchaseInvoice)
            OpenPurchaseInvoice(CurrentLadingNo().toLongLong());
    });
}

void GoodsReceiptScreen::buildGrids()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_grid->setColumns({
        ui::RowNumberColumn(),
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 60, 0, false, true, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 150),
        [] {
            ui::AGridColumn c = ui::NumberColumn(u"JamWeight"_s, u"وزن ظرف"_s, 70, 1, false, true);
            // The container-weight column is declared but hidden.
            c.Hidden = true;
            return c;
        }(),
        ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 70, 1, true, true),
        ui::NumberColumn(u"Weight"_s, u"وزن خالص"_s, 80, 1, true, true),
        ui::NumberColumn(u"Fi"_s, u"في خريد"_s, 80, 0, false, true),
        ui::NumberColumn(u"SumFi"_s, u"مبلغ خرید"_s, 110, 0, true, true),
    });
    m_grid->setRows(3001);

    m_remaining = new ui::AGrid(this);
    m_remaining->setObjectName(u"AGrid3"_s);
    m_remaining->setTag(3);
    m_remaining->setColumns({
        ui::TextColumn(u"ItmName"_s, u"کالای مانده"_s, 110),
        ui::NumberColumn(u"Qty"_s, u"تعداد مانده"_s, 70, 1, true),
        ui::NumberColumn(u"Wght"_s, u"وزن مانده"_s, 75, 1, true),
    });
    // The remaining-goods grid only shows figures, so the focus never enters it.
    m_remaining->setFocusPolicy(Qt::NoFocus);
}

QString GoodsReceiptScreen::bannerText() const
{
    return m_bannerAmount->text();
}

bool GoodsReceiptScreen::bannerShown() const
{
    // This tests isHidden rather than isVisible, so the answer is right even while the screen
    // itself is not shown.
    return !m_banner->isHidden();
}

SalesGridDialog* GoodsReceiptScreen::salesWindow() const
{
    return m_sales.data();
}

QString GoodsReceiptScreen::CurrentLadingNo() const
{
    // The current waybill number is whatever text the read-only waybill number box holds.
    return m_waybillNumberEdit->text();
}

} // namespace trading::forms
