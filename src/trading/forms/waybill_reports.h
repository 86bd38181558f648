#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "trading/forms/account_date_item_dialog.h"
#include "trading/trade_reports_consignors.h"
#include "trading/trade_reports_waybills.h"
#include "trading/trading_state.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace trading::forms {

// The main window's waybill and receipt lists: each asks its parameters in a small dialog, then
// shows the list in preview, or says there is nothing to show. A dialog left with Esc produces
// nothing.
class WaybillReports final : public QObject {
    Q_OBJECT
public:
    WaybillReports(db::Books books, TradingState state, foundation::ReportParams& params,
                   QWidget* parent = nullptr);

    // "ليست صافي صاحب بار": the consignor's settlement list, of one item when one is chosen.
    void settlementList();
    // "لييست صافي به ريز": the consignor's waybills with their goods and each item's share.
    void detailedSettlementList();
    // "ليست بارنامه هاي صاحب بار", "رسيدهاي صاحب بار", "رسيدهاي روز", "کليه رسيدها", "کليه بارنامه ها".
    void receiptList(ReceiptListKind kind);
    // "سرجمع بارنامه ها برحسب صاحب بار": the settled waybills summed per consignor of a range, in
    // the screen "انتقال به اکسل بارنامه".
    void consignorSums();

    enum Remaining {
        OfConsignor, // "الباقي بار صاحب بار و بسته نشده": one consignor, account and dates
        AllConsignors, // " الباقي مانده بارها  ": every consignor, dates from the year's start
        ByItem, // "الباقي بار برحسب کالا": per item over every open waybill, no dialog
    };
    // The goods still unsold on open waybills.
    void remainingGoods(Remaining which);

    // Replaceable (tests): the dialogs and the preview. `presetFrom`, when not empty, is the
    // from-date the dialog starts with.
    std::function<bool(foundation::ReportParams&, const QString& presetFrom)> askDates;
    std::function<bool(foundation::ReportParams&)> askDay; // one date: the to-date follows it
    std::function<bool(foundation::ReportParams&, const QString& presetFrom)> askAccountAndDates;
    std::function<bool(foundation::ReportParams&)> askAccountRange;
    std::function<bool(foundation::ReportParams&, ReportItem&)> askAccountDateItem;
    std::function<void(const report::Report&)> showReport;
    // The screen of the sums per consignor.
    std::function<void(const QList<ConsignorSum>&, const ConsignorSumsParams&)> showSums;

    // An empty list says trading::nothingToPrintMessage(); empty sums say this.
    static QString noSumsMessage(); // "هيچ اطلاعاتي براي نمايش وجود ندارد"
    static QString noDetailsMessage(); // "اطلاعاتي براي نمايش وجود ندارد": the detailed list

private:
    QString yearStart() const;
    QString accountName(const QString& accNo) const;
    using Needs = foundation::ReportNeeds;
    bool given(Needs needs) const { return foundation::ReportParamsGiven(m_params, needs); }
    // The consignor's balance over all dates, in its colour.
    report::Paragraph balanceLine(const QString& accNo) const;

    db::Books m_books;
    TradingState m_state;
    foundation::ReportParams& m_params;
    QPointer<QWidget> m_parent;
};

} // namespace trading::forms
