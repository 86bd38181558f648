/*
 * Shows one waybill's settlement: its header, its item rows with each row's share of the net, the
 * costs and the totals. While the waybill is open, the user can set the commission partner, the
 * percent, the per-kilogram coefficients and the supplement. The constructor builds the controls,
 * lays them out, wires them, loads the state through Settlement::load and paints it with
 * showState. m_state is what the painters read: showHeader, showRows and showFigures only copy
 * from it. readInputs copies the typed boxes back into m_state.inputs and is guarded by m_showing,
 * so painting does not feed back into the inputs.
 */
#include "trading/forms/settlement_dialog.h"

#include "db/schema/table_names.h"
#include "trading/forms/settlement_sheet_preview.h"

#include "foundation/number_text.h"
#include "master/forms/account_lookup.h"
#include "trading/balance_colours.h"
#include "trading/settlement_figures.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/screen_parts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

// Builds a read-only grid column. A numeric column gets comma grouping, a number value and Farsi
// set to 0, and total sets hasJam; e.g. Quantity is numeric, a total column, with one decimal.
ui::AGridColumn gridColumn(const QString& name, const QString& title, int width, bool numeric = false,
                           bool total = false, bool hidden = false, int decimals = 0)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Hidden = hidden;
    c.Editable = false;
    c.Decimal = decimals;
    if (numeric) {
        c.BoxStyle = ui::EditCommaNumeric;
        c.Value = ui::ANumber;
        c.Farsi = 0;
    }
    c.hasJam = total;
    return c;
}

// Sets both Text and WindowText, so the colour shows on edit boxes and on labels alike; false goes
// back to plain black rather than to the palette's previous colour.
void setRed(QWidget* w, bool red)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, red ? BalanceColours::loss() : QColor(Qt::black));
    p.setColor(QPalette::WindowText, red ? BalanceColours::loss() : QColor(Qt::black));
    w->setPalette(p);
}

// A box the program fills; the user may not type into it, and the focus passes it by.
ui::AEdit* shownBox(QWidget* parent, ui::AEdit::Style style = ui::AEdit::Style::Normal)
{
    auto* e = new ui::AEdit(style, parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A box the user types into.
ui::AEdit* typedBox(QWidget* parent, ui::AEdit::Style style)
{
    return new ui::AEdit(style, parent);
}

// A caption and its control on a line of a grid layout.
void addPair(QGridLayout* grid, int row, int col, const QString& caption, QWidget* control)
{
    // The caption goes in column col and the control in col + 1, so one grid row can hold several
    // pairs at columns 0, 2 and 4.
    grid->addWidget(new QLabel(caption, control->parentWidget()), row, col);
    grid->addWidget(control, row, col + 1);
}

// A framed group of captioned values ("  جمع کل فروش  " …).
QGroupBox* captionedGroup(QWidget* parent, const QString& caption,
                          const QList<std::pair<QString, QWidget*>>& rows)
{
    auto* box = new QGroupBox(caption, parent);
    auto* grid = new QGridLayout(box);
    // Row i holds the caption in column 0 and the value in column 1; the new labels are created
    // with the group box as parent.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(rows.at(i).first, box), i, 0);
        grid->addWidget(rows.at(i).second, i, 1);
    }
    return box;
}

} // namespace

QString SettlementDialog::title()
{
    return u"بارنامه"_s;
}

SettlementDialog::SettlementDialog(db::Books books, SettlementConfig config, int ladingNo, QWidget* parent)
    : QDialog(parent), m_settlement(std::move(books), std::move(config))
{
    setObjectName(u"FBarNameh"_s);
    setWindowTitle(title());
    buildHeaderControls();
    buildFigureControls();
    buildGrid();
    buildButtons();
    layOut();
    connectControls();
    ui::BindFunctionKeys(this);
    // The preview reads the lading number from m_state when it is called, not when the lambda is
    // made, so it sees the loaded waybill.
    previewSheet = [this](const report::Report& r) {
        return SettlementSheetPreview::preview(r, m_state.ladingNo(), this);
    };
    printSheet = [this](const report::Report& r) { return SettlementSheetPreview::print(r, this); };
    // The load goes through run. The lading number is written afterwards, so the header shows the
    // requested number even when the load did not fill m_state.
    run([&] { m_state = m_settlement.load(ladingNo); });
    m_state.waybill.ladingNo = ladingNo;
    showState();
}

