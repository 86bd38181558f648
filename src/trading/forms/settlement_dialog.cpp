#include "trading/forms/settlement_dialog.h"

#include "db/schema/table_names.h"
#include "trading/forms/settlement_sheet_preview.h"

#include "foundation/number_text.h"
#include "master/forms/account_lookup.h"
#include "master/forms/screen_parts.h"
#include "trading/settlement_figures.h"
#include "ui/aedit.h"
#include "ui/agrid.h"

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

void setRed(QWidget* w, bool red)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QColor(Qt::black));
    w->setPalette(p);
}

QString amountText(qint64 amount)
{
    return groupedAmount(amount);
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
    buildControls();
    layOut();
    connectControls();
    master::forms::BindFunctionKeys(this);
    previewSheet = [this](const report::Report& r) {
        return SettlementSheetPreview::preview(r, m_state.ladingNo(), this);
    };
    printSheet = [this](const report::Report& r) { return SettlementSheetPreview::print(r, this); };
    run([&] { m_state = m_settlement.load(ladingNo); });
    m_state.waybill.ladingNo = ladingNo;
    showState();
}

SettlementDialog::~SettlementDialog()
{
    // Boxes losing the focus while the screen is taken down must not reach it.
    for (QWidget* w : std::as_const(m_controls))
        w->disconnect(this);
}

ui::AEdit* SettlementDialog::edit(const QString& name, bool readOnly, int style)
{
    auto* e = new ui::AEdit(static_cast<ui::AEdit::Style>(style), this);
    e->setObjectName(name);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    m_controls.insert(name, e);
    return e;
}

QLabel* SettlementDialog::label(const QString& name, const QString& text)
{
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    m_controls.insert(name, l);
    return l;
}

QWidget* SettlementDialog::control(const QString& name) const
{
    return m_controls.value(name);
}

void SettlementDialog::buildControls()
{
    const int comma = int(ui::EditStyle::CommaNumeric);
    edit(u"AEdit1"_s)->setMinimumWidth(220);
    edit(u"AEdit2"_s)->setMinimumWidth(220);
    edit(u"LadingNo"_s);
    edit(u"AEdit4"_s);
    edit(u"AEdit5"_s);
    edit(u"tarikh"_s);
    auto* sharik = edit(u"SharikNo"_s, false, int(ui::EditStyle::Numeric));
    sharik->SetFarsi(0);
    sharik->setMaxLength(6);
    edit(u"SharikName"_s)->setMinimumWidth(160);
    edit(u"DarsadSharik"_s, false, int(ui::EditStyle::Numeric))->setDecimal(1);
    edit(u"AutoPayVal"_s, false, int(ui::EditStyle::Numeric));
    edit(u"AutoOutVal"_s, false, int(ui::EditStyle::Numeric));
    edit(u"Sood"_s, false, comma);
    for (const QString& name : {u"Keraye"_s, u"Takhlieh"_s, u"PeyBari"_s, u"Dasti"_s, u"Motafarregheh"_s,
                                u"Jam"_s, u"Baskool"_s, u"EndWeight"_s})
        edit(name, true, comma);
    edit(u"EdtRnd"_s, false, comma);
    edit(u"ASherikSood"_s, true, comma);
    for (const QString& name :
         {u"lblMndBaskol"_s, u"lblEndMndBaskol"_s, u"lblFi"_s, u"lblSumFi"_s, u"lblSafiFi"_s, u"lblKharjFi"_s,
          u"lblKharjSumFi"_s, u"Label18"_s, u"Label19"_s})
        label(name);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    label(u"LBSafi"_s)->setFont(bold);
    auto* settled = label(u"Label16"_s, u" صــافـي بستـه شــده "_s);
    settled->setFont(bold);
    settled->setToolTip(u"باز کردن صافي = F8"_s);
    m_soodCaption = label(u"SoodCaption"_s, u"حق العمل:"_s);

    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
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
    m_grid->setRows(1000);
    m_controls.insert(u"AGrid1"_s, m_grid);

    m_close = master::forms::KeyButton(this, u"BitBtn1"_s, u"بستن صافي (F2)"_s);
    m_reopen = master::forms::KeyButton(this, u"BitBtn2"_s, u"لغو  صافي (F8)"_s);
    m_preview = master::forms::KeyButton(this, u"BitBtn3"_s, u"پيش نمايش  (F9)"_s);
    m_print = master::forms::KeyButton(this, u"BitBtn4"_s, u"چاپ صافي (F7)"_s);
    m_exit = master::forms::KeyButton(this, u"BitBtn5"_s, u"خروج (Esc)"_s);
    m_previewMenu = new QMenu(this);
    m_previewMenu->addAction(u"صافی"_s, this, [this] { previewLayout(SheetLayout::Plain); });
    m_previewMenu->addAction(u"صافی به تفکیک کالا"_s, this, [this] { previewLayout(SheetLayout::Itemised); });

    // The commission partner's account goes through the account lookup of the entry screens; it
    // works on a box of its own so that a blank partner box stays blank.
    m_partnerProxy = new QLineEdit(this);
    m_partnerProxy->hide();
    m_partnerLookup = new master::forms::AccountLookup(
        m_settlement.books(), m_partnerProxy, static_cast<QLineEdit*>(control(u"SharikName"_s)), this);
}

