#include "shell/forms/business_commands.h"

#include "accounting/forms/statement_commands.h"
#include "accounting/forms/tfsoorathesab.h"
#include "accounting/statement_context.h"
#include "master/forms/master_commands.h"
#include "money/forms/cash_commands.h"
#include "money/forms/tfdp.h"
#include "money/forms/tfdpsharh.h"
#include "money/forms/tfsandooghkol.h"
#include "report/account_list_report.h"
#include "report/forms/report_preview.h"
#include "shell/forms/guard.h"
#include "shell/forms/tfmain.h"
#include "shell/program_state.h"
#include "trading/forms/tfbarnameh.h"
#include "trading/forms/tfresidbar.h"
#include "trading/forms/tfrpbarnameh_batch.h"
#include "trading/forms/tfzerocommission.h"
#include "trading/goods_receipt.h"
#include "trading/settlement_state.h"
#include "trading/trading_state.h"

#include <memory>

namespace shell {

namespace {

accounting::StatementContext contextOf(const ProgramState& s)
{
    accounting::StatementContext c;
    c.today = s.WorkingDate();
    c.operatorNo = s.operatorNo.toInt();
    c.managerFlag = s.managerFlag;
    c.currencyUnit = s.config.CurrencyUnit;
    c.businessName = s.config.T1;
    c.address = s.config.T2;
    c.particulars = s.config.T3;
    c.telephone = s.config.T4;
    return c;
}

// Opens the receipts and payments of a day (one window for the whole program) on `date`.
money::forms::TFDP* openDailyCash(TFMain* w, ProgramState* s, const db::Books& books)
{
    return w->ShowOrCreateForm<money::forms::TFDP>([&] {
        auto* form = new money::forms::TFDP(books, contextOf(*s), w);
        QObject::connect(form, &money::forms::TFDP::cashChanged, w, &TFMain::RefreshStatusBar);
        return form;
    });
}

trading::SettlementConfig settlementConfigOf(const ProgramState& s)
{
    trading::SettlementConfig c;
    c.isAutoPay = s.config.IsAutoPay != 0;
    c.isAutoOut = s.config.IsAutoOut != 0;
    c.isRndSafi = s.config.IsRndSafi != 0;
    c.isShowMandehSafi = s.config.IsShowMandehSafi != 0;
    c.currencyUnit = s.config.CurrencyUnit;
    c.companyName = s.config.T1;
    c.address = report::addressLine(s.config.T2, s.config.T4);
    c.workingDate = s.WorkingDate();
    return c;
}

// The scale boxes of the receipt as the settlement screen shows them beside its figures.
trading::forms::ReceiptScales scalesOf(const trading::LoadedReceipt& r)
{
    trading::forms::ReceiptScales scales;
    scales.origin = QString::number(r.header.baskool, 'f', 0);
    scales.destination = QString::number(r.header.endWeight, 'f', 0);
    scales.originRemainder = r.originRemainder.text;
    scales.originRemainderColour = r.originRemainder.surplus ? QColor(Qt::red) : QColor(Qt::black);
    scales.destinationRemainder = r.endRemainder.text;
    scales.destinationRemainderColour = r.endRemainder.surplus ? QColor(Qt::red) : QColor(Qt::black);
    return scales;
}

// "رسيد بار و فروش بار": one receipt window; its "بارنامه (F9)" opens the waybill's settlement.
trading::forms::TFResidBar* openReceipt(TFMain* w, ProgramState* s, const db::Books& books)
{
    if (!trading::forms::TFResidBar::MayOpen()) // tells the user why
        return nullptr;
    return w->ShowOrCreateForm<trading::forms::TFResidBar>([&] {
        auto* form = new trading::forms::TFResidBar(books, trading::TradingStateOf(*s), w);
        form->RefreshStatusBar = [w] { w->RefreshStatusBar(); };
        form->OpenSettlement = [w, s, books, form](qint64 ladingNo) {
            trading::forms::TFBarNameh settlement(books, settlementConfigOf(*s), int(ladingNo), form);
            settlement.setReceiptScales(scalesOf(form->receipt().load(ladingNo)));
            QObject::connect(&settlement, &trading::forms::TFBarNameh::waybillChanged, form,
                             [form] { form->reload(); });
            QObject::connect(&settlement, &trading::forms::TFBarNameh::statusLineChanged, w,
                             &TFMain::RefreshStatusBar);
            settlement.exec();
        };
        return form;
    });
}

} // namespace

void InstallBusinessCommands(TFMain& main, ProgramState& state, const db::Books& books)
{
    TFMain* w = &main;
    ProgramState* s = &state;
    master::forms::InstallMasterCommands(main, books);

    // One report range for the whole program, as long as the main window lives: every date dialog
    // (statements, cash reports, batch printing) starts from the last one chosen.
    auto statementParams = std::make_shared<accounting::forms::StatementParams>();
    statementParams->range.fromDate =
        state.reportFromDate.isEmpty() ? statementParams->range.fromDate : state.reportFromDate;
    statementParams->range.toDate =
        state.reportToDate.isEmpty() ? statementParams->range.toDate : state.reportToDate;

    const auto dailyCash = [w, s, books] { Guarded([&] { openDailyCash(w, s, books); }); };
    w->setCommand(QStringLiteral("N7"), dailyCash);
    w->setCommand(QStringLiteral("N54"),
                  [w, books] { Guarded([&] { money::forms::TFDPSharh::choose(books, w); }); });

    const auto tillReport = [w, s, books, statementParams] {
        Guarded([&] {
            money::forms::CashCommands(books, contextOf(*s), statementParams->range, w).tillReport();
        });
    };
    const auto cashDays = [w, s, books, statementParams] {
        Guarded([&] {
            if (w->ShowExisting(money::forms::TFSandooghKol::staticMetaObject))
                return;
            money::forms::CashCommands commands(books, contextOf(*s), statementParams->range, w);
            if (auto* form = commands.cashDays())
                w->ShowChild(form);
        });
    };
    for (const char* item : {"N75", "N175"})
        w->setCommand(QString::fromLatin1(item), tillReport);
    for (const char* item : {"N234", "N176"})
        w->setCommand(QString::fromLatin1(item), cashDays);

    const auto statements = [w, s, books, statementParams] {
        return accounting::forms::StatementCommands(books, contextOf(*s), *statementParams, w);
    };
    const auto personStatement = [w, s, books, statements] {
        Guarded([&] {
            if (w->ShowExisting(accounting::forms::TFSooratHesab::staticMetaObject))
                return; // one statement window; its F11 asks for another account
            auto commands = statements();
            auto* form = commands.personStatement();
            if (!form)
                return;
            // A line opens the operation that wrote it, where that screen exists.
            form->openSource = [w, s, books](const accounting::StatementSource& source) {
                using Kind = accounting::StatementSource::Kind;
                switch (source.kind) {
                case Kind::DailyCash:
                    openDailyCash(w, s, books)->showDate(source.date);
                    return true;
                case Kind::GoodsReceipt:
                case Kind::SalesGrid:
                case Kind::Settlement:
                case Kind::LadingOfSale:
                    if (auto* receipt = openReceipt(w, s, books)) {
                        receipt->showReceipt(source.key.toLongLong());
                        return true;
                    }
                    return false;
                default:
                    return false; // the cheque, capital and invoice screens come later
                }
            };
            w->ShowChild(form);
        });
    };
    for (const char* item : {"N64", "MenuItem3"})
        w->setCommand(QString::fromLatin1(item), personStatement);
    w->setCommand(QStringLiteral("MenuItem4"),
                  [statements] { Guarded([&] { statements().dayTotalsStatement(); }); });
    for (const char* item : {"N236", "N189"})
        w->setCommand(QString::fromLatin1(item),
                      [statements] { Guarded([&] { statements().plainStatement(); }); });
    for (const char* item : {"N148", "N218"})
        w->setCommand(QString::fromLatin1(item),
                      [statements] { Guarded([&] { statements().bulkStatements(); }); });

    w->setCommand(QStringLiteral("N6"), [w, s, books] { Guarded([&] { openReceipt(w, s, books); }); });

    // The settlement sheets printed in batches, the waybills without commission, the account list.
    const auto batchPrint = [w, s, books, statementParams](trading::BatchPrintKind kind) {
        Guarded([&] {
            trading::forms::SettlementBatchPrint print(books, settlementConfigOf(*s), statementParams->range,
                                                       s->managerFlag, w);
            print.run(kind);
        });
    };
    w->setCommand(QStringLiteral("N67"),
                  [batchPrint] { batchPrint(trading::BatchPrintKind::UnprintedOfDays); });
    w->setCommand(QStringLiteral("N73"), [batchPrint] { batchPrint(trading::BatchPrintKind::OfConsignor); });
    w->setCommand(QStringLiteral("N155"),
                  [batchPrint] { batchPrint(trading::BatchPrintKind::UnprintedOfConsignor); });
    w->setCommand(QStringLiteral("N208"), [w, s, books] {
        Guarded([&] {
            w->ShowOrCreateForm<trading::forms::TFZeroCommission>([&] {
                auto* form =
                    new trading::forms::TFZeroCommission(ui::FormContext{books, s->operatorNo.toInt()}, w);
                QObject::connect(form, &trading::forms::TFZeroCommission::openReceipt, w,
                                 [w, s, books](int ladingNo) {
                                     if (auto* receipt = openReceipt(w, s, books))
                                         receipt->showReceipt(ladingNo);
                                 });
                return form;
            });
        });
    });
    w->setCommand(QStringLiteral("N77"), [w, s, books] {
        Guarded([&] {
            report::ReportPreview preview(
                report::accountListReport(books, s->config.T1,
                                          report::addressLine(s->config.T2, s->config.T4)),
                w);
            preview.exec();
        });
    });
}

} // namespace shell
