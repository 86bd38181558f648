/*
 * Registers the business commands of the main window: cash, opening capital, statements, balances,
 * cheques, receipts, sales, purchases and their reports. InstallBusinessCommands first installs
 * the master commands. It then binds each menu id to a lambda that captures the window and state
 * by pointer and the books by value, and runs its work through ui::Guarded. The open* helpers
 * create single-window screens through ShowOrCreateForm and connect their change signals to
 * RefreshStatusBar. One shared StatementParams carries the date range between the statement, cash,
 * cheque, batch and sales dialogs. Statement lines call back into the open* helpers to show the
 * operation that wrote them.
 */
#include "shell/forms/business_commands.h"

#include "accounting/forms/balance_commands.h"
#include "accounting/forms/opening_capital_screen.h"
#include "accounting/forms/reconciliation_screen.h"
#include "accounting/forms/report_output.h"
#include "accounting/forms/statement_commands.h"
#include "accounting/forms/statement_screen.h"
#include "accounting/statement_context.h"
#include "db/schema_upgrade.h"
#include "money/cheque_lists.h"
#include "money/forms/cash_by_day_screen.h"
#include "money/forms/cash_commands.h"
#include "money/forms/cheque_leaf_screen.h"
#include "money/forms/daily_cash_screen.h"
#include "money/forms/issued_cheque_screen.h"
#include "money/forms/received_cheque_screen.h"
#include "money/forms/repeated_descriptions_dialog.h"
#include "money/forms/unpassed_cheques_dialog.h"
#include "money/received_cheques.h"
#include "report/account_list_report.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "shell/forms/main_window.h"
#include "shell/forms/master_commands.h"
#include "shell/forms/sms_menu_commands.h"
#include "shell/menu_ids.h"
#include "sms/forms/sms_sending.h"
#include "trading/forms/direct_sale_screen.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/item_sales_screen.h"
#include "trading/forms/out_of_town_reports.h"
#include "trading/forms/out_of_town_screen.h"
#include "trading/forms/price_difference_command.h"
#include "trading/forms/purchase_income_reports.h"
#include "trading/forms/sales_invoice_screen.h"
#include "trading/forms/sales_list_screen.h"
#include "trading/forms/sales_reports.h"
#include "trading/forms/settlement_batch_print.h"
#include "trading/forms/settlement_dialog.h"
#include "trading/forms/waybill_reports.h"
#include "trading/forms/zero_commission_dialog.h"
#include "trading/goods_receipt.h"
#include "trading/settlement_state.h"
#include "trading/trading_state.h"
#include "ui/command_guard.h"

#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// Copies the working date, operator, manager flag, currency unit and the header lines T1 to T4
// from the state. It is built afresh on each call, so a report sees configuration reloaded since
// the commands were installed. A non-numeric operator number becomes 0 through QString::toInt.
accounting::StatementContext contextOf(const session::ProgramState& s)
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
money::forms::DailyCashScreen* openDailyCash(MainWindow* w, session::ProgramState* s, const db::Books& books)
{
    // The factory builds the screen and connects cashChanged to the status bar, so that connection
    // is made once for each screen actually created.
    return w->ShowOrCreateForm<money::forms::DailyCashScreen>([&] {
        auto* form = new money::forms::DailyCashScreen(books, contextOf(*s), w);
        QObject::connect(form, &money::forms::DailyCashScreen::cashChanged, w, &MainWindow::RefreshStatusBar);
        return form;
    });
}

// "ورود سرمايه اول دوره": one window; a store refreshes the status bar.
void openOpeningCapital(MainWindow* w, session::ProgramState* s, const db::Books& books)
{
    w->ShowOrCreateForm<accounting::forms::OpeningCapitalScreen>([&] {
        auto* form = new accounting::forms::OpeningCapitalScreen(books, contextOf(*s), w);
        // chooseDescription captures the books by value, so it stays usable after this helper
        // returns.
        form->chooseDescription = [books](QWidget* p) {
            return money::forms::RepeatedDescriptionsDialog::choose(books, p);
        };
        QObject::connect(form, &accounting::forms::OpeningCapitalScreen::balancesChanged, w,
                         &MainWindow::RefreshStatusBar);
        return form;
    });
}

// "دريافت چک": one window; a store refreshes the status bar.
money::forms::ReceivedChequeScreen* openReceivedCheque(MainWindow* w, session::ProgramState* s,
                                                       const db::Books& books)
{
    return w->ShowOrCreateForm<money::forms::ReceivedChequeScreen>([&] {
        // Storing a received cheque emits chequesChanged, which refreshes the main window's status
        // bar.
        auto* form = new money::forms::ReceivedChequeScreen(books, contextOf(*s).balanceLineContext(), w);
        QObject::connect(form, &money::forms::ReceivedChequeScreen::chequesChanged, w,
                         &MainWindow::RefreshStatusBar);
        return form;
    });
}

// "صدور چک": one window; a store refreshes the status bar.
money::forms::IssuedChequeScreen* openIssuedCheque(MainWindow* w, session::ProgramState* s,
                                                   const db::Books& books)
{
    return w->ShowOrCreateForm<money::forms::IssuedChequeScreen>([&] {
        auto* form = new money::forms::IssuedChequeScreen(books, contextOf(*s).balanceLineContext(), w);
        QObject::connect(form, &money::forms::IssuedChequeScreen::chequesChanged, w,
                         &MainWindow::RefreshStatusBar);
        return form;
    });
}