void SettlementDialog::layOut()
{
    const auto pair = [this](QGridLayout* g, int row, int col, const QString& caption, const QString& name) {
        g->addWidget(new QLabel(caption, this), row, col);
        g->addWidget(control(name), row, col + 1);
    };
    auto* header = new QGridLayout;
    pair(header, 0, 0, u"بارنامه جناب: "_s, u"AEdit1"_s);
    pair(header, 0, 2, u"شماره بارنامه :"_s, u"LadingNo"_s);
    pair(header, 0, 4, u"تاريخ :"_s, u"tarikh"_s);
    pair(header, 1, 0, u"توضيحات :"_s, u"AEdit2"_s);
    pair(header, 1, 2, u"شماره رسيد :"_s, u"AEdit4"_s);
    pair(header, 1, 4, u"شماره ماشين :"_s, u"AEdit5"_s);
    header->addWidget(new QLabel(u"شريک حق العمل:"_s, this), 2, 0);
    auto* partner = new QHBoxLayout;
    partner->addWidget(control(u"SharikNo"_s));
    partner->addWidget(control(u"SharikName"_s));
    header->addLayout(partner, 2, 1);
    pair(header, 2, 2, u"درصد شراکت:"_s, u"DarsadSharik"_s);
    pair(header, 3, 0, u"ضريب کرايه:"_s, u"AutoPayVal"_s);
    pair(header, 3, 2, u"ضريب تخليه:"_s, u"AutoOutVal"_s);
    header->addWidget(control(u"Label16"_s), 2, 4, 2, 2);

    auto* costs = new QGridLayout;
    costs->addWidget(m_soodCaption, 0, 0);
    costs->addWidget(control(u"Sood"_s), 0, 1);
    pair(costs, 1, 0, u"کرايه :"_s, u"Keraye"_s);
    pair(costs, 2, 0, u"تخليه :"_s, u"Takhlieh"_s);
    pair(costs, 3, 0, u"پي باري :"_s, u"PeyBari"_s);
    pair(costs, 4, 0, u"دستي :"_s, u"Dasti"_s);
    pair(costs, 5, 0, u"متفرقه :"_s, u"Motafarregheh"_s);
    pair(costs, 6, 0, u"جمـع :"_s, u"Jam"_s);
    m_partnerPanel = new QWidget(this);
    m_partnerPanel->setObjectName(u"PnlSherikSood"_s);
    m_controls.insert(u"PnlSherikSood"_s, m_partnerPanel);
    auto* partnerRow = new QHBoxLayout(m_partnerPanel);
    partnerRow->setContentsMargins(0, 0, 0, 0);
    m_partnerCaption = new QLabel(u"سهم شریک:"_s, m_partnerPanel);
    m_partnerCaption->setObjectName(u"PartnerCaption"_s);
    m_controls.insert(u"PartnerCaption"_s, m_partnerCaption);
    partnerRow->addWidget(m_partnerCaption);
    partnerRow->addWidget(control(u"ASherikSood"_s));
    costs->addWidget(m_partnerPanel, 7, 0, 1, 2);
    pair(costs, 8, 0, u"رنـد صافي - :"_s, u"EdtRnd"_s);
    costs->addWidget(new QLabel(u"صافی: "_s, this), 9, 0);
    costs->addWidget(control(u"LBSafi"_s), 9, 1);
    costs->addWidget(control(u"Label18"_s), 10, 0, 1, 2);
    costs->setRowStretch(11, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_grid, 1);
    middle->addLayout(costs);

    const auto group = [this](const QString& caption, const QList<std::pair<QString, QString>>& rows) {
        auto* box = new QGroupBox(caption, this);
        auto* g = new QGridLayout(box);
        for (int i = 0; i < rows.size(); ++i) {
            g->addWidget(new QLabel(rows.at(i).first, box), i, 0);
            g->addWidget(control(rows.at(i).second), i, 1);
        }
        return box;
    };
    auto* scales = new QGridLayout;
    pair(scales, 0, 0, u" باسکول مبدا:"_s, u"Baskool"_s);
    pair(scales, 0, 2, u"مانده باسکول:"_s, u"lblMndBaskol"_s);
    pair(scales, 1, 0, u" باسکول مقصد:"_s, u"EndWeight"_s);
    pair(scales, 1, 2, u"مانده باسکول:"_s, u"lblEndMndBaskol"_s);
    auto* totals = new QHBoxLayout;
    totals->addLayout(scales);
    totals->addWidget(
        group(u"  جمع کل فروش  "_s, {{u"فی میانگین:"_s, u"lblFi"_s}, {u"جمع فروش:"_s, u"lblSumFi"_s}}));
    totals->addWidget(group(u"  مبلغ کل صافی  "_s, {{u"فی میانگین:"_s, u"lblSafiFi"_s}}));
    totals->addWidget(group(u"کرایه کسر شده "_s,
                            {{u"فی میانگین:"_s, u"lblKharjFi"_s}, {u"مانده فروش:"_s, u"lblKharjSumFi"_s}}));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_close, m_reopen, m_preview, m_print, m_exit})
        buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(middle, 1);
    layout->addLayout(totals);
    layout->addWidget(control(u"Label19"_s));
    layout->addLayout(buttons);
    resize(1000, 620);
}

