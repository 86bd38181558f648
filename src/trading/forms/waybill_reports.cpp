/*
 * Runs the main window's waybill and receipt reports. Each public method asks its parameters
 * through one of the replaceable ask callbacks and checks with given() that the needed fields are
 * filled. It then queries the trading layer and hands the built report to showReport, or posts a
 * notice when the result is empty. The callbacks write into the ReportParams held by reference, so
 * every report starts from what the previous one left there. The constructor installs the default
 * dialogs and preview, and any of them can be replaced after construction.
 */
#include "trading/forms/waybill_reports.h"

#include "accounting/journal.h"
#include "master/accounts.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/batch_print.h"
#include "trading/forms/consignor_sums_screen.h"
#include "trading/remaining_goods_report.h"
#include "trading/trade_reports_consignors.h"
#include "trading/trade_reports_details.h"
#include "ui/aedit.h"
#include "ui/prompt.h"

using namespace Qt::StringLiterals;

namespace trading::forms {

WaybillReports::WaybillReports(db::Books books, TradingState state, foundation::ReportParams& params,
                               QWidget* parent)
    : QObject(parent), m_books(std::move(books)), m_state(std::move(state)), m_params(params),
      m_parent(parent)
{
    askDates = [this](foundation::ReportParams& p, const QString& presetFrom) {
        return report::forms::DateRangeDialog::ask(p, m_parent, presetFrom);
    };
    askDay = [this](foundation::ReportParams& p) {
        // One day: the hidden to-date box follows the from-date, so the range check always holds.
        report::forms::DateRangeDialog dialog(p, m_parent);
        dialog.toBox()->setText(dialog.fromBox()->text());
        dialog.toBox()->hide();
        QObject::connect(dialog.fromBox(), &QLineEdit::textChanged, dialog.toBox(), &QLineEdit::setText);
        return dialog.exec() == QDialog::Accepted;
    };
    askAccountAndDates = [this](foundation::ReportParams& p, const QString& presetFrom) {
        // An empty preset leaves whatever from-date the shared params already hold.
        if (!presetFrom.isEmpty())
            p.fromDate = presetFrom;
        report::forms::AccountDateRangeDialog::Options options;
        // Only the manager flag is set on the dialog's options; the rest keep their defaults.
        options.managerFlag = m_state.managerFlag;
        return report::forms::AccountDateRangeDialog::ask(m_books, p, options, m_parent);
    };
    askAccountRange = [this](foundation::ReportParams& p) {
        return report::forms::AccountRangeDialog::ask(p, m_parent);
    };
    askAccountDateItem = [this](foundation::ReportParams& p, ReportItem& item) {
        return AccountDateItemDialog::ask(m_books, p, item, m_parent);
    };
    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, m_parent);
        preview.exec();
    };
    showSums = [this](const QList<ConsignorSum>& sums, const ConsignorSumsParams& p) {
        ConsignorSumsScreen screen(sums, p, m_state.companyName, m_parent);
        // Only the preview callback is handed to the screen; the lambda reads the member when it
        // runs, so a showReport replaced after construction reaches the screen too.
        screen.showReport = showReport;
        screen.exec();
    };
}

QString WaybillReports::noSumsMessage()
{
    return u"هيچ اطلاعاتي براي نمايش وجود ندارد"_s;
}

QString WaybillReports::noDetailsMessage()
{
    return u"اطلاعاتي براي نمايش وجود ندارد"_s;
}

QString WaybillReports::yearStart() const
{
    // This relies on the working date beginning with its four-character year; the result is the
    // first day of that year in the same slash form.
    return m_state.workingDate.left(4) + u"/01/01"_s;
}

QString WaybillReports::accountName(const QString& accNo) const
{
    // An empty account number gives an empty name without a lookup, which is what the reports
    // without a consignor pass.
    return accNo.isEmpty() ? QString() : master::Accounts(m_books).name(accNo);
}

report::Paragraph WaybillReports::balanceLine(const QString& accNo) const
{
    // The same text serves as the to-date for both the line and the balance, so the two agree, and
    // it is then cut out of the line.
    const QString allDates = u"8499/12/29"_s;
    const accounting::Journal journal(m_books);
    accounting::BalanceLine line = journal.balanceLine(
        accNo, allDates, {m_state.workingDate, m_state.managerFlag, m_state.currencyUnit});
    // The balance over all dates names no date; on paper red when the consignor is owed, green
    // when he owes (the screens' yellow does not read on white).
    line.text.remove(u" تا تاريخ  "_s + allDates);
    const qint64 balance = journal.balance(accNo, allDates);
    // A negative balance is red, a positive one dark green, and zero gets a default-constructed
    // QColor.
    const QColor colour = balance < 0 ? QColor(Qt::red) : balance > 0 ? QColor(Qt::darkGreen) : QColor();
    return {line.text, true, colour, report::Align::Start};
}