SettlementDialog::~SettlementDialog()
{
    // Boxes losing the focus while the screen is taken down must not reach it.
    for (QWidget* box : {m_commissionEdit, m_supplementEdit, m_partnerAccountEdit, m_partnerPercentEdit,
                         m_farePerKiloEdit, m_unloadingPerKiloEdit})
        box->disconnect(this);
}

void SettlementDialog::buildHeaderControls()
{
    m_consignorEdit = shownBox(this);
    m_consignorEdit->setMinimumWidth(220);
    m_descriptionEdit = shownBox(this);
    m_descriptionEdit->setMinimumWidth(220);
    m_waybillNumberEdit = shownBox(this);
    m_receiptNumberEdit = shownBox(this);
    m_carNumberEdit = shownBox(this);
    m_dateEdit = shownBox(this);
    // The partner account box is numeric and accepts at most six characters.
    m_partnerAccountEdit = typedBox(this, ui::AEdit::Style::Numeric);
    m_partnerAccountEdit->SetFarsi(0);
    m_partnerAccountEdit->setMaxLength(6);
    m_partnerNameEdit = shownBox(this);
    m_partnerNameEdit->setMinimumWidth(160);
    m_partnerPercentEdit = typedBox(this, ui::AEdit::Style::Numeric);
    m_partnerPercentEdit->setDecimal(1);
    m_farePerKiloEdit = typedBox(this, ui::AEdit::Style::Numeric);
    m_unloadingPerKiloEdit = typedBox(this, ui::AEdit::Style::Numeric);
    m_settledBanner = new QLabel(u" صــافـي بستـه شــده "_s, this);
    m_settledBanner->setToolTip(u"باز کردن صافي = F8"_s);

    // The commission partner's account goes through the account lookup of the entry screens; it
    // works on a box of its own so that a blank partner box stays blank.
    m_partnerProxy = new QLineEdit(this);
    m_partnerProxy->hide();
    // The lookup is given the hidden proxy and the visible name box, not the typed account box.
    m_partnerLookup =
        new master::forms::AccountLookup(m_settlement.books(), m_partnerProxy, m_partnerNameEdit, this);
}

void SettlementDialog::buildFigureControls()
{
    // Each computed amount uses the same read-only, comma-grouped box; only the commission and the
    // supplement are typed in.
    const auto amountBox = [this] { return shownBox(this, ui::AEdit::Style::CommaNumeric); };
    m_commissionCaption = new QLabel(u"حق العمل:"_s, this);
    m_commissionEdit = typedBox(this, ui::AEdit::Style::CommaNumeric);
    m_fareEdit = amountBox();
    m_unloadingEdit = amountBox();
    m_porterageEdit = amountBox();
    m_handMoneyEdit = amountBox();
    m_miscellaneousEdit = amountBox();
    m_deductionsEdit = amountBox();
    m_originScaleEdit = amountBox();
    m_destinationScaleEdit = amountBox();
    m_supplementEdit = typedBox(this, ui::AEdit::Style::CommaNumeric);

    // The partner's share sits in a panel of its own, so showFigures can hide the caption and the
    // value together.
    m_partnerSharePanel = new QWidget(this);
    m_partnerShareCaption = new QLabel(u"سهم شریک:"_s, m_partnerSharePanel);
    m_partnerShareEdit = shownBox(m_partnerSharePanel, ui::AEdit::Style::CommaNumeric);

    // Ten value labels are created here and filled later by showState, showFigures or
    // setReceiptScales.
    for (QLabel** label : {&m_originRemainderLabel, &m_destinationRemainderLabel, &m_averagePriceLabel,
                           &m_salesTotalLabel, &m_netPerKiloLabel, &m_averageAfterCostsLabel,
                           &m_salesAfterCostsLabel, &m_purchaseTotalLabel, &m_balanceLine, &m_netLabel})
        *label = new QLabel(this);
    // The net and the settled banner share the dialog font, made bold and three points larger.
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    m_netLabel->setFont(bold);
    m_settledBanner->setFont(bold);
}