void SettlementDialog::connectControls()
{
    connect(m_close, &QPushButton::clicked, this, &SettlementDialog::closeSettlement);
    connect(m_reopen, &QPushButton::clicked, this, &SettlementDialog::reopenSettlement);
    connect(m_preview, &QPushButton::clicked, this,
            [this] { m_previewMenu->popup(m_preview->mapToGlobal(QPoint(0, m_preview->height()))); });
    connect(m_print, &QPushButton::clicked, this, &SettlementDialog::printPlain);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);

    auto* sood = static_cast<ui::AEdit*>(control(u"Sood"_s));
    connect(sood, &QLineEdit::editingFinished, this, &SettlementDialog::commissionLeft);
    auto* supplement = static_cast<ui::AEdit*>(control(u"EdtRnd"_s));
    connect(supplement, &QLineEdit::textEdited, this, [this] {
        readInputs();
        showFigures();
    });
    auto* partner = static_cast<ui::AEdit*>(control(u"SharikNo"_s));
    connect(partner, &QLineEdit::editingFinished, this, &SettlementDialog::partnerLeft);
    for (const QString& name : {u"DarsadSharik"_s, u"AutoPayVal"_s, u"AutoOutVal"_s})
        connect(static_cast<ui::AEdit*>(control(name)), &QLineEdit::textEdited, this,
                [this] { readInputs(); });
    // Enter in the last coefficient goes to the close button.
    control(u"AutoOutVal"_s)->installEventFilter(this);
}

bool SettlementDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control(u"AutoOutVal"_s) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_close->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void SettlementDialog::setReceiptScales(const ReceiptScales& scales)
{
    static_cast<ui::AEdit*>(control(u"Baskool"_s))->setText(scales.origin);
    static_cast<ui::AEdit*>(control(u"EndWeight"_s))->setText(scales.destination);
    auto* origin = static_cast<QLabel*>(control(u"lblMndBaskol"_s));
    origin->setText(scales.originRemainder);
    if (scales.originRemainderColour.isValid())
        setRed(origin, scales.originRemainderColour == QColor(Qt::red));
    auto* destination = static_cast<QLabel*>(control(u"lblEndMndBaskol"_s));
    destination->setText(scales.destinationRemainder);
    if (scales.destinationRemainderColour.isValid())
        setRed(destination, scales.destinationRemainderColour == QColor(Qt::red));
}

void SettlementDialog::showState()
{
    m_showing = true;
    const SettlementWaybill& w = m_state.waybill;
    const SettlementInputs& in = m_state.inputs;
    const SettlementConfig& config = m_settlement.config();
    const auto setText = [this](const QString& name, const QString& text) {
        static_cast<QLineEdit*>(control(name))->setText(text);
    };
    setText(u"AEdit1"_s, w.consignorName);
    setText(u"AEdit2"_s, w.description);
    setText(u"LadingNo"_s, QString::number(w.ladingNo));
    setText(u"AEdit4"_s, w.exists ? QString::number(w.receiptNumber) : QString());
    setText(u"AEdit5"_s, w.carNo);
    setText(u"tarikh"_s, w.date);
    setText(u"SharikNo"_s, in.commissionPartner);
    setText(u"SharikName"_s, in.commissionPartnerName);
    setText(u"DarsadSharik"_s,
            in.partnerPercent != 0 ? foundation::DecimalText(1, in.partnerPercent) : QString());
    setText(u"AutoPayVal"_s, QString::number(in.farePerKilogram));
    setText(u"AutoOutVal"_s, QString::number(in.unloadingPerKilogram));
    control(u"AutoPayVal"_s)->setEnabled(config.isAutoPay);
    control(u"AutoOutVal"_s)->setEnabled(config.isAutoOut);

    const bool open = w.exists && !w.settled();
    for (const QString& name : {u"SharikNo"_s, u"DarsadSharik"_s, u"EdtRnd"_s})
        static_cast<QLineEdit*>(control(name))->setReadOnly(!open);
    static_cast<QLineEdit*>(control(u"Sood"_s))->setReadOnly(!open || w.isPurchase());
    control(u"Label16"_s)->setVisible(w.settled() && !m_state.rows.isEmpty());
    control(u"Label18"_s)->setVisible(w.isPurchase());
    static_cast<QLabel*>(control(u"Label19"_s))->setText(m_state.balanceLine);
    m_close->setEnabled(w.exists);
    m_reopen->setEnabled(w.exists);
    showRows();
    showFigures();
    m_showing = false;
}

