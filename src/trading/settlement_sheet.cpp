/*
 * Gathers everything a printed settlement sheet shows and lays it out as a report.
 * prepareSettlementSheet writes the settlement's temporary rows, checks that the waybill can be
 * printed, reloads the state and hands it to readSettlementSheet. readSettlementSheet copies the
 * waybill and configuration fields, then fills the heading, rows, average price and deductions
 * from their tables, in that order. settlementSheetReport turns the finished SettlementSheet into
 * heading fields, a rows table, a deductions band and footer texts, without reading the database.
 * The small text functions build the sheet's fixed phrases and amounts.
 */
#include "trading/settlement_sheet.h"

#include "db/books.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "foundation/persian_number.h"
#include "trading/settlement.h"
#include "trading/settlement_figures.h"

#include <QFileInfo>

namespace trading {

using namespace Qt::StringLiterals;
using foundation::roundHalfEven;

// Counts 1 and 3 have their own spelled wording; any other count is the Persian number with the
// suffix appended.
QString printCountText(int count)
{
    if (count == 1)
        return u"چاپ: اول "_s;
    if (count == 3)
        return u"چاپ: سوم"_s;
    return u"چاپ: "_s + foundation::NumberToPersian(count) + u"م"_s;
}

// Only a positive net takes the first wording. Zero and negative nets take the owed wording with
// the amount made positive, so −2500 prints 2,500.
QString netText(qint64 net, const QString& currencyUnit)
{
    if (net > 0)
        return u"مبلغ صافي   "_s + groupedAmount(net) + u"  "_s + foundation::NumberToPersian(net) + u' ' +
               currencyUnit + u" در محاسبه محسوب گردد."_s;
    const qint64 owed = -net;
    return u"اينجانب مبلغ   "_s + groupedAmount(owed) + u"  "_s + foundation::NumberToPersian(owed) + u' ' +
           currencyUnit + u" بدهکار هستم که در محاسبه محسوب گردد."_s;
}

// balance is debit minus credit, as readSettlementSheet computes it. A negative balance gets the
// credit wording, zero or positive gets the debit wording, and the amount is always shown
// unsigned.
QString sheetBalanceText(qint64 balance, const QString& name)
{
    return u" مبلغ "_s + groupedAmount(qAbs(balance)) +
           (balance < 0 ? u" بستانکار است "_s : u" بدهکار است "_s) + u'"' + name + u'"';
}

QString sheetFooter()
{
    return u".اين بارنامه بدون مهر و امضا فاقد اعتبار مي باشد. اشتباه از طرفين قابل برگشت است. "_s;
}

QString signatureText()
{
    return u"مهر و امضا"_s;
}

QString owesStillText()
{
    return u"!! الباقي بدهکار است !!"_s;
}

namespace {

// Only the current row of each query is read. The left joins keep the waybill's own row even when
// its owner account or Boneh entry is missing.
void readHeading(const db::Books& books, SettlementSheet& sheet)
{
    db::AQuery heading(books);
    heading.prepare(u"select A.MelliCode, A.Pic, B.Boneh, AB.Weight, AB.EndWeight from "_s +
                    books.yearTable(db::tables::BarNameh) + u" AB left join "_s +
                    books.yearTable(db::tables::Accounts) + u" A on AB.SahebNo = A.Accno left join "_s +
                    db::tables::Boneh + u" B on AB.BID = B.BID where AB.LadingNo = ?"_s);
    heading.addBind(sheet.ladingNo);
    heading.open();
    sheet.nationalCode = heading.AsString(u"MelliCode"_s);
    const QString picture = heading.AsString(u"Pic"_s).trimmed();
    // The picture path is kept only when it names an existing file; otherwise picturePath keeps
    // its default.
    if (!picture.isEmpty() && QFileInfo::exists(picture))
        sheet.picturePath = picture;
    sheet.recurringDescription = heading.AsString(u"Boneh"_s);
    const double originWeight = heading.AsFloat(u"Weight"_s);

    db::AQuery goods(books);
    goods.prepare(u"select sum(Quantity) KQTY, sum(Weight) KWIGT from "_s +
                  books.yearTable(db::tables::Kherid) + u" where LadingNo = ?"_s);
    goods.addBind(sheet.ladingNo);
    goods.open();
    sheet.receivedQuantity = goods.AsFloat(u"KQTY"_s);
    const double receivedWeight = goods.AsFloat(u"KWIGT"_s);
    // When the purchases give a zero total weight, whether from no received rows or rows without
    // weight, the waybill's own Weight is shown instead.
    sheet.receivedWeight = receivedWeight != 0 ? receivedWeight : originWeight;
}

void readRows(const db::Books& books, SettlementSheet& sheet)
{
    db::AQuery details(books);
    // Rows are listed highest waybill price first, with ties in Radif order.
    details.prepare(u"select I.ItemName, D.Quantity, D.Weight, D.Fi, D.SumFi, D.JamWeight, D.Safi from "_s +
                    books.yearTable(db::tables::SafiDetails) + u" D left join "_s + db::tables::Items +
                    u" I on D.ItemNo = I.ItemNo where D.LadingNo = ? order by D.Fi desc, D.Radif"_s);
    details.addBind(sheet.ladingNo);
    for (details.open(); !details.Eof(); details.Next()) {
        // A temporary SettlementRow is built only to get displayName from the item name and price.
        // Its fields feed the sheet row in the order name, quantity, weight, price, amount, gross
        // weight, net share, and Safi is rounded half to even into the whole net share.
        SettlementRow row;
        row.itemName = details.AsString(u"ItemName"_s);
        row.waybillPrice = details.AsFloat(u"Fi"_s);
        sheet.rows.append({row.displayName(), details.AsFloat(u"Quantity"_s), details.AsFloat(u"Weight"_s),
                           row.waybillPrice, details.AsFloat(u"SumFi"_s), details.AsFloat(u"JamWeight"_s),
                           roundHalfEven(details.AsFloat(db::tables::work::Safi))});
    }
}

// The average sale price: the rows' amounts over the weight of all sales.
void readAveragePrice(const db::Books& books, SettlementSheet& sheet)
{
    double amount = 0;
    for (const SettlementSheetRow& row : std::as_const(sheet.rows))
        amount += row.amount;
    // For example, row amounts of 46000 over 40 kg sold give 1150. With no sold weight, the
    // average is 0 instead of a division by zero.
    const double soldWeight = db::ScalarFloat(
        books,
        u"select sum(Weight) from "_s + books.yearTable(db::tables::Foroosh) + u" where LadingNo = ?"_s,
        {sheet.ladingNo});
    sheet.averagePrice = soldWeight != 0 ? roundHalfEven(amount / soldWeight) : 0;
}

// The deductions as the screen last wrote them, the automatic costs and the net as booked.
void readDeductions(const db::Books& books, const SettlementState& state, SettlementSheet& sheet)
{
    const SettlementWaybill& waybill = state.waybill;
    db::AQuery shown(books);
    shown.prepare(u"select SoodKhales, Jam from "_s + books.yearTable(db::tables::BarNamehTMP) +
                  u" where LadingNo = ?"_s);
    shown.addBind(waybill.ladingNo);
    shown.open();
    sheet.commission = shown.AsInteger(u"SoodKhales"_s);
    sheet.deductionsTotal = shown.AsInteger(u"Jam"_s);

    db::AQuery booked(books);
    booked.prepare(
        u"select AutoPayVal, AutoOutVal, Weight, SherikSood, Safi + coalesce(SafiRndVal, 0) Net from "_s +
        books.yearTable(db::tables::SafiView) + u" where LadingNo = ?"_s);
    booked.addBind(waybill.ladingNo);
    booked.open();
    const double settledWeight = booked.AsFloat(u"Weight"_s);
    // A stored fare wins. Otherwise the fare is the automatic rate times the settled weight,
    // rounded, so 150 × 2000.5 gives 300075. Unloading follows the same rule with its own rate.
    sheet.fare = waybill.storedFare != 0 ? waybill.storedFare
                                         : roundHalfEven(booked.AsFloat(u"AutoPayVal"_s) * settledWeight);
    sheet.unloading = waybill.storedUnloading != 0
                          ? waybill.storedUnloading
                          : roundHalfEven(booked.AsFloat(u"AutoOutVal"_s) * settledWeight);
    sheet.porterage = waybill.porterage;
    sheet.handMoney = waybill.handMoney;
    sheet.miscellaneousCosts = waybill.miscellaneousCosts;
    sheet.miscellaneousDescription = waybill.miscellaneousDescription.trimmed();
    sheet.purchase = waybill.isPurchase();
    // This flag comes from the state passed in, not from the tables read here.
    sheet.firstDeductionIsProfit = state.figures.firstDeductionIsProfit;
    // SherikSood holds the purchase partner's share as computed; the sheet shows it rounded.
    const double partnerShare = booked.AsFloat(u"SherikSood"_s);
    sheet.partnerShare = qAbs(roundHalfEven(partnerShare));
    sheet.partnerLoss = partnerShare < 0;
    // coalesce counts a missing SafiRndVal as 0, so the printed net is the booked Safi plus its
    // rounding supplement.
    sheet.net = roundHalfEven(booked.AsFloat(u"Net"_s));
}

} // namespace

SettlementSheet readSettlementSheet(const db::Books& books, const SettlementConfig& config,
                                    const SettlementState& state, const QString& balanceLine)
{
    const SettlementWaybill& waybill = state.waybill;
    SettlementSheet sheet;
    sheet.companyName = config.companyName;
    sheet.address = config.address;
    sheet.currencyUnit = config.currencyUnit;
    sheet.ladingNo = waybill.ladingNo;
    sheet.receiptNumber = waybill.receiptNumber;
    sheet.carNo = waybill.carNo;
    sheet.consignorName = waybill.consignorName;
    sheet.consignorAccount = waybill.consignorAccount;
    sheet.description = waybill.description;
    sheet.originWeight = waybill.originWeight;
    sheet.endWeight = waybill.endWeight;
    sheet.date = foundation::JalaliWeekdayName(waybill.date) + u" : "_s + waybill.date;
    // The stored count is the number of prints so far; the sheet shows the number of this print.
    sheet.printCount = waybill.printCount + 1;
    readHeading(books, sheet);
    readRows(books, sheet);
    readAveragePrice(books, sheet);
    readDeductions(books, state, sheet);

    // A balance line from the caller wins. Otherwise the line is computed from the consignor's
    // journal lines. With the option off, balanceLine stays empty and the report adds no balance
    // footer.
    if (config.isShowMandehSafi && !balanceLine.isEmpty()) {
        sheet.balanceLine = balanceLine;
    } else if (config.isShowMandehSafi) {
        // coalesce turns an account with no journal lines into a balance of 0 instead of null.
        const qint64 balance = db::ScalarInt(books,
                                             u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                                                 books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                                             {waybill.consignorAccount});
        sheet.balanceLine = sheetBalanceText(balance, waybill.consignorName);
    }
    return sheet;
}

std::optional<SettlementSheet> prepareSettlementSheet(Settlement& settlement, SettlementState& state,
                                                      const QString& balanceLine)
{
    // Nothing is written for a waybill that does not exist.
    if (!state.waybill.exists)
        return std::nullopt;
    // The temporary rows are written before the printability check and the reload. The caller's
    // state is then overwritten with the fresh load, so the sheet and the caller both see the
    // reloaded figures.
    settlement.writeTemporaryRows(state);
    if (!settlement.isPrintable(state.ladingNo()))
        return std::nullopt;
    state = settlement.load(state.ladingNo());
    return readSettlementSheet(settlement.books(), settlement.config(), state, balanceLine);
}

namespace {

// Columns are not summed and show no decimals unless asked.
report::Column column(const QString& title, report::CellKind kind, int width, bool summed = false,
                      int decimals = 0)
{
    report::Column c;
    c.title = title;
    c.kind = kind;
    c.width = width;
    c.summed = summed;
    c.decimals = decimals;
    return c;
}

// The heading: who, which waybill, what arrived, the date and the print count.
void addHeadingFields(report::Report& printed, const SettlementSheet& sheet, SheetLayout layout)
{
    const auto field = [&printed](const QString& label, const QString& value) {
        printed.fields.append({label, value});
    };
    const auto oneDecimal = [](double weight) {
        return foundation::GroupThousands(foundation::DecimalText(1, weight));
    };
    field(u"بارنامه جناب:"_s, sheet.consignorName + u"  "_s + sheet.consignorAccount);
    // The national code is shown only in the Plain layout; empty descriptions add no field at all.
    if (layout == SheetLayout::Plain)
        field(u"کدملی:"_s, sheet.nationalCode);
    if (!sheet.recurringDescription.trimmed().isEmpty())
        field(QString(), sheet.recurringDescription.trimmed());
    if (!sheet.description.trimmed().isEmpty())
        field(QString(), sheet.description.trimmed());
    field(u"شماره بارنامه:"_s, QString::number(sheet.ladingNo));
    field(u"شماره  رسيد:"_s, QString::number(sheet.receiptNumber));
    field(u"شماره ماشين:"_s, sheet.carNo);
    field(u"تعداد وارده:"_s, oneDecimal(sheet.receivedQuantity));
    field(u"وزن وارده:"_s, oneDecimal(sheet.receivedWeight));
    field(u"باسکول در مبدأ:"_s, oneDecimal(sheet.originWeight));
    field(u"باسکول در مقصد:"_s, oneDecimal(sheet.endWeight));
    field(QString(), sheet.date);
    field(QString(), printCountText(sheet.printCount));
}

// The settled rows with their totals; the gross weight only when a row has one, each row's net
// share only in the itemised layout.
report::Table rowsTable(const SettlementSheet& sheet, SheetLayout layout)
{
    using report::CellKind;
    // The gross weight column appears as soon as any single row has a nonzero gross weight.
    bool grossWeight = false;
    for (const SettlementSheetRow& row : sheet.rows)
        grossWeight = grossWeight || row.grossWeight != 0;
    const bool itemised = layout == SheetLayout::Itemised;

    report::Table table;
    table.columns = {
        column(u"رديف"_s, CellKind::Integer, 1),           column(u"نوع جنس"_s, CellKind::Text, 4),
        column(u"تعداد"_s, CellKind::Decimal, 2, true, 1), column(u"وزن"_s, CellKind::Decimal, 2, true, 1),
        column(u"في فروش"_s, CellKind::Integer, 2),        column(u"قيمت کل"_s, CellKind::Integer, 3, true)};
    if (grossWeight) {
        report::Column gross = column(u"وزن با ظرف"_s, CellKind::Decimal, 2, true, 1);
        gross.blankZero = true;
        table.columns.append(gross);
    }
    if (itemised)
        table.columns.append(column(u"صافی"_s, CellKind::Integer, 3, true));

    double totalQuantity = 0;
    double totalWeight = 0;
    double totalAmount = 0;
    double totalGrossWeight = 0;
    qint64 totalNet = 0;
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const SettlementSheetRow& row = sheet.rows.at(i);
        // Cells are appended in the same order as the columns, so an optional cell must be added
        // exactly when its column is. Price and amount are rounded for display only.
        QVariantList cells{
            i + 1, row.name, row.quantity, row.weight, roundHalfEven(row.price), roundHalfEven(row.amount)};
        if (grossWeight)
            cells.append(row.grossWeight);
        if (itemised)
            cells.append(row.netShare);
        table.rows.append(cells);
        totalQuantity += row.quantity;
        totalWeight += row.weight;
        // The total adds the unrounded amounts and rounds once, so it can differ from the sum of
        // the printed row amounts.
        totalAmount += row.amount;
        totalGrossWeight += row.grossWeight;
        totalNet += row.netShare;
    }
    table.totalsLabel = u"جمع:"_s;
    // The price column of the totals shows the average price of all the waybill's sales.
    table.totals = {QVariant(),  QVariant(),         totalQuantity,
                    totalWeight, sheet.averagePrice, roundHalfEven(totalAmount)};
    if (grossWeight)
        table.totals.append(totalGrossWeight);
    if (itemised)
        table.totals.append(totalNet);
    table.minRows = 10;
    return table;
}

// The deductions in one band: their captions over their amounts.
report::Table deductionsTable(const SettlementSheet& sheet)
{
    // Each call adds one column and one value to the band's single row, so captions and amounts
    // stay paired in call order.
    report::Table costs;
    const auto cost = [&costs](const QString& caption, qint64 value) {
        costs.columns.append(column(caption, report::CellKind::Integer, 2));
        if (costs.rows.isEmpty())
            costs.rows.append(QVariantList());
        costs.rows.first().append(value);
    };
    // For a purchase, the first box reads profit or loss from firstDeductionIsProfit, which
    // computeFigures clears when the commission is negative. A consignment always shows the
    // commission caption.
    cost(sheet.purchase ? (sheet.firstDeductionIsProfit ? u"سود:"_s : u"زيان:"_s) : u"حق العمل:"_s,
         sheet.commission);
    cost(u"کرايه بار:"_s, sheet.fare);
    cost(u"تـخلـيـه:"_s, sheet.unloading);
    cost(u"پي باري:"_s, sheet.porterage);
    // Hand money gets a box only for a consignment, and the partner's share only for a purchase.
    // The share is always unsigned, with its caption giving the sign.
    if (!sheet.purchase)
        cost(u"دسـتـي:"_s, sheet.handMoney);
    cost(sheet.miscellaneousDescription.isEmpty()
             ? u"متفرقه:"_s
             : u"متفرقه:"_s + u" ( "_s + sheet.miscellaneousDescription + u" )"_s,
         sheet.miscellaneousCosts);
    cost(u"جمع مخارج:"_s, sheet.deductionsTotal);
    if (sheet.purchase)
        cost(sheet.partnerLoss ? u"زیان شریک:"_s : u"سود شریک:"_s, sheet.partnerShare);
    return costs;
}

} // namespace

report::Report settlementSheetReport(const SettlementSheet& sheet, SheetLayout layout)
{
    report::Report printed;
    printed.pageSize = report::PageSize::A4;
    printed.orientation = report::Orientation::Portrait;
    printed.companyName = sheet.companyName;
    printed.address = sheet.address;
    printed.picturePath = sheet.picturePath;
    addHeadingFields(printed, sheet, layout);
    printed.tables = {rowsTable(sheet, layout), deductionsTable(sheet)};

    // Footer texts keep this order: the net in words, the fixed notice, the signature (preceded by
    // the still-owes warning when the net is negative), then the balance line if there is one.
    printed.footerTexts.append({netText(sheet.net, sheet.currencyUnit), true, {}, report::Align::Start});
    printed.footerTexts.append({sheetFooter(), false, {}, report::Align::Start});
    const QString signature =
        sheet.net < 0 ? owesStillText() + u"          "_s + signatureText() : signatureText();
    printed.footerTexts.append({signature, true, {}, report::Align::End});
    if (!sheet.balanceLine.isEmpty())
        printed.footerTexts.append({sheet.balanceLine, false, {}, report::Align::Start});
    return printed;
}

} // namespace trading