void SettlementDialog::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    // JamWeight, Radif and ItemNo are hidden; showRows still writes into them. Quantity,
    // JamWeight, Weight, SumFi and the net column are total columns.
    m_grid->setColumns({gridColumn(u"FNo"_s, u"م وزن"_s, 60, true, false, false, 1),
                        gridColumn(u"ItemName"_s, u"نام کالا"_s, 170),
                        gridColumn(u"Quantity"_s, u"تعداد"_s, 70, true, true, false, 1),
                        gridColumn(u"JamWeight"_s, u"وزن با ظرف"_s, 80, true, true, true, 1),
                        gridColumn(u"Weight"_s, u"وزن"_s, 80, true, true, false, 1),
                        gridColumn(u"Fi"_s, u"في"_s, 80, true),
                        gridColumn(u"SumFi"_s, u"قيمت کل"_s, 110, true, true),
                        gridColumn(db::tables::work::Safi, u"صافی"_s, 110, true, true),
                        gridColumn(u"Radif"_s, u"Radif"_s, 40, true, false, true),
                        gridColumn(u"ItemNo"_s, u"ItemNo"_s, 40, true, false, true)});
    // A fixed grid of 1000 rows; showRows writes from row 1 upwards.
    m_grid->setRows(1000);
}

void SettlementDialog::buildButtons()
{
    m_close = ui::KeyButton(this, u"BitBtn1"_s, u"بستن صافي (F2)"_s);
    m_reopen = ui::KeyButton(this, u"BitBtn2"_s, u"لغو  صافي (F8)"_s);
    m_preview = ui::KeyButton(this, u"BitBtn3"_s, u"پيش نمايش  (F9)"_s);
    m_print = ui::KeyButton(this, u"BitBtn4"_s, u"چاپ صافي (F7)"_s);
    m_exit = ui::KeyButton(this, u"BitBtn5"_s, u"خروج (Esc)"_s);
    m_sendSms = ui::KeyButton(this, u"BitBtn6"_s, u"ارسال پيامک (F6)"_s);
    // The preview button opens this menu, with one entry per sheet layout.
    m_previewMenu = new QMenu(this);
    m_previewMenu->addAction(u"صافی"_s, this, [this] { previewLayout(SheetLayout::Plain); });
    m_previewMenu->addAction(u"صافی به تفکیک کالا"_s, this, [this] { previewLayout(SheetLayout::Itemised); });
}

QLayout* SettlementDialog::headerLayout()
{
    auto* header = new QGridLayout;
    addPair(header, 0, 0, u"بارنامه جناب: "_s, m_consignorEdit);
    addPair(header, 0, 2, u"شماره بارنامه :"_s, m_waybillNumberEdit);
    addPair(header, 0, 4, u"تاريخ :"_s, m_dateEdit);
    addPair(header, 1, 0, u"توضيحات :"_s, m_descriptionEdit);
    addPair(header, 1, 2, u"شماره رسيد :"_s, m_receiptNumberEdit);
    addPair(header, 1, 4, u"شماره ماشين :"_s, m_carNumberEdit);
    header->addWidget(new QLabel(u"شريک حق العمل:"_s, this), 2, 0);
    auto* partner = new QHBoxLayout;
    partner->addWidget(m_partnerAccountEdit);
    partner->addWidget(m_partnerNameEdit);
    header->addLayout(partner, 2, 1);
    addPair(header, 2, 2, u"درصد شراکت:"_s, m_partnerPercentEdit);
    addPair(header, 3, 0, u"ضريب کرايه:"_s, m_farePerKiloEdit);
    addPair(header, 3, 2, u"ضريب تخليه:"_s, m_unloadingPerKiloEdit);
    // The settled banner spans rows 2 and 3 in columns 4 and 5 of the header.
    header->addWidget(m_settledBanner, 2, 4, 2, 2);
    return header;
}