void SettlementDialog::showRows()
{
    ui::AGridModel* model = m_grid->model();
    model->clear();
    for (int i = 0; i < m_state.rows.size(); ++i) {
        const SettlementRow& r = m_state.rows.at(i);
        const int row = i + 1;
        model->SetReal(row, u"FNo"_s, r.weightPerPiece);
        model->SetText(row, u"ItemName"_s, r.displayName());
        model->SetReal(row, u"Quantity"_s, r.quantity);
        model->SetReal(row, u"JamWeight"_s, r.grossWeight);
        model->SetReal(row, u"Weight"_s, r.weight);
        model->SetInt(row, u"Fi"_s, foundation::roundHalfEven(r.waybillPrice));
        model->SetInt(row, u"SumFi"_s, foundation::roundHalfEven(r.waybillAmount));
        model->SetInt(row, db::tables::work::Safi, r.netShare);
        model->SetInt(row, u"Radif"_s, row);
        model->SetInt(row, u"ItemNo"_s, r.itemNo);
    }
    model->setLastAffectedRow(int(m_state.rows.size()));
    model->SetSelectedJam();
}

void SettlementDialog::showFigures()
{
    const SettlementFigures& f = m_state.figures;
    const SettlementLabels l = settlementLabels(m_state);
    const auto setText = [this](const QString& name, const QString& text) {
        if (auto* e = qobject_cast<QLineEdit*>(control(name)))
            e->setText(text);
        else if (auto* lbl = qobject_cast<QLabel*>(control(name)))
            lbl->setText(text);
    };
    m_soodCaption->setText(l.commissionCaption);
    setRed(m_soodCaption, l.commissionRed);
    setRed(control(u"Sood"_s), l.commissionRed);
    setText(u"Sood"_s, amountText(f.commission));
    setText(u"Keraye"_s, amountText(f.fare));
    setText(u"Takhlieh"_s, amountText(f.unloading));
    setText(u"PeyBari"_s, amountText(f.porterage));
    setText(u"Dasti"_s, amountText(f.handMoney));
    setText(u"Motafarregheh"_s, amountText(f.miscellaneousCosts));
    setText(u"Jam"_s, amountText(f.deductionsTotal));
    m_partnerPanel->setVisible(l.showPartner);
    m_partnerCaption->setText(l.partnerCaption);
    setRed(m_partnerCaption, l.partnerRed);
    setText(u"ASherikSood"_s, l.partnerShare);
    auto* supplement = static_cast<QLineEdit*>(control(u"EdtRnd"_s));
    if (!supplement->hasFocus())
        supplement->setText(amountText(m_state.inputs.supplement));
    setText(u"LBSafi"_s, l.net);
    setRed(control(u"LBSafi"_s), l.netRed);
    setText(u"Label18"_s, l.purchaseTotal);
    setText(u"lblFi"_s, l.averagePrice);
    setText(u"lblSumFi"_s, l.salesTotal);
    setText(u"lblSafiFi"_s, l.netPerKilogram);
    setText(u"lblKharjFi"_s, l.averageAfterCosts);
    setText(u"lblKharjSumFi"_s, l.salesAfterCosts);
}

void SettlementDialog::readInputs()
{
    if (m_showing)
        return;
    const auto number = [this](const QString& name) {
        return static_cast<ui::AEdit*>(control(name))->readIntVal();
    };
    SettlementInputs& in = m_state.inputs;
    if (!m_state.waybill.settled())
        in.supplement = number(u"EdtRnd"_s);
    in.partnerPercent = static_cast<ui::AEdit*>(control(u"DarsadSharik"_s))->readRealVal();
    in.farePerKilogram = int(number(u"AutoPayVal"_s));
    in.unloadingPerKilogram = int(number(u"AutoOutVal"_s));
}

} // namespace trading::forms