// The cheque a 'CD' or 'CS' line came from: its row number is the line's LadingNo; a line
// without one is matched by the cheque number and the line's date.
template <class Cheques> int chequeOfLine(const Cheques& cheques, const accounting::StatementSource& source)
{
    // For example, a line with ladingNo 57 yields 57 at once. With ladingNo 0 and two cheques of
    // the key's number, the one whose date field matches the line's date wins. If none matches,
    // the first found is used, and 0 when none was found.
    if (source.ladingNo > 0)
        return int(source.ladingNo);
    const auto found = cheques.findByNumber(source.key);
    for (const auto& c : found) {
        // if constexpr picks the date fields by cheque type at compile time. Received cheques
        // match on daryaftDate or kharjDate; any other type matches on sodoorDate or realPassDate.
        if constexpr (std::is_same_v<Cheques, money::ReceivedCheques>) {
            if (c.daryaftDate == source.date || c.kharjDate == source.date)
                return c.radif;
        } else if (c.sodoorDate == source.date || c.realPassDate == source.date) {
            return c.radif;
        }
    }
    return found.isEmpty() ? 0 : found.first().radif;
}

trading::SettlementConfig settlementConfigOf(const session::ProgramState& s)
{
    trading::SettlementConfig c;
    // Each configuration flag counts as set for any non-zero value.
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
    // The scales are formatted with no decimals, so 1234.6 shows as 1235. Remainders flagged as
    // surplus are drawn in red and the rest in black.
    scales.origin = QString::number(r.header.originScale, 'f', 0);
    scales.destination = QString::number(r.header.endWeight, 'f', 0);
    scales.originRemainder = r.originRemainder.text;
    scales.originRemainderColour = r.originRemainder.surplus ? QColor(Qt::red) : QColor(Qt::black);
    scales.destinationRemainder = r.endRemainder.text;
    scales.destinationRemainderColour = r.endRemainder.surplus ? QColor(Qt::red) : QColor(Qt::black);
    return scales;
}

// "رسيد بار و فروش بار": one receipt window; its "بارنامه (F9)" opens the waybill's settlement.
trading::forms::GoodsReceiptScreen* openReceipt(MainWindow* w, session::ProgramState* s,
                                                const db::Books& books)
{
    // Callers receive null when opening is refused and must check before using the screen, as the
    // out-of-town helper and the statement-source handler do.
    if (!trading::forms::GoodsReceiptScreen::MayOpen()) // tells the user why
        return nullptr;
    return w->ShowOrCreateForm<trading::forms::GoodsReceiptScreen>([&] {
        auto* form = new trading::forms::GoodsReceiptScreen(books, trading::TradingStateOf(*s), w);
        form->RefreshStatusBar = [w] { w->RefreshStatusBar(); };
        // The settlement dialog is a local modal object. The sendSms lambda holds a reference to
        // it, which is used only while exec runs.
        form->OpenSettlement = [w, s, books, form](qint64 ladingNo) {
            trading::forms::SettlementDialog settlement(books, settlementConfigOf(*s), int(ladingNo), form);
            // The receipt is loaded again by its lading number, so the dialog's scale boxes show
            // the stored figures for that waybill.
            settlement.setReceiptScales(scalesOf(form->receipt().load(ladingNo)));
            settlement.sendSms = [s, books, &settlement](int lading) {
                ui::Guarded([&] {
                    sms::forms::sendSettlementNotice(books, sms::forms::SendSetupOf(*s), lading,
                                                     MobileEntry(books, &settlement), &settlement);
                });
            };
            // A changed waybill reloads the receipt screen, and a changed status line refreshes
            // the main window's status bar.
            QObject::connect(&settlement, &trading::forms::SettlementDialog::waybillChanged, form,
                             [form] { form->reload(); });
            QObject::connect(&settlement, &trading::forms::SettlementDialog::statusLineChanged, w,
                             &MainWindow::RefreshStatusBar);
            settlement.exec();
        };
        return form;
    });
}

// "باربارکني شهرستان": one out-of-town invoice window; its F11 opens the row's goods receipt.
trading::forms::OutOfTownScreen* openOutOfTown(MainWindow* w, session::ProgramState* s,
                                               const db::Books& books)
{
    if (!trading::forms::OutOfTownScreen::MayOpen()) // tells the user why
        return nullptr;
    return w->ShowOrCreateForm<trading::forms::OutOfTownScreen>([&] {
        auto* form = new trading::forms::OutOfTownScreen(books, trading::TradingStateOf(*s), w);
        form->RefreshStatusBar = [w] { w->RefreshStatusBar(); };
        // Opening goes through openReceipt, so the receipt's own MayOpen check still applies and a
        // refused open does nothing.
        form->OpenReceipt = [w, s, books](qint64 ladingNo) {
            if (auto* receipt = openReceipt(w, s, books))
                receipt->showReceipt(ladingNo);
        };
        return form;
    });
}

