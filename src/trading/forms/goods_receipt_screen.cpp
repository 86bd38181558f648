// The goods receipt screen: its boxes, buttons and grids.
#include "trading/forms/goods_receipt_screen.h"

#include "master/forms/account_lookup.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/trade_columns.h"
#include "trading/forms/trade_screens.h"
#include "ui/acheckbox.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"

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

ui::AEdit* edit(QWidget* parent, const QString& name, ui::AEdit::Style style = ui::AEdit::Style::Normal)
{
    auto* e = new ui::AEdit(style, parent);
    e->setObjectName(name);
    return e;
}

// A box that shows what the program fills in; the focus passes it by.
ui::AEdit* shownBox(QWidget* parent, const QString& name)
{
    ui::AEdit* e = edit(parent, name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* label(QWidget* parent, const QString& text, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A shown value with its caption in front.
QWidget* withCaption(QWidget* parent, const QString& caption, QLabel* value)
{
    auto* w = new QWidget(parent);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(caption, w));
    value->setParent(w);
    row->addWidget(value, 1);
    return w;
}

} // namespace

GoodsReceiptScreen::GoodsReceiptScreen(db::Books books, TradingState state, QWidget* parent)
    : ui::AForm(u"FResidBar"_s, parent, ui::FormContext{books, state.operatorNo}), m_receipt(books, state),
      m_state(std::move(state))
{
    setWindowTitle(u"رسيد بار"_s);
    resize(1000, 550);

    auto* header = new QWidget(this);
    header->setObjectName(u"HeaderArea"_s);
    buildHeader(header);
    auto* buttons = new QWidget(this);
    buildButtons(buttons);
    buildGrids();

    auto* figures = new QHBoxLayout;
    m_cashTotal = shownBox(this, u"AEdit1"_s);
    m_creditTotal = shownBox(this, u"AEdit2"_s);
    m_paymentTotal = shownBox(this, u"AEdit3"_s);
    figures->addWidget(label(this, u"جمع فروش نقدي"_s));
    figures->addWidget(m_cashTotal);
    figures->addWidget(label(this, u"جمع فروش نسيه"_s));
    figures->addWidget(m_creditTotal);
    figures->addWidget(label(this, u"وجوه پاي بار"_s));
    figures->addWidget(m_paymentTotal);
    m_printCount = label(this, u" چاپ : 0"_s, u"Panel5"_s);
    m_smsCount = label(this, u" پيامک : 0"_s, u"pnl1"_s);
    m_finishedPrice = label(this, QString(), u"Panel10"_s);
    figures->addWidget(m_printCount);
    figures->addWidget(m_smsCount);
    figures->addWidget(m_finishedPrice, 1);

    auto* grids = new QHBoxLayout;
    grids->addWidget(m_grid, 3);
    grids->addWidget(m_remaining, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grids, 1);
    layout->addLayout(figures);
    layout->addWidget(buttons);

    connectBoxes();

    const auto key = [this](QKeySequence sequence, auto slot) {
        auto* shortcut = new QShortcut(sequence, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, CommandOf(this, slot));
    };
    key(QKeySequence(Qt::Key_F1), &GoodsReceiptScreen::showKeyList);
    key(QKeySequence(Qt::Key_F7), &GoodsReceiptScreen::showStockStatus);
    key(QKeySequence(Qt::Key_F12), &StartCalculator);

    // Taken when the screen is made; shown (and loaded) when it is shown.
    m_nextLadingNo = QString::number(m_receipt.proposedNumber());
    m_tarikh->setText(m_state.workingDate);
    m_kerayeDate->setText(m_state.workingDate);
}

GoodsReceiptScreen::~GoodsReceiptScreen() = default;

bool GoodsReceiptScreen::MayOpen()
{
    return MayOpenTradeScreen(TradeScreen::Receipt);
}

void GoodsReceiptScreen::buildHeader(QWidget* area)
{
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    int row = 0;
    int col = 0;
    // Label and box(es) in reading order, four pairs a line; the boxes are made in the order
    // Enter walks them.
    const auto place = [&](const QString& caption, QWidget* box, QWidget* beside = nullptr) {
        grid->addWidget(label(area, caption), row, col * 3);
        grid->addWidget(box, row, col * 3 + 1);
        if (beside)
            grid->addWidget(beside, row, col * 3 + 2);
        if (++col == 4) {
            col = 0;
            ++row;
        }
    };
    m_ladingNo = edit(area, u"LadingNo"_s, ui::AEdit::Style::Numeric);
    m_ladingNo->setReadOnly(true);
    place(u"شماره بارنامه:"_s, m_ladingNo);
    m_sahebNo = edit(area, u"SahebAccno"_s);
    m_sahebNo->setMaxLength(6);
    m_sahebName = shownBox(area, u"SahebName"_s);
    place(u"صاحب بار:"_s, m_sahebNo, m_sahebName);
    m_tarikh = edit(area, u"Tarikh"_s, ui::AEdit::Style::Date);
    m_weekday = label(area, QString(), u"LblTarikh"_s);
    place(u"تاريخ:"_s, m_tarikh, m_weekday);
    m_residNo = edit(area, u"ResidNo"_s, ui::AEdit::Style::Numeric);
    place(u"شماره رسيد:"_s, m_residNo);
    m_baskool = edit(area, u"Baskool"_s, ui::AEdit::Style::CommaNumeric);
    m_baskoolRest = label(area, QString(), u"lblMndBaskol"_s);
    place(u"خالص باسکول مبدا:"_s, m_baskool, withCaption(area, u"مانده باسکول:"_s, m_baskoolRest));
    m_carNo = edit(area, u"CarNo"_s);
    place(u"شماره ماشين:"_s, m_carNo);
    m_keraye = edit(area, u"Keraye"_s, ui::AEdit::Style::CommaNumeric);
    place(u"کرايه:"_s, m_keraye);
    m_kerayeDate = edit(area, u"KerayeDate"_s, ui::AEdit::Style::Date);
    place(u"تاريخ کرايه:"_s, m_kerayeDate);
    m_takhlie = edit(area, u"Takhlie"_s, ui::AEdit::Style::CommaNumeric);
    place(u"مبلغ تخليه:"_s, m_takhlie);
    m_dasti = edit(area, u"Dasti"_s, ui::AEdit::Style::CommaNumeric);
    place(u"دستـي:"_s, m_dasti);
    m_endWeight = edit(area, u"EndWeight"_s, ui::AEdit::Style::CommaNumeric);
    m_endWeightRest = label(area, QString(), u"lblEndMndBaskol"_s);
    place(u"خالص باسکول مقصد:"_s, m_endWeight, m_endWeightRest);
    m_motafarreghe = edit(area, u"Motaffareghe"_s, ui::AEdit::Style::CommaNumeric);
    place(u"هزينه هاي متفرقه:"_s, m_motafarreghe);
    m_motafaregheDate = edit(area, u"MotafaregheDate"_s, ui::AEdit::Style::Date);
    m_motafaregheSharh = edit(area, u"MotafaregheSharh"_s);
    place(u"تاريخ هزينه:"_s, m_motafaregheDate, m_motafaregheSharh);
    m_darsad = edit(area, u"Darsad"_s, ui::AEdit::Style::Numeric);
    m_darsad->setDecimal(1);
    m_canChangeDarsad = new ui::ACheckBox(u"تغيير حق العمل"_s, area);
    m_canChangeDarsad->setObjectName(u"CanChangeDarsad"_s);
    place(u"درصد حق العمل:"_s, m_darsad, m_canChangeDarsad);
    m_revesh = new ui::AComboBox(area);
    m_revesh->setObjectName(u"Revesh"_s);
    m_revesh->setComboStyle(ui::AComboBox::DropDownList);
    m_revesh->addItems(SettlementMethods());
    place(u"روش بارنامه:"_s, m_revesh);
    m_sharikNo = edit(area, u"SharikAccno"_s);
    m_sharikNo->setMaxLength(6);
    m_sharikName = shownBox(area, u"SharikName"_s);
    place(u"شريک خريد:"_s, m_sharikNo, m_sharikName);
    m_discrip = edit(area, u"Discrip"_s);
    place(u"توضيحات:"_s, m_discrip);
    m_boneh = edit(area, u"Boneh"_s);
    m_boneh->setReadOnly(true);
    place(u"نام بنه :"_s, m_boneh);
    m_peybari = edit(area, u"Peybari"_s, ui::AEdit::Style::CommaNumeric);
    place(u"مبلغ پي باري :"_s, m_peybari);
    m_kerayehAcc = edit(area, u"KerayehAcc"_s);
    m_kerayehAcc->setMaxLength(6);
    m_kerayehOnvan = shownBox(area, u"KerayehOnvan"_s);
    place(u"تنخواه کرایه:"_s, m_kerayehAcc, m_kerayehOnvan);
    m_canPrint = new ui::ACheckBox(u"قابل چاپ باشد"_s, area);
    m_canPrint->setObjectName(u"Canprint"_s);
    grid->addWidget(m_canPrint, row, col * 3 + 1);

    m_banner = new QFrame(area);
    m_banner->setObjectName(u"PBasteh"_s);
    m_banner->setFrameShape(QFrame::Box);
    auto* bannerLayout = new QVBoxLayout(m_banner);
    auto* settled = label(m_banner, u"بارنامه شده"_s, u"BannerTitle"_s);
    QFont big = settled->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    settled->setFont(big);
    settled->setStyleSheet(u"color: red"_s);
    m_bannerAmount = label(m_banner, QString(), u"BannerAmount"_s);
    bannerLayout->addWidget(settled, 0, Qt::AlignCenter);
    bannerLayout->addWidget(m_bannerAmount, 0, Qt::AlignCenter);
    grid->addWidget(m_banner, 0, 13, 3, 1);
    m_banner->hide();
}

void GoodsReceiptScreen::buildButtons(QWidget* area)
{
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& name, const QString& caption, auto slot) {
        auto* b = new QPushButton(caption, area);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, CommandOf(this, slot));
        return b;
    };
    button(u"BitBtn9"_s, u"ذخيره/جديد(F2)"_s, &GoodsReceiptScreen::newReceipt);
    button(u"BitBtn8"_s, u"قبلي(F3)"_s, &GoodsReceiptScreen::previousReceipt);
    button(u"BitBtn7"_s, u"بعدي(F4)"_s, &GoodsReceiptScreen::nextReceipt);
    button(u"BitBtn10"_s, u"حذف سطر(F5)"_s, &GoodsReceiptScreen::deleteRow);
    button(u"BitBtn13"_s, u"جستجو (F6)"_s, &GoodsReceiptScreen::search);
    button(u"BitBtn11"_s, u"حذف رسيد (F8) "_s, &GoodsReceiptScreen::deleteReceipt);
    m_settlementButton = button(u"BitBtn15"_s, u"بارنامه (F9)"_s, &GoodsReceiptScreen::settlement);
    button(u"BitBtn16"_s, u"رسيد باز (F10)"_s, &GoodsReceiptScreen::openList);
    button(u"BitBtn14"_s, u"فروش (F11)"_s, &GoodsReceiptScreen::sale);
    button(u"BitBtn12"_s, u"خروج(Esc)"_s, [this] { close(); });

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
        RowNumberColumn(),
        NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 60, 0, false, true, false),
        TextColumn(u"ItemName"_s, u"نام کالا"_s, 150),
        [] {
            ui::AGridColumn c = NumberColumn(u"JamWeight"_s, u"وزن ظرف"_s, 70, 1, false, true);
            c.Hidden = true;
            return c;
        }(),
        NumberColumn(u"Quantity"_s, u"تعداد"_s, 70, 1, true, true),
        NumberColumn(u"Weight"_s, u"وزن خالص"_s, 80, 1, true, true),
        NumberColumn(u"Fi"_s, u"في خريد"_s, 80, 0, false, true),
        NumberColumn(u"SumFi"_s, u"مبلغ خرید"_s, 110, 0, true, true),
    });
    m_grid->setRows(3001);

    m_remaining = new ui::AGrid(this);
    m_remaining->setObjectName(u"AGrid3"_s);
    m_remaining->setTag(3);
    m_remaining->setColumns({
        TextColumn(u"ItmName"_s, u"کالای مانده"_s, 110),
        NumberColumn(u"Qty"_s, u"تعداد مانده"_s, 70, 1, true),
        NumberColumn(u"Wght"_s, u"وزن مانده"_s, 75, 1, true),
    });
    m_remaining->setFocusPolicy(Qt::NoFocus);
}

QWidget* GoodsReceiptScreen::box(const QString& name) const
{
    return qobject_cast<QWidget*>(FindComponent(name));
}

QString GoodsReceiptScreen::bannerText() const
{
    return m_bannerAmount->text();
}

bool GoodsReceiptScreen::bannerShown() const
{
    return !m_banner->isHidden();
}

SalesGridDialog* GoodsReceiptScreen::salesWindow() const
{
    return m_sales.data();
}

QString GoodsReceiptScreen::CurrentLadingNo() const
{
    return m_ladingNo->text();
}

} // namespace trading::forms