void WaybillReports::settlementList()
{
    ReportItem item;
    // A dialog left with Esc, or one missing the account or dates, ends here with no notice.
    if (!askAccountDateItem(m_params, item) || !given(Needs::AccountAndDates))
        return;
    // The account is trimmed before use; the item name narrows the list only when the dialog
    // filled it.
    const WaybillReportParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(),
                                     item.itemName};
    const SettlementList list = trading::settlementList(m_books, params);
    if (list.rows.isEmpty()) {
        ui::Prompt::current().notice(nothingToPrintMessage());
        return;
    }
    // Only the text and colour of the balance paragraph go to this report, while the detailed list
    // takes the whole paragraph.
    const report::Paragraph balance = balanceLine(params.accNo);
    showReport(settlementListReport(list, params, accountName(params.accNo), m_state.companyName,
                                    balance.text, balance.color));
}

void WaybillReports::detailedSettlementList()
{
    // An incomplete dialog and an empty list both say there is nothing to show.
    if (!askAccountAndDates(m_params, {}) || !given(Needs::AccountAndDates)) {
        ui::Prompt::current().notice(noDetailsMessage());
        return;
    }
    // The item name is left empty, so the detailed list has no item filter.
    const WaybillReportParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(), {}};
    const DetailedSettlementList list = trading::detailedSettlementList(m_books, params);
    if (list.waybills.isEmpty()) {
        ui::Prompt::current().notice(noDetailsMessage());
        return;
    }
    showReport(detailedSettlementListReport(list, params, accountName(params.accNo), m_state.companyName,
                                            m_state.workingDate, balanceLine(params.accNo)));
}

void WaybillReports::remainingGoods(Remaining which)
{
    // The by-item list needs no dialog and no parameters, only the books.
    if (which == Remaining::ByItem) {
        const QList<ItemRemainderRow> rows = remainingGoodsByItem(m_books);
        if (rows.isEmpty())
            ui::Prompt::current().notice(nothingToPrintMessage());
        else
            showReport(remainingByItemReport(rows, m_state.companyName, m_state.workingDate));
        return;
    }
    const bool ofConsignor = which == Remaining::OfConsignor;
    // One consignor asks for an account and dates, while all consignors ask only for dates, with
    // the from-date preset to the start of the working year.
    const bool answered = ofConsignor ? askAccountAndDates(m_params, {}) : askDates(m_params, yearStart());
    if (!answered || !given(ofConsignor ? Needs::AccountAndDates : Needs::Dates))
        return;
    // For all consignors the account is left empty.
    const RemainingGoodsParams params{m_params.fromDate, m_params.toDate,
                                      ofConsignor ? m_params.accNo.trimmed() : QString()};
    const QList<WaybillRemainderRow> rows = trading::remainingGoods(m_books, params);
    if (rows.isEmpty()) {
        ui::Prompt::current().notice(nothingToPrintMessage());
        return;
    }
    showReport(remainingGoodsReport(rows, params, m_state.companyName));
}

void WaybillReports::receiptList(ReceiptListKind kind)
{
    const bool ofConsignor =
        kind == ReceiptListKind::ConsignorSettled || kind == ReceiptListKind::ConsignorAll;
    bool answered = false;
    if (ofConsignor) {
        // Only the settled list of one consignor is preset to the year's start; the full list
        // starts from the date the params already hold.
        const QString preset = kind == ReceiptListKind::ConsignorSettled ? yearStart() : QString();
        answered = askAccountAndDates(m_params, preset);
    } else if (kind == ReceiptListKind::Day) {
        answered = askDay(m_params);
        // Setting the to-date again here keeps a one-day range even when askDay has been replaced
        // by something that does not mirror the dates.
        m_params.toDate = m_params.fromDate;
    } else {
        answered = askDates(m_params, {});
    }
    if (!answered || !given(ofConsignor ? Needs::AccountAndDates : Needs::Dates))
        return;
    const WaybillReportParams params{
        m_params.fromDate, m_params.toDate, ofConsignor ? m_params.accNo.trimmed() : QString(), {}};
    const QList<ReceiptListRow> rows = trading::receiptList(m_books, kind, params);
    if (rows.isEmpty()) {
        ui::Prompt::current().notice(nothingToPrintMessage());
        return;
    }
    showReport(receiptListReport(rows, kind, params, accountName(params.accNo), m_state.companyName,
                                 m_state.workingDate));
}

void WaybillReports::consignorSums()
{
    // The range dialog fills accNo and toAccNo; given() checks both ends of the range as well as
    // the dates.
    if (!askAccountRange(m_params) || !given(Needs::AccountRangeAndDates))
        return;
    const ConsignorSumsParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(),
                                     m_params.toAccNo.trimmed()};
    // The sums go to the screen even when empty, and no notice is posted here.
    showSums(trading::consignorSums(m_books, params), params);
}

} // namespace trading::forms