trading::forms::SalesInvoiceScreen* openSalesInvoice(MainWindow* w, session::ProgramState* s,
                                                     const db::Books& books)
{
    return w->ShowOrCreateForm<trading::forms::SalesInvoiceScreen>([&] {
        // Only the value 1 turns the balance display on, unlike the settlement flags, where any
        // non-zero value does.
        auto* form = new trading::forms::SalesInvoiceScreen(books, trading::TradingStateOf(*s),
                                                            s->config.IsShowMandehFactor == 1, w);
        form->RefreshStatusBar = [w] { w->RefreshStatusBar(); };
        return form;
    });
}

// The first day of the working year: where the cheque lists' date dialogs start.
QString yearStart(const session::ProgramState& s)
{
    // The first four characters of the working date are taken as the year. For example, 1402/07/15
    // gives 1402/01/01.
    return s.WorkingDate().left(4) + u"/01/01"_s;
}

// The open statement window, brought to the front; a price-difference statement, which shares its
// screen class, is not one. Null when none is open.
QWidget* showOpenStatement(MainWindow* w)
{
    // Only a sub-window whose widget is a StatementScreen named FSooratHesab counts. It is
    // restored to normal size and made the active sub-window.
    for (QMdiSubWindow* sub : w->workArea()->subWindowList()) {
        auto* screen = qobject_cast<accounting::forms::StatementScreen*>(sub->widget());
        if (screen && screen->objectName() == u"FSooratHesab"_s) {
            sub->showNormal();
            w->workArea()->setActiveSubWindow(sub);
            return screen;
        }
    }
    return nullptr;
}

void previewReport(MainWindow* w, const report::Report& report)
{
    // Sends the report to the default sink in preview mode, using the report's own title.
    accounting::forms::defaultReportSink(w)(report, accounting::forms::ReportOutput::Preview, report.title);
}

// The cheque lists of one account (or of a range of banks) and a date range.
void InstallAccountChequeLists(MainWindow& main, session::ProgramState& state, const db::Books& books,
                               foundation::ReportParams& range)
{
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    foundation::ReportParams* params = &range;
    // ofAccount returns one menu command per list kind. Its generic kind parameter lets one helper
    // serve both ReceivedList and IssuedList, which if constexpr tells apart.
    const auto ofAccount = [w, s, books, params](auto kind) {
        return [w, s, books, params, kind] {
            ui::Guarded([&] {
                // The start date is reset to the year start on each run. The end date and account
                // are left as the last dialog chose them in the shared range.
                params->fromDate = yearStart(*s);
                report::forms::AccountDateRangeDialog::Options options;
                options.managerFlag = s->managerFlag;
                if (!report::forms::AccountDateRangeDialog::ask(books, *params, options, w))
                    return;
                // The fourth field, the upper account, is left empty here. Only the range list
                // below fills it, from toAccNo.
                const money::ChequeListRange r{params->fromDate, params->toDate, params->accNo, {}};
                if constexpr (std::is_same_v<decltype(kind), money::ReceivedList>)
                    previewReport(w, money::receivedChequeList(books, kind, r, contextOf(*s)));
                else
                    previewReport(w, money::issuedChequeList(books, kind, r, contextOf(*s)));
            });
        };
    };
    // The menu item and its popup twin run the same command.
    for (menu::Id item : {menu::ReceivedChequesByParty, menu::PopupReceivedChequesByParty})
        w->setCommand(item, ofAccount(money::ReceivedList::OfDrawer));
    w->setCommand(menu::ChequesSpentToParty, ofAccount(money::ReceivedList::SpentToReceiver));
    w->setCommand(menu::IssuedChequesByBank, ofAccount(money::IssuedList::OfBank));
    for (menu::Id item : {menu::IssuedChequesByParty, menu::PopupIssuedChequesByParty})
        w->setCommand(item, ofAccount(money::IssuedList::OfPayee));
    // This list uses its own AccountRangeChoice running from the year start to 8499/01/01. It does
    // not read or move the shared range the other dialogs start from.
    w->setCommand(menu::ChequesAwaitingCollection, [w, s, books] {
        ui::Guarded([&] {
            report::forms::AccountRangeChoice choice;
            choice.params.fromDate = yearStart(*s);
            choice.params.toDate = u"8499/01/01"_s;
            if (!report::forms::AccountRangeDialog::ask(choice, w))
                return;
            const foundation::ReportParams& p = choice.params;
            previewReport(w, money::receivedChequeList(books, money::ReceivedList::WaitingInBank,
                                                       {p.fromDate, p.toDate, p.accNo, p.toAccNo},
                                                       contextOf(*s)));
        });
    });
}

} // namespace