QLayout* SettlementDialog::figuresLayout()
{
    auto* costs = new QGridLayout;
    costs->addWidget(m_commissionCaption, 0, 0);
    costs->addWidget(m_commissionEdit, 0, 1);
    addPair(costs, 1, 0, u"کرايه :"_s, m_fareEdit);
    addPair(costs, 2, 0, u"تخليه :"_s, m_unloadingEdit);
    addPair(costs, 3, 0, u"پي باري :"_s, m_porterageEdit);
    addPair(costs, 4, 0, u"دستي :"_s, m_handMoneyEdit);
    addPair(costs, 5, 0, u"متفرقه :"_s, m_miscellaneousEdit);
    addPair(costs, 6, 0, u"جمـع :"_s, m_deductionsEdit);
    auto* partnerRow = new QHBoxLayout(m_partnerSharePanel);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    partnerRow->addWidget(m_partnerShareCaption);
    partnerRow->addWidget(m_partnerShareEdit);
    // The partner panel spans both columns of row 7, so hiding it leaves no stray caption behind.
    costs->addWidget(m_partnerSharePanel, 7, 0, 1, 2);
    addPair(costs, 8, 0, u"رنـد صافي - :"_s, m_supplementEdit);
    addPair(costs, 9, 0, u"صافی: "_s, m_netLabel);
    costs->addWidget(m_purchaseTotalLabel, 10, 0, 1, 2);
    // Row 11 takes the spare height, which keeps the figures at the top.
    costs->setRowStretch(11, 1);
    return costs;
}

QLayout* SettlementDialog::totalsLayout()
{
    auto* scales = new QGridLayout;
    addPair(scales, 0, 0, u" باسکول مبدا:"_s, m_originScaleEdit);
    addPair(scales, 0, 2, u"مانده باسکول:"_s, m_originRemainderLabel);
    addPair(scales, 1, 0, u" باسکول مقصد:"_s, m_destinationScaleEdit);
    addPair(scales, 1, 2, u"مانده باسکول:"_s, m_destinationRemainderLabel);
    auto* totals = new QHBoxLayout;
    totals->addLayout(scales);
    totals->addWidget(
        captionedGroup(this, u"  جمع کل فروش  "_s,
                       {{u"فی میانگین:"_s, m_averagePriceLabel}, {u"جمع فروش:"_s, m_salesTotalLabel}}));
    totals->addWidget(captionedGroup(this, u"  مبلغ کل صافی  "_s, {{u"فی میانگین:"_s, m_netPerKiloLabel}}));
    totals->addWidget(captionedGroup(
        this, u"کرایه کسر شده "_s,
        {{u"فی میانگین:"_s, m_averageAfterCostsLabel}, {u"مانده فروش:"_s, m_salesAfterCostsLabel}}));
    return totals;
}

void SettlementDialog::layOut()
{
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(figuresLayout());

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_close, m_reopen, m_preview, m_print, m_sendSms, m_exit})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(headerLayout());
    // Only the middle row, the grid beside the figures, stretches vertically; the grid takes the
    // horizontal spare space within it.
    layout->addLayout(middle, 1);
    layout->addLayout(totalsLayout());
    layout->addWidget(m_balanceLine);
    layout->addLayout(buttons);
    resize(1000, 620);
}

void SettlementDialog::connectControls()
{
    connect(m_close, &QPushButton::clicked, this, &SettlementDialog::closeSettlement);
    connect(m_reopen, &QPushButton::clicked, this, &SettlementDialog::reopenSettlement);
    // The menu pops up just below the bottom-left corner of the preview button.
    connect(m_preview, &QPushButton::clicked, this,
            [this] { m_previewMenu->popup(m_preview->mapToGlobal(QPoint(0, m_preview->height()))); });
    connect(m_print, &QPushButton::clicked, this, &SettlementDialog::printPlain);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // sendSms may be left empty, in which case the button does nothing.
    connect(m_sendSms, &QPushButton::clicked, this, [this] {
        if (sendSms)
            sendSms(m_state.ladingNo());
    });

    connect(m_commissionEdit, &QLineEdit::editingFinished, this, &SettlementDialog::commissionLeft);
    // Each keystroke in the supplement recomputes the figures: readInputs takes the typed value,
    // shareNet spreads it over the rows, and the grid and figures are repainted. showFigures
    // leaves this box alone while it has the focus, so the typing is not overwritten.
    connect(m_supplementEdit, &QLineEdit::textEdited, this, [this] {
        readInputs();
        shareNet(m_state); // the supplement is spread over the rows' shares
        showRows();
        showFigures();
    });
    connect(m_partnerAccountEdit, &QLineEdit::editingFinished, this, &SettlementDialog::partnerLeft);
    // These three handlers only update m_state.inputs and repaint nothing.
    for (ui::AEdit* box : {m_partnerPercentEdit, m_farePerKiloEdit, m_unloadingPerKiloEdit})
        connect(box, &QLineEdit::textEdited, this, [this] { readInputs(); });
    // Enter in the last coefficient goes to the close button.
    m_unloadingPerKiloEdit->installEventFilter(this);
}