void OpenUnpassedCheques(MainWindow& main, session::ProgramState& state, const db::Books& books,
                         bool onlyWhenAny)
{
    // With onlyWhenAny, no dialog opens when no issued cheque is unpassed. The menu commands pass
    // false, so they always open it.
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    ui::Guarded([&] {
        if (onlyWhenAny && money::IssuedCheques(books).unpassedCount() == 0)
            return;
        money::forms::UnpassedChequesDialog dialog(books, s->WorkingDate(), w);
        QObject::connect(&dialog, &money::forms::UnpassedChequesDialog::chequesChanged, w,
                         &MainWindow::RefreshStatusBar);
        dialog.printList = [w, s, books] {
            if (s->config.T1.isEmpty()) // opened at start-up, before the configuration is read
                ConfigurationStore(books).load(s->config);
            // The list spans 1301/01/01 to 8499/01/01 with no account, covering every unpassed
            // issued cheque regardless of the shared range.
            previewReport(w,
                          money::issuedChequeList(books, money::IssuedList::Unpassed,
                                                  {u"1301/01/01"_s, u"8499/01/01"_s, {}, {}}, contextOf(*s)));
        };
        dialog.exec();
    });
}

void InstallBusinessCommands(MainWindow& main, session::ProgramState& state, const db::Books& books)
{
    MainWindow* w = &main;
    session::ProgramState* s = &state;
    InstallMasterCommands(main, state, books);

    // One report range for the whole program, as long as the main window lives: every date dialog
    // (statements, cash reports, batch printing) starts from the last one chosen.
    auto statementParams = std::make_shared<accounting::forms::StatementParams>();
    // Report dates stored in the state replace the StatementParams defaults only when they are
    // non-empty.
    statementParams->range.fromDate =
        state.reportFromDate.isEmpty() ? statementParams->range.fromDate : state.reportFromDate;
    statementParams->range.toDate =
        state.reportToDate.isEmpty() ? statementParams->range.toDate : state.reportToDate;

    // The daily cash window opens on its own default day here; statement lines instead call
    // showDate on it.
    const auto dailyCash = [w, s, books] { ui::Guarded([&] { openDailyCash(w, s, books); }); };
    w->setCommand(menu::DailyCash, dailyCash);
    w->setCommand(menu::OpeningCapital,
                  [w, s, books] { ui::Guarded([&] { openOpeningCapital(w, s, books); }); });
    w->setCommand(menu::RepeatedCashDescriptions, [w, books] {
        ui::Guarded([&] { money::forms::RepeatedDescriptionsDialog::choose(books, w); });
    });

    const auto tillReport = [w, s, books, statementParams] {
        ui::Guarded([&] {
            // The cash commands are built on each run from the current state and the shared range.
            money::forms::CashCommands(books, contextOf(*s), statementParams->range, w).tillReport();
        });
    };
    const auto cashDays = [w, s, books, statementParams] {
        ui::Guarded([&] {
            // An existing cash-by-day screen is brought forward instead of asking for dates again.
            // Otherwise the commands build one, and a null result from cashDays shows nothing.
            if (w->ShowExisting(money::forms::CashByDayScreen::staticMetaObject))
                return;
            money::forms::CashCommands commands(books, contextOf(*s), statementParams->range, w);
            if (auto* form = commands.cashDays())
                w->ShowChild(form);
        });
    };
    for (menu::Id item : {menu::TillReport, menu::PopupTillReport})
        w->setCommand(item, tillReport);
    for (menu::Id item : {menu::CashByDay, menu::PopupCashByDay})
        w->setCommand(item, cashDays);

    // Each call builds fresh StatementCommands, all on the one shared StatementParams, so the
    // range and options carry over between statements.
    const auto statements = [w, s, books, statementParams] {
        return accounting::forms::StatementCommands(books, contextOf(*s), *statementParams, w);
    };
    // A statement line opens the operation that wrote it, where that screen exists.
    const auto openStatementSource = [w, s, books](const accounting::StatementSource& source) {
        using Kind = accounting::StatementSource::Kind;
        // Each case returns true when it opened a screen. The receipt and out-of-town cases return
        // false when MayOpen refused, and any other kind falls to the default.
        switch (source.kind) {
        case Kind::DailyCash:
            openDailyCash(w, s, books)->showDate(source.date);
            return true;
        case Kind::GoodsReceipt:
        case Kind::SalesGrid:
        case Kind::Settlement:
        case Kind::LadingOfSale:
            if (auto* receipt = openReceipt(w, s, books)) {
                // The key holds the lading number as text; non-numeric text converts to 0.
                receipt->showReceipt(source.key.toLongLong());
                return true;
            }
            return false;
        case Kind::ReceivedCheque:
            // A fresh ReceivedCheques over the books resolves which cheque the line refers to
            // before the screen shows it.
            openReceivedCheque(w, s, books)->showCheque(chequeOfLine(money::ReceivedCheques(books), source));
            return true;
        case Kind::IssuedCheque:
            openIssuedCheque(w, s, books)->showCheque(chequeOfLine(money::IssuedCheques(books), source));
            return true;
        case Kind::OutOfTownInvoice:
            if (auto* town = openOutOfTown(w, s, books)) {
                town->loadInvoice(source.key.toInt());
                return true;
            }
            return false;
        case Kind::CashInvoice:
            // The invoice key is trimmed and passed as text, unlike the numeric keys, which are
            // converted first.
            openSalesInvoice(w, s, books)->loadInvoice(source.key.trimmed());
            return true;
        default:
            return false; // the capital and invoice screens come later
        }
    };
    const auto personStatement = [w, statements, openStatementSource] {
        ui::Guarded([&] {
            if (showOpenStatement(w))
                return; // one statement window; its F11 asks for another account
            auto commands = statements();
            auto* form = commands.personStatement();
            // A null form means the statement command produced no screen, so nothing is shown.
            if (!form)
                return;
            // openSource is attached before the screen is shown, so its lines can open their
            // sources from the first moment.
            form->openSource = openStatementSource;
            w->ShowChild(form);
        });
    };
    // The consignor's price differences on a statement screen of their own, beside any statement.
    w->setCommand(menu::PriceDifferences, [w, s, books, statementParams, openStatementSource] {
        ui::Guarded([&] {
            // The price-difference statement shares the current context and StatementParams and,
            // when opened, gets the same source handler.
            trading::forms::PriceDifferenceCommand command(books, contextOf(*s), *statementParams, w);
            if (auto* form = command.open()) {
                form->openSource = openStatementSource;
                w->ShowChild(form);
            }
        });
    });
    for (menu::Id item : {menu::PersonStatement, menu::PopupPersonStatement})
        w->setCommand(item, personStatement);
    w->setCommand(menu::PopupDayTotalsStatement,
                  [statements] { ui::Guarded([&] { statements().dayTotalsStatement(); }); });
    for (menu::Id item : {menu::PlainStatement, menu::PopupPlainStatement})
        w->setCommand(item, [statements] { ui::Guarded([&] { statements().plainStatement(); }); });
    for (menu::Id item : {menu::PrintDayStatements, menu::PopupPrintDayStatements})
        w->setCommand(item, [statements] { ui::Guarded([&] { statements().bulkStatements(); }); });

    // Balances, the trial balance, the daily credit statement and the checks of the books.
    auto balanceParams = std::make_shared<accounting::forms::BalanceParams>();
    // balances turns a callable taking BalanceCommands into a menu command. The commands object is
    // built on each run with the shared BalanceParams, and the mobile option is on only when
    // IsShowMobileMoein is 1.
    const auto balances = [w, s, books, balanceParams](auto command) {
        return [w, s, books, balanceParams, command] {
            ui::Guarded([&] {
                accounting::forms::BalanceCommands commands(books, contextOf(*s), *balanceParams,
                                                            s->config.IsShowMobileMoein == 1, w);
                command(commands);
            });
        };
    };
    using accounting::forms::BalanceCommands;
    using accounting::forms::CreditMode;
    w->setCommand(menu::BalanceList,
                  balances([](BalanceCommands& c) { c.balanceList(accounting::BalanceListLayout::Banded); }));
    for (menu::Id item : {menu::NewBalanceList, menu::ToolBalanceList})
        w->setCommand(item, balances([](BalanceCommands& c) {
                          c.balanceList(accounting::BalanceListLayout::Graphical);
                      }));
    w->setCommand(menu::DatedBalanceList, balances([](BalanceCommands& c) { c.datedBalanceList(); }));
    w->setCommand(menu::TrialBalance, balances([](BalanceCommands& c) { c.trialBalance(); }));
    for (menu::Id item : {menu::GroupBalances, menu::ToolGroupBalances})
        w->setCommand(item, balances([](BalanceCommands& c) { c.groupBalances(); }));
    w->setCommand(menu::BusinessPosition, balances([](BalanceCommands& c) { c.position(); }));
    for (menu::Id item : {menu::PersonDebts, menu::PopupPersonDebts})
        w->setCommand(item,
                      balances([](BalanceCommands& c) { c.partyItems(accounting::PartyItems::Debts); }));
    for (menu::Id item : {menu::PersonCredits, menu::PopupPersonCredits})
        w->setCommand(item,
                      balances([](BalanceCommands& c) { c.partyItems(accounting::PartyItems::Credits); }));
    for (menu::Id item : {menu::DailyCreditStatement, menu::ToolDailyCreditStatement})
        w->setCommand(item, balances([](BalanceCommands& c) { c.dailyCredit(CreditMode::Statement); }));
    for (menu::Id item : {menu::DailyInvoices, menu::PopupDailyInvoices})
        w->setCommand(item, balances([](BalanceCommands& c) { c.dailyCredit(CreditMode::DailyInvoices); }));
    for (menu::Id item : {menu::DailyInvoicesLayout2, menu::PopupDailyInvoicesLayout2})
        w->setCommand(item, balances([](BalanceCommands& c) { c.dailyCredit(CreditMode::SecondLayout); }));
    w->setCommand(menu::Reconciliation, [w, s, books] {
        ui::Guarded([&] {
            // The layout is brought up to date first, so the checks read the tables as declared.
            db::upgradeCompany(books, {s->WorkingDate(), false});
            // The reconciliation screen is a local modal object and lives only while exec runs.
            accounting::forms::ReconciliationScreen screen(books, w);
            screen.exec();
        });
    });

    const auto receivedCheque = [w, s, books] { ui::Guarded([&] { openReceivedCheque(w, s, books); }); };
    for (menu::Id item : {menu::ReceiveCheque, menu::ToolReceiveCheque})
        w->setCommand(item, receivedCheque);
    w->setCommand(menu::IssueCheque, [w, s, books] { ui::Guarded([&] { openIssuedCheque(w, s, books); }); });
    w->setCommand(menu::PrintCheque, [w, books] {
        ui::Guarded([&] {
            // The cheque-leaf screen is a single window with no status-bar connection.
            w->ShowOrCreateForm<money::forms::ChequeLeafScreen>(
                [&] { return new money::forms::ChequeLeafScreen(books, w); });
        });
    });
    for (menu::Id item : {menu::UnpassedIssuedCheques, menu::ToolUnpassedCheques})
        w->setCommand(item, [w, s, books] { OpenUnpassedCheques(*w, *s, books, false); });
    // The printed cheque lists of a date range.
    const auto chequeList = [w, s, books, statementParams](auto kind, bool askDates) {
        ui::Guarded([&] {
            foundation::ReportParams& range = statementParams->range;
            // Without askDates, the list covers 1301/01/01 to 8499/01/01. With them, the date
            // dialog edits the shared range starting from the year start, its result replaces both
            // ends, and a cancel returns without a report.
            money::ChequeListRange r{u"1301/01/01"_s, u"8499/01/01"_s, {}, {}};
            if (askDates) {
                if (!report::forms::DateRangeDialog::ask(range, w, yearStart(*s)))
                    return;
                r = {range.fromDate, range.toDate, {}, {}};
            }
            if constexpr (std::is_same_v<decltype(kind), money::ReceivedList>)
                previewReport(w, money::receivedChequeList(books, kind, r, contextOf(*s)));
            else
                previewReport(w, money::issuedChequeList(books, kind, r, contextOf(*s)));
        });
    };
    using money::IssuedList;
    using money::ReceivedList;
    for (menu::Id item : {menu::ReceivedChequesByDate, menu::PopupReceivedChequesByDate})
        w->setCommand(item, [chequeList] { chequeList(ReceivedList::AllByCheckDate, true); });
    w->setCommand(menu::ReceivedChequesByRow, [chequeList] { chequeList(ReceivedList::AllByRadif, true); });
    w->setCommand(menu::ChequesInHandByDate,
                  [chequeList] { chequeList(ReceivedList::InHandByCheckDate, true); });
    // The popup in-hand list skips the date dialog and covers every date, while the menu version
    // asks for dates.
    w->setCommand(menu::PopupChequesInHand,
                  [chequeList] { chequeList(ReceivedList::InHandByCheckDate, false); });
    w->setCommand(menu::ChequesInHandByRow, [chequeList] { chequeList(ReceivedList::InHandByRadif, true); });
    w->setCommand(menu::SpentChequesBySpendDate,
                  [chequeList] { chequeList(ReceivedList::SpentByKharjDate, true); });
    w->setCommand(menu::PassedIssuedCheques, [chequeList] { chequeList(IssuedList::Passed, true); });
    for (menu::Id item : {menu::AllIssuedCheques, menu::PopupAllIssuedCheques})
        w->setCommand(item, [chequeList] { chequeList(IssuedList::All, true); });
    // The account cheque lists are handed the same shared range, so their end date and account
    // follow the other dialogs.
    InstallAccountChequeLists(main, state, books, statementParams->range);

    w->setCommand(menu::GoodsReceipt, [w, s, books] { ui::Guarded([&] { openReceipt(w, s, books); }); });
    w->setCommand(menu::OutOfTownShipment,
                  [w, s, books] { ui::Guarded([&] { openOutOfTown(w, s, books); }); });
    w->setCommand(menu::SingleSalesInvoice,
                  [w, s, books] { ui::Guarded([&] { openSalesInvoice(w, s, books); }); });
    w->setCommand(menu::DirectSale, [w, s, books, statementParams] {
        ui::Guarded([&] {
            if (!trading::forms::DirectSaleScreen::MayOpen()) // tells the user why
                return;
            w->ShowOrCreateForm<trading::forms::DirectSaleScreen>([&] {
                auto* form = new trading::forms::DirectSaleScreen(books, trading::TradingStateOf(*s), w);
                form->RefreshStatusBar = [w] { w->RefreshStatusBar(); };
                // "چاپ فاکتور (F7)": the buyer's statement of the day, without asking.
                form->ShowBuyerStatement = [w, s, books, statementParams](const QString& accNo,
                                                                          const QString& date) {
                    ui::Guarded([&] {
                        accounting::forms::StatementCommands commands(books, contextOf(*s), *statementParams,
                                                                      w);
                        // The account-and-dates step is replaced, so the statement covers the
                        // given account on the single given day without a dialog, and
                        // sinceLastSettlement is off.
                        commands.askAccountAndDates = [accNo, date](accounting::forms::StatementParams& p) {
                            p.range.accNo = accNo;
                            p.range.fromDate = date;
                            p.range.toDate = date;
                            p.sinceLastSettlement = false;
                            return true;
                        };
                        commands.plainStatement();
                    });
                };
                return form;
            });
        });
    });

    // The settlement sheets printed in batches, the waybills without commission, the account list.
    const auto batchPrint = [w, s, books, statementParams](trading::BatchPrintKind kind) {
        ui::Guarded([&] {
            // Each run builds the batch printer from the current settlement configuration, the
            // shared range and the manager flag.
            trading::forms::SettlementBatchPrint print(books, settlementConfigOf(*s), statementParams->range,
                                                       s->managerFlag, w);
            print.run(kind);
        });
    };
    w->setCommand(menu::PrintDaySettlements,
                  [batchPrint] { batchPrint(trading::BatchPrintKind::UnprintedOfDays); });
    w->setCommand(menu::PrintConsignorSettlements,
                  [batchPrint] { batchPrint(trading::BatchPrintKind::OfConsignor); });
    w->setCommand(menu::PrintUnprintedSettlements,
                  [batchPrint] { batchPrint(trading::BatchPrintKind::UnprintedOfConsignor); });
    w->setCommand(menu::ZeroCommissionWaybills, [w, s, books] {
        ui::Guarded([&] {
            w->ShowOrCreateForm<trading::forms::ZeroCommissionDialog>([&] {
                // The dialog's context takes the operator number through toInt, so non-numeric
                // text gives 0. Its openReceipt signal goes through openReceipt, so MayOpen still
                // applies.
                auto* form = new trading::forms::ZeroCommissionDialog(
                    ui::FormContext{books, s->operatorNo.toInt()}, w);
                QObject::connect(form, &trading::forms::ZeroCommissionDialog::openReceipt, w,
                                 [w, s, books](int ladingNo) {
                                     if (auto* receipt = openReceipt(w, s, books))
                                         receipt->showReceipt(ladingNo);
                                 });
                return form;
            });
        });
    });
    // The out-of-town invoice lists and the truck sheets printed together.
    const auto townReports = [w, s, books,
                              statementParams](void (*command)(trading::forms::OutOfTownReports&)) {
        // townReports takes a plain function pointer, which each captureless lambda below converts
        // to. The reports object is built per run with the shared range and the manager flag.
        return [w, s, books, statementParams, command] {
            ui::Guarded([&] {
                trading::forms::OutOfTownReports reports(books, trading::TradingStateOf(*s),
                                                         statementParams->range, s->managerFlag, w);
                command(reports);
            });
        };
    };
    for (menu::Id item : {menu::AllOutOfTownSales, menu::PopupAllOutOfTownSales})
        w->setCommand(item, townReports([](trading::forms::OutOfTownReports& r) { r.allBuyers(); }));
    for (menu::Id item : {menu::OutOfTownSalesOfCustomer, menu::PopupOutOfTownSalesOfCustomer})
        w->setCommand(item, townReports([](trading::forms::OutOfTownReports& r) { r.oneBuyer(); }));
    w->setCommand(menu::PrintOutOfTownWaybills,
                  townReports([](trading::forms::OutOfTownReports& r) { r.printTruckSheets(); }));
    // The waybill and receipt lists and the sums per consignor.
    const auto waybillReports = [w, s, books,
                                 statementParams](void (*command)(trading::forms::WaybillReports&)) {
        return [w, s, books, statementParams, command] {
            ui::Guarded([&] {
                trading::forms::WaybillReports reports(books, trading::TradingStateOf(*s),
                                                       statementParams->range, w);
                command(reports);
            });
        };
    };
    // "ليست صافيهاي صاحب بار" pops up, at the mouse, the menu of the button " ليست صافيها   ".
    w->setCommand(menu::ConsignorSettlementList, [w] {
        // When popupMenu returns null nothing happens; otherwise the menu pops up at the cursor.
        if (QMenu* popup = w->popupMenu(menu::SettlementListsPopup))
            popup->popup(QCursor::pos());
    });
    // The popup entry runs the consignor's settlement list directly, while the main-menu entry
    // only pops that menu up.
    w->setCommand(menu::PopupConsignorSettlementList,
                  waybillReports([](trading::forms::WaybillReports& r) { r.settlementList(); }));
    w->setCommand(menu::DetailedSettlementList,
                  waybillReports([](trading::forms::WaybillReports& r) { r.detailedSettlementList(); }));
    w->setCommand(menu::ConsignorRemainingGoods,
                  waybillReports([](trading::forms::WaybillReports& r) { r.remainingGoods(r.OfConsignor); }));
    w->setCommand(menu::ToolRemainingGoods, waybillReports([](trading::forms::WaybillReports& r) {
                      r.remainingGoods(r.AllConsignors);
                  }));
    w->setCommand(menu::RemainingGoodsByItem,
                  waybillReports([](trading::forms::WaybillReports& r) { r.remainingGoods(r.ByItem); }));
    w->setCommand(menu::ConsignorSettledWaybills, waybillReports([](trading::forms::WaybillReports& r) {
                      r.receiptList(trading::ReceiptListKind::ConsignorSettled);
                  }));
    w->setCommand(menu::ConsignorReceipts, waybillReports([](trading::forms::WaybillReports& r) {
                      r.receiptList(trading::ReceiptListKind::ConsignorAll);
                  }));
    w->setCommand(menu::DayReceipts, waybillReports([](trading::forms::WaybillReports& r) {
                      r.receiptList(trading::ReceiptListKind::Day);
                  }));
    w->setCommand(menu::AllReceipts, waybillReports([](trading::forms::WaybillReports& r) {
                      r.receiptList(trading::ReceiptListKind::All);
                  }));
    w->setCommand(menu::AllSettledWaybills, waybillReports([](trading::forms::WaybillReports& r) {
                      r.receiptList(trading::ReceiptListKind::AllSettled);
                  }));
    w->setCommand(menu::WaybillSumsByConsignor,
                  waybillReports([](trading::forms::WaybillReports& r) { r.consignorSums(); }));
    // The sales lists and the sales of one item in their windows (one of each), the sums per item.
    const auto salesReports = [w, s, books, statementParams] {
        // Each call builds fresh SalesReports on the current state and the shared range.
        return trading::forms::SalesReports(books, trading::TradingStateOf(*s), statementParams->range, w);
    };
    // "مشاهده عمليات  (F7)": the receipt, when the user may open it (its tool-bar button is enabled).
    const auto receiptOf = [w, s, books](qint64 ladingNo) {
        // The receipt opens only when tool button 1 is enabled; openReceipt may still refuse
        // through MayOpen.
        if (w->toolButton(1)->isEnabled())
            if (auto* receipt = openReceipt(w, s, books))
                receipt->showReceipt(ladingNo);
    };
    const auto salesList = [w, s, books, salesReports, receiptOf](trading::SalesListMode mode,
                                                                  bool oneCustomer) {
        // [=] copies the mode, the flag and the helpers, so each menu entry keeps its own pair. A
        // cancelled ask yields no params and nothing opens; otherwise the single sales-list window
        // is shown or created and given the params.
        return [=] {
            ui::Guarded([&] {
                const std::optional<trading::SalesListParams> params =
                    salesReports().askSalesList(mode, oneCustomer);
                if (!params)
                    return;
                w->ShowOrCreateForm<trading::forms::SalesListScreen>([&] {
                     auto* form = new trading::forms::SalesListScreen(books, trading::TradingStateOf(*s), w);
                     form->openReceipt = receiptOf;
                     return form;
                 })->showList(*params);
            });
        };
    };
    using trading::SalesListMode;
    // The customer list is the credit mode limited to one customer; all other entries cover every
    // customer.
    w->setCommand(menu::CreditSales, salesList(SalesListMode::Credit, false));
    w->setCommand(menu::SalesOfCustomer, salesList(SalesListMode::Credit, true));
    w->setCommand(menu::CashSales, salesList(SalesListMode::Cash, false));
    w->setCommand(menu::AllSales, salesList(SalesListMode::All, false));
    w->setCommand(menu::CreditSalesWithoutPrice, salesList(SalesListMode::CreditWithoutPrice, false));
    w->setCommand(menu::SalesSumsByItem, [salesReports] { ui::Guarded([&] { salesReports().itemSums(); }); });
    w->setCommand(menu::SalesOfOneItem, [w, s, books, salesReports, receiptOf] {
        ui::Guarded([&] {
            // As with the sales lists, a cancelled ask opens nothing. Otherwise the single
            // item-sales window is shown or created and given the params.
            const std::optional<trading::OneItemParams> params = salesReports().askOneItem();
            if (!params)
                return;
            w->ShowOrCreateForm<trading::forms::ItemSalesScreen>([&] {
                 auto* form = new trading::forms::ItemSalesScreen(books, trading::TradingStateOf(*s), w);
                 form->openReceipt = receiptOf;
                 return form;
             })->showItem(*params);
        });
    });

    // The purchase and income reports.
    const auto purchaseReports = [w, s, books,
                                  statementParams](void (*command)(trading::forms::PurchaseIncomeReports&)) {
        // purchaseReports follows the townReports pattern, but builds the reports from the
        // statement context and the shared range.
        return [w, s, books, statementParams, command] {
            ui::Guarded([&] {
                trading::forms::PurchaseIncomeReports reports(books, contextOf(*s), statementParams->range,
                                                              w);
                command(reports);
            });
        };
    };
    using trading::forms::PurchaseIncomeReports;
    w->setCommand(menu::PurchasesOfConsignor,
                  purchaseReports([](PurchaseIncomeReports& r) { r.purchaseList(); }));
    w->setCommand(menu::PurchasesWithoutPrice,
                  purchaseReports([](PurchaseIncomeReports& r) { r.unpricedWaybills(); }));
    w->setCommand(menu::IncomeSummary, purchaseReports([](PurchaseIncomeReports& r) { r.incomeSummary(); }));
    w->setCommand(menu::PurchaseProfitByItem, purchaseReports([](PurchaseIncomeReports& r) {
                      r.purchaseProfit(trading::ProfitGrouping::Item);
                  }));
    w->setCommand(menu::PurchaseProfitByCustomer, purchaseReports([](PurchaseIncomeReports& r) {
                      r.purchaseProfit(trading::ProfitGrouping::Date);
                  }));
    w->setCommand(menu::CommissionByConsignor,
                  purchaseReports([](PurchaseIncomeReports& r) { r.commissionByConsignor(); }));
    w->setCommand(menu::AccountListReport, [w, s, books] {
        ui::Guarded([&] {
            // The account list is built from T1 and the address line of T2 and T4, and shown in a
            // local modal preview.
            report::ReportPreview preview(
                report::accountListReport(books, s->config.T1,
                                          report::addressLine(s->config.T2, s->config.T4)),
                w);
            preview.exec();
        });
    });
}

} // namespace shell