bool SettlementDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter in the unloading coefficient move the focus to the close button and are
    // consumed; every other key, and every other watched object, goes on to the base filter.
    if (watched == m_unloadingPerKiloEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_close->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Copies the scales and their remainders into their boxes. A remainder turns red only when its
// colour equals Qt::red and black for any other valid colour; an invalid colour leaves its palette
// unchanged.
void SettlementDialog::setReceiptScales(const ReceiptScales& scales)
{
    m_originScaleEdit->setText(scales.origin);
    m_destinationScaleEdit->setText(scales.destination);
    m_originRemainderLabel->setText(scales.originRemainder);
    if (scales.originRemainderColour.isValid())
        setRed(m_originRemainderLabel, scales.originRemainderColour == QColor(Qt::red));
    m_destinationRemainderLabel->setText(scales.destinationRemainder);
    if (scales.destinationRemainderColour.isValid())
        setRed(m_destinationRemainderLabel, scales.destinationRemainderColour == QColor(Qt::red));
}

void SettlementDialog::showState()
{
    // m_showing stays true until all three painters finish, so any readInputs during painting
    // returns at once.
    m_showing = true;
    const SettlementWaybill& waybill = m_state.waybill;
    showHeader();
    // Only an existing, unsettled waybill can be edited. Otherwise the partner, percent and
    // supplement boxes are read-only, and the commission box is also read-only for a purchase
    // waybill.
    const bool open = waybill.exists && !waybill.settled();
    for (ui::AEdit* box : {m_partnerAccountEdit, m_partnerPercentEdit, m_supplementEdit})
        box->setReadOnly(!open);
    m_commissionEdit->setReadOnly(!open || waybill.isPurchase());
    // The banner needs both a settled waybill and at least one row.
    m_settledBanner->setVisible(waybill.settled() && !m_state.rows.isEmpty());
    m_purchaseTotalLabel->setVisible(waybill.isPurchase());
    m_balanceLine->setText(m_state.balanceLine);
    // Close and reopen are enabled by the waybill's existence alone, settled or not.
    m_close->setEnabled(waybill.exists);
    m_reopen->setEnabled(waybill.exists);
    showRows();
    showFigures();
    m_showing = false;
}

void SettlementDialog::showHeader()
{
    const SettlementWaybill& waybill = m_state.waybill;
    const SettlementInputs& inputs = m_state.inputs;
    const SettlementConfig& config = m_settlement.config();
    m_consignorEdit->setText(waybill.consignorName);
    m_descriptionEdit->setText(waybill.description);
    m_waybillNumberEdit->setText(QString::number(waybill.ladingNo));
    // A waybill that does not exist shows an empty receipt number instead of a number.
    m_receiptNumberEdit->setText(waybill.exists ? QString::number(waybill.receiptNumber) : QString());
    m_carNumberEdit->setText(waybill.carNo);
    m_dateEdit->setText(waybill.date);
    m_partnerAccountEdit->setText(inputs.commissionPartner);
    m_partnerNameEdit->setText(inputs.commissionPartnerName);
    // A zero percent shows an empty box; any other value is shown with one decimal, e.g. 12.5.
    m_partnerPercentEdit->setText(
        inputs.partnerPercent != 0 ? foundation::DecimalText(1, inputs.partnerPercent) : QString());
    m_farePerKiloEdit->setText(QString::number(inputs.farePerKilogram));
    m_unloadingPerKiloEdit->setText(QString::number(inputs.unloadingPerKilogram));
    // The coefficient boxes are enabled by config.isAutoPay and config.isAutoOut respectively;
    // their values are shown either way.
    m_farePerKiloEdit->setEnabled(config.isAutoPay);
    m_unloadingPerKiloEdit->setEnabled(config.isAutoOut);
}

void SettlementDialog::showRows()
{
    ui::AGridModel* model = m_grid->model();
    // The model is cleared before it is refilled, so a shorter list leaves no old rows behind.
    model->clear();
    for (int i = 0; i < m_state.rows.size(); ++i) {
        const SettlementRow& settlementRow = m_state.rows.at(i);
        // Grid rows start at 1, so state row i goes to grid row i + 1, and Radif holds that same
        // number; e.g. the third row, i = 2, becomes grid row 3 with Radif 3.
        const int row = i + 1;
        model->SetReal(row, u"FNo"_s, settlementRow.weightPerPiece);
        model->SetText(row, u"ItemName"_s, settlementRow.displayName());
        model->SetReal(row, u"Quantity"_s, settlementRow.quantity);
        model->SetReal(row, u"JamWeight"_s, settlementRow.grossWeight);
        model->SetReal(row, u"Weight"_s, settlementRow.weight);
        // Price and amount are rounded half to even for display, e.g. 2.5 becomes 2 and 3.5
        // becomes 4; netShare is written without rounding.
        model->SetInt(row, u"Fi"_s, foundation::roundHalfEven(settlementRow.waybillPrice));
        model->SetInt(row, u"SumFi"_s, foundation::roundHalfEven(settlementRow.waybillAmount));
        model->SetInt(row, db::tables::work::Safi, settlementRow.netShare);
        model->SetInt(row, u"Radif"_s, row);
        model->SetInt(row, u"ItemNo"_s, settlementRow.itemNo);
    }
    // The row count marks the last filled row, and SetSelectedJam is called once all rows are in
    // place.
    model->setLastAffectedRow(int(m_state.rows.size()));
    model->SetSelectedJam();
}

void SettlementDialog::showFigures()
{
    const SettlementFigures& figures = m_state.figures;
    // The texts, colours and visibility come from settlementLabels, computed from the whole state;
    // this method only copies them onto the controls.
    const SettlementLabels labels = settlementLabels(m_state);
    m_commissionCaption->setText(labels.commissionCaption);
    setRed(m_commissionCaption, labels.commissionRed);
    setRed(m_commissionEdit, labels.commissionRed);
    m_commissionEdit->setText(groupedAmount(figures.commission));
    m_fareEdit->setText(groupedAmount(figures.fare));
    m_unloadingEdit->setText(groupedAmount(figures.unloading));
    m_porterageEdit->setText(groupedAmount(figures.porterage));
    m_handMoneyEdit->setText(groupedAmount(figures.handMoney));
    m_miscellaneousEdit->setText(groupedAmount(figures.miscellaneousCosts));
    m_deductionsEdit->setText(groupedAmount(figures.deductionsTotal));
    m_partnerSharePanel->setVisible(labels.showPartner);
    m_partnerShareCaption->setText(labels.partnerCaption);
    setRed(m_partnerShareCaption, labels.partnerRed);
    m_partnerShareEdit->setText(labels.partnerShare);
    // The supplement box is refreshed only when it is not focused, so the recomputation triggered
    // by typing does not replace what is being typed.
    if (!m_supplementEdit->hasFocus())
        m_supplementEdit->setText(groupedAmount(m_state.inputs.supplement));
    m_netLabel->setText(labels.net);
    setRed(m_netLabel, labels.netRed);
    m_purchaseTotalLabel->setText(labels.purchaseTotal);
    m_averagePriceLabel->setText(labels.averagePrice);
    m_salesTotalLabel->setText(labels.salesTotal);
    m_netPerKiloLabel->setText(labels.netPerKilogram);
    m_averageAfterCostsLabel->setText(labels.averageAfterCosts);
    m_salesAfterCostsLabel->setText(labels.salesAfterCosts);
}

void SettlementDialog::readInputs()
{
    // Returns at once while showState is painting, so values being set on the boxes are not read
    // back as user input.
    if (m_showing)
        return;
    SettlementInputs& inputs = m_state.inputs;
    // A settled waybill keeps its stored supplement; the percent and both coefficients are still
    // read from their boxes.
    if (!m_state.waybill.settled())
        inputs.supplement = m_supplementEdit->readIntVal();
    inputs.partnerPercent = m_partnerPercentEdit->readRealVal();
    // The fare and unloading coefficients are read as integers and narrowed to int.
    inputs.farePerKilogram = int(m_farePerKiloEdit->readIntVal());
    inputs.unloadingPerKilogram = int(m_unloadingPerKiloEdit->readIntVal());
}

} // namespace trading::forms
