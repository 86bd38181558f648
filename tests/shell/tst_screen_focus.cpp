// Where the keyboard goes on every screen of the main menu, on a desktop with a window manager:
// a screen opens with the focus in its first field; after a message or a list it opened closes,
// its window is active again with the focus in the field that had it; when it closes, the window
// under it gets the keyboard (never a tool-bar button), so a typed space opens nothing.
#include "accounting/forms/balance_list_dialog.h"
#include "accounting/forms/opening_capital_screen.h"
#include "accounting/forms/statement_screen.h"
#include "db/company_backup_engine.h"
#include "master/forms/reminder_dialog.h"
#include "money/forms/cash_by_day_screen.h"
#include "money/forms/cheque_leaf_screen.h"
#include "money/forms/daily_cash_screen.h"
#include "money/forms/issued_cheque_screen.h"
#include "money/forms/received_cheque_screen.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/page_view.h"
#include "session/program_state.h"
#include "shell/configuration_store.h"
#include "shell/forms/access_rights_dialog.h"
#include "shell/forms/backup_commands.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/forms/new_features_dialog.h"
#include "shell/forms/password_dialog.h"
#include "shell/forms/settings_dialog.h"
#include "shell/forms/shell_commands.h"
#include "shell/forms/sms_menu_commands.h"
#include "shell/forms/year_commands.h"
#include "shell/forms/year_dialog.h"
#include "shell/menu_ids.h"
#include "shell/menu_table.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/forms/account_date_item_dialog.h"
#include "trading/forms/direct_sale_screen.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/item_date_range_dialog.h"
#include "trading/forms/out_of_town_screen.h"
#include "trading/forms/zero_commission_dialog.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace menu = shell::menu;
using namespace Qt::StringLiterals;
using Answer = ui::Prompt::Answer;

namespace {

// A field of a screen, found from the screen's window.
using Pick = std::function<QWidget*(QWidget* screen)>;

Pick named(const QString& name)
{
    return [name](QWidget* screen) { return screen->findChild<QWidget*>(name); };
}

template <class Field> Pick firstOf()
{
    return [](QWidget* screen) -> QWidget* { return screen->findChild<Field*>(); };
}

template <class Screen, class Field> Pick typed(Field* (Screen::*get)() const)
{
    return [get](QWidget* screen) -> QWidget* {
        auto* s = qobject_cast<Screen*>(screen);
        return s ? (s->*get)() : nullptr;
    };
}

// What the user types into a field: its text is replaced by `text`, then `keys` are pressed. No
// field: the keys go where the focus is.
struct Poke {
    Pick field;
    QString text;
    QKeySequence keys;
    Pick back = {}; // where the screen itself sends the keyboard afterwards; null: the field typed in
    bool given() const { return !keys.isEmpty(); }
};

// One command of the main menu: what it opens and how its fields are tried.
struct Walk {
    Walk() = default;
    Walk(QString command, Pick firstField) : item(std::move(command)), first(std::move(firstField)) {}

    QString item;
    Pick first;            // the screen's first field; null: the command only shows a message
    Poke message;          // makes the screen show a message box
    Poke list;             // makes the screen open a list (or another dialog) from a field
    Poke through;          // leads from the first window (a question) to the screen
    QList<Answer> answers; // the questions asked before the screen opens

    Walk& showsMessage(Poke p) { return message = std::move(p), *this; }
    Walk& opensList(Poke p) { return list = std::move(p), *this; }
    Walk& behind(Poke p) { return through = std::move(p), *this; }
    Walk& answering(QList<Answer> a) { return answers = std::move(a), *this; }
};

QString describe(const QWidget* w)
{
    if (!w)
        return u"nothing"_s;
    return u"%1 '%2'"_s.arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

bool holds(const QWidget* field, const QWidget* focus)
{
    return field && focus && (focus == field || field->isAncestorOf(focus));
}

bool isPromptBox(const QWidget* w)
{
    return w && w->objectName() == u"scriptedPromptBox"_s;
}

// Where the user's keys go: an open pop-up menu, else the focus, else the active window.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

void typeKeys(const QString& text, const QKeySequence& keys)
{
    if (!text.isEmpty() && keyTarget())
        testsupport::typeText(keyTarget(), text);
    for (int i = 0; i < keys.count(); ++i)
        if (QWidget* target = keyTarget())
            QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
}

// The top-level windows that show while it lives: modal windows and pop-up menus.
class WindowWatch final : public QObject {
public:
    // `closeEach`: every window that shows (other than the prompt's boxes, which answer
    // themselves) is closed with Esc once the window manager has activated it.
    explicit WindowWatch(bool closeEach) : m_closeEach(closeEach) { qApp->installEventFilter(this); }
    ~WindowWatch() override { qApp->removeEventFilter(this); }

    QStringList seen() const { return m_seen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const bool popup = w->windowType() == Qt::Popup;
        if (!w->isWindow() || (!w->isModal() && !popup) || m_known.contains(w))
            return false;
        m_known.append(w);
        m_seen << describe(w) + u" «"_s + w->windowTitle() + u"»"_s;
        if (m_closeEach && !isPromptBox(w))
            closeWhenActive(w);
        return false;
    }

private:
    static void closeWhenActive(QWidget* window)
    {
        QPointer<QWidget> w = window;
        auto* poll = new QTimer(qApp);
        auto polls = std::make_shared<int>(0);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, qApp, [w, poll, polls] {
            if (w && w->isVisible() && !w->isActiveWindow() && w->windowType() != Qt::Popup && ++*polls < 300)
                return;
            poll->stop();
            poll->deleteLater();
            if (!w || !w->isVisible())
                return;
            QWidget* target = w->focusWidget() ? w->focusWidget() : w.data();
            QTest::keyClick(target, Qt::Key_Escape);
            if (w && w->isVisible()) {
                if (auto* dialog = qobject_cast<QDialog*>(w.data()))
                    dialog->reject();
                else
                    w->close();
            }
        });
        poll->start();
    }

    bool m_closeEach;
    QList<QPointer<QWidget>> m_known;
    QStringList m_seen;
};

// The window a command opened: a modal window, a pop-up menu or a new child window of the work area.
QWidget* openedWindow(shell::MainWindow& w, const QList<QMdiSubWindow*>& before, const QWidget* notThis)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal != notThis && !isPromptBox(modal))
        return modal;
    QWidget* popup = QApplication::activePopupWidget();
    if (popup && popup != notThis)
        return popup;
    for (QMdiSubWindow* sub : w.workArea()->subWindowList())
        if (!before.contains(sub) && sub->widget() && sub->widget() != notThis && sub->isVisible())
            return sub->widget();
    return nullptr;
}

// A main window with every command the program installs, over a new company, shown and active
// with the keyboard in its work area.
struct Desk {
    testsupport::TempBooks books;
    testsupport::ScriptedPrompt prompt;
    session::ProgramState state;
    shell::MainWindow w{state};

    Desk()
    {
        // A panel password kept in the books: the desktop's secret store is not asked (without a
        // secret service each ask waits for its time-out).
        shell::ConfigurationStore config(books.books());
        config.load(state.config);
        state.config.FPsswrd = u"1234"_s;
        config.save(state.config);
        state.companyDb = books.dbName();
        state.yearSuffix = books.books().yearSuffix();
        const db::BackupEngine backups = books.backupEngine();
        shell::InstallBackupCommands(w, state, books.books(), backups);
        shell::InstallShellCommands(w, state, books.books(), nullptr);
        shell::InstallBusinessCommands(w, state, books.books());
        shell::InstallSmsCommands(w, state, books.books(), books.dataFolder());
        shell::InstallConnectionCommand(w, books.dataFolder());
        shell::InstallYearCommands(w, state, books.books(), books.dataFolder(), [](const db::Books&) {});
        // Questions nobody scripted change nothing: cancel what asks to go on, no to storing.
        prompt.answerOthersWith([](const testsupport::ScriptedPrompt::Message& m) {
            return m.buttons == ui::Prompt::Buttons::OkCancel ? Answer::Cancel : Answer::No;
        });
    }
};

} // namespace

Q_DECLARE_METATYPE(Walk)

class TestScreenFocus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        ui::applyApplicationLook(*qApp);
        new testsupport::ModalGuard; // names a dialog nobody answers instead of hanging
    }
    void cleanup() { testsupport::forgetPendingModals(); }

    void everyScreenKeepsTheKeyboard_data();
    void everyScreenKeepsTheKeyboard();
    void everyMenuCommandIsWalked();
    void closingScreenGivesTheKeyboardToTheOneBelow();

private:
    // Problems found on the way, all reported at the end of the row.
    QStringList m_problems;
    bool expect(const std::function<bool()>& condition, const QString& what,
                const std::function<QString()>& seen);
    bool reach(QWidget* screen, const Poke& poke, const QString& what);
    void tryField(QWidget* screen, const Poke& poke, const QString& what);
};

bool TestScreenFocus::expect(const std::function<bool()>& condition, const QString& what,
                             const std::function<QString()>& seen)
{
    if (QTest::qWaitFor(condition, 3000))
        return true;
    m_problems << what + u": "_s + seen();
    return false;
}

// Puts the focus into the poke's field (when it names one) and empties it.
bool TestScreenFocus::reach(QWidget* screen, const Poke& poke, const QString& what)
{
    if (!poke.field)
        return true;
    QWidget* field = poke.field(screen);
    if (!field) {
        m_problems << what + u": the field is missing"_s;
        return false;
    }
    field->setFocus(Qt::TabFocusReason);
    if (!expect([&] { return holds(field, QApplication::focusWidget()); }, what + u", reaching the field"_s,
                [] { return describe(QApplication::focusWidget()); }))
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->clear();
    return true;
}

// Opens a window over the screen from one of its fields and checks where the keyboard is once
// that window has closed again.
void TestScreenFocus::tryField(QWidget* screen, const Poke& poke, const QString& what)
{
    QPointer<QWidget> window = screen->window();
    // What the field held is put back afterwards, as the user would retype it.
    QPointer<QLineEdit> box = poke.field ? qobject_cast<QLineEdit*>(poke.field(screen)) : nullptr;
    const QString held = box ? box->text() : QString();
    auto putBack = qScopeGuard([&] {
        if (box && box->text() != held)
            box->setText(held);
    });
    if (!reach(screen, poke, what))
        return;
    QPointer<QWidget> had = QApplication::focusWidget();
    // A grid's cell editor may go while the window is up: the grid is the field then.
    QPointer<QWidget> field = poke.back ? poke.back(screen) : had.data();
    for (QWidget* p = field; p && p != window; p = p->parentWidget())
        if (qobject_cast<ui::AGrid*>(p))
            field = p;
    WindowWatch watch(true);
    typeKeys(poke.text, poke.keys);
    // Fields look an account up once the focus has left them: the window may come a moment later.
    if (!QTest::qWaitFor([&] { return !watch.seen().isEmpty(); }, 3000)) {
        m_problems << what + u": nothing opened, the focus is in "_s + describe(QApplication::focusWidget());
        return;
    }
    expect(
        [&] {
            return window && window->isActiveWindow() && field && holds(field, QApplication::focusWidget());
        },
        what + u" (" + watch.seen().join(u", "_s) + u") closed, the keyboard should be back in " +
            describe(field),
        [&] {
            return u"active window %1, focus %2"_s.arg(describe(QApplication::activeWindow()),
                                                       describe(QApplication::focusWidget()));
        });
}

void TestScreenFocus::everyScreenKeepsTheKeyboard()
{
    QFETCH(Walk, walk);
    m_problems.clear();
    Desk desk;
    shell::MainWindow& w = desk.w;
    w.show();
    QVERIFY(testsupport::showActive(w));
    w.workArea()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w.workArea());
    for (Answer a : std::as_const(walk.answers))
        desk.prompt.answer(a);

    const QList<QMdiSubWindow*> before = w.workArea()->subWindowList();
    QPointer<QWidget> screen;
    bool walked = false;
    // The walk over the screen runs from a timer: a modal screen holds the command until it closes.
    std::function<void(QWidget*)> walkScreen = [&](QWidget* opened) {
        auto finished = qScopeGuard([&] { walked = true; });
        screen = opened;
        QWidget* first = walk.first(opened);
        if (!first) {
            m_problems << u"no first field on "_s + describe(opened);
        } else {
            expect(
                [&] {
                    return opened->window()->isActiveWindow() && holds(first, QApplication::focusWidget());
                },
                u"opening, the keyboard should be in "_s + describe(first),
                [&] {
                    return u"active window %1, focus %2"_s.arg(describe(QApplication::activeWindow()),
                                                               describe(QApplication::focusWidget()));
                });
        }
        if (walk.message.given())
            tryField(opened, walk.message, u"a message"_s);
        if (walk.list.given())
            tryField(opened, walk.list, u"a list"_s);
        // Closing: Esc, as the user does; a screen that stays is closed by its window.
        WindowWatch questions(true);
        typeKeys({}, Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !screen || !screen->isVisible(); }, 3000)) {
            qInfo("Esc does not close %s: its window is closed", qPrintable(describe(screen)));
            if (auto* dialog = qobject_cast<QDialog*>(screen.data()))
                dialog->reject();
            else if (screen && screen->window() == &w)
                w.workArea()->closeAllSubWindows();
            else if (screen)
                screen->close();
        }
    };
    // Waits for the window the command opens (past the question in front of it, if any). The
    // waits end with the row, whether their window came or not.
    QObject waits;
    std::function<void(const QWidget*, std::function<void(QWidget*)>)> whenOpened =
        [&](const QWidget* notThis, std::function<void(QWidget*)> then) {
            auto* poll = new QTimer(&waits);
            poll->setInterval(10);
            connect(poll, &QTimer::timeout, &waits, [&, poll, notThis, then] {
                QWidget* opened = openedWindow(w, before, notThis);
                if (!opened)
                    return;
                poll->stop();
                poll->deleteLater();
                then(opened);
            });
            poll->start();
        };
    if (walk.first) {
        if (walk.through.given())
            whenOpened(nullptr, [&](QWidget* question) {
                whenOpened(question, walkScreen);
                // The user types once the window manager has made the question the active window.
                if (expect([&] { return question->isActiveWindow(); }, u"the question is active"_s,
                           [] { return describe(QApplication::activeWindow()); }) &&
                    reach(question, walk.through, u"passing the question"_s))
                    typeKeys(walk.through.text, walk.through.keys);
            });
        else
            whenOpened(nullptr, walkScreen);
    }
    const int messagesBefore = int(desk.prompt.messages().size());
    w.menuItem(walk.item)->trigger();
    if (walk.first)
        QVERIFY2(QTest::qWaitFor([&] { return walked; }, 30000), "the screen did not open");
    else
        QVERIFY2(desk.prompt.messages().size() > messagesBefore, "no message was shown");

    // The window under the screen has the keyboard: the work area, not a tool-bar button.
    expect([&] { return QApplication::activeWindow() == &w && QApplication::focusWidget() == w.workArea(); },
           u"after closing, the keyboard should be in the work area"_s,
           [&] {
               return u"active window %1, focus %2, %3 screens open"_s
                   .arg(describe(QApplication::activeWindow()), describe(QApplication::focusWidget()))
                   .arg(w.workArea()->subWindowList().size());
           });
    {
        WindowWatch opened(true);
        const int screens = int(w.workArea()->subWindowList().size());
        typeKeys({}, Qt::Key_Space);
        if (!opened.seen().isEmpty() || w.workArea()->subWindowList().size() != screens)
            m_problems << u"a typed space opened "_s + opened.seen().join(u", "_s) +
                              describe(w.workArea()->activeSubWindow());
        w.workArea()->closeAllSubWindows();
    }
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u"\n        "_s)));
}

namespace {

// The walk of every command of the main menu, in menu order, with a name for its row.
QList<std::pair<QString, Walk>> menuWalks()
{
    QList<std::pair<QString, Walk>> walks;
    using namespace report::forms;
    const Pick dateFrom = typed(&DateRangeDialog::fromBox);
    const Pick rangeFrom = typed(&AccountRangeDialog::fromAccBox);
    const Pick account = typed(&AccountDateRangeDialog::accountBox);
    const Pick grid = named(u"AGrid1"_s);
    // A date that is no date, left with Enter: the date field says so and keeps the focus.
    const auto badDate = [](Pick field) { return Poke{std::move(field), u"1403/13/45"_s, Qt::Key_Return}; };
    // A six-digit number of no account: the question whether to make it.
    // (Enter leaves the program's own boxes, Tab a plain box.)
    const auto noAccount = [](Pick field, Qt::Key leave = Qt::Key_Return) {
        return Poke{std::move(field), u"999999"_s, leave};
    };
    // An account field left empty: the account list.
    const auto accountList = [](Pick field, Qt::Key leave = Qt::Key_Return) {
        return Poke{std::move(field), {}, leave};
    };
    const auto dates = [&](menu::Id item) { return Walk{item, dateFrom}.showsMessage(badDate(dateFrom)); };
    const auto range = [&](menu::Id item) {
        return Walk{item, rangeFrom}.showsMessage({rangeFrom, {}, Qt::Key_F2});
    };
    const auto accountDates = [&](menu::Id item) {
        return Walk{item, account}.showsMessage(noAccount(account)).opensList(accountList(account));
    };
    const auto row = [&walks](const char* name, const Walk& walk) {
        walks.append({walk.item + u' ' + QLatin1StringView(name), walk});
    };

    // سـرفصـل
    row("account list",
        Walk{menu::Accounts, grid}.showsMessage({{}, {}, Qt::Key_F5}).opensList({{}, {}, Qt::Key_F7}));
    // The new company has no items nor repeated descriptions: nothing to delete, no question.
    row("item list", Walk{menu::Items, grid}.opensList({{}, {}, Qt::Key_F6}));
    row("change of year", Walk{menu::ChangeFiscalYear, typed(&shell::YearDialog::yearList)});
    row("packaging kinds", Walk{menu::PackagingKinds, grid}.opensList({{}, {}, Qt::Key_Insert}));
    row("deleting a year", Walk{menu::DeleteFiscalYear, typed(&shell::YearDialog::yearBox)}.answering(
                               {Answer::Yes, Answer::Yes}));
    row("form layouts reset", Walk{menu::ResetFormLayouts, {}});
    row("settings", Walk{menu::Settings, typed(&shell::SettingsDialog::businessNameEdit)});
    // عمـليـات
    using trading::forms::GoodsReceiptScreen;
    const Pick consignor = typed(&GoodsReceiptScreen::consignorEdit);
    row("goods receipt", Walk{menu::GoodsReceipt, typed(&GoodsReceiptScreen::waybillNumberEdit)}
                             .showsMessage(noAccount(consignor))
                             .opensList(accountList(consignor)));
    // The date is the first field; Enter on it goes to the first empty row of the grid.
    using money::forms::DailyCashScreen;
    row("receipts and payments",
        Walk{menu::DailyCash, typed(&DailyCashScreen::dateEdit)}
            .showsMessage({typed(&DailyCashScreen::dateEdit), {}, Qt::Key_Return})
            .opensList(
                {{}, {}, QKeySequence(Qt::Key_Return, Qt::Key_Return), typed(&DailyCashScreen::grid)}));
    using trading::forms::DirectSaleScreen;
    // A day without sales opens on its date.
    row("direct sale", Walk{menu::DirectSale, typed(&DirectSaleScreen::dateBox)}.showsMessage(
                           {typed(&DirectSaleScreen::dateBox), {}, Qt::Key_Return}));
    using money::forms::IssuedChequeScreen;
    // (Leaving an empty account box opens its list: the tries stay in the payee, whose next box
    // looks nothing up.)
    const Pick payee = typed(&IssuedChequeScreen::payeeBox);
    row("issued cheque", Walk{menu::IssueCheque, typed(&IssuedChequeScreen::checkNoBox)}
                             .showsMessage(noAccount(payee, Qt::Key_Tab))
                             .opensList(accountList(payee, Qt::Key_Tab)));
    using money::forms::ReceivedChequeScreen;
    row("received cheque", Walk{menu::ReceiveCheque, typed(&ReceivedChequeScreen::checkNoBox)}
                               .showsMessage(noAccount(typed(&ReceivedChequeScreen::drawerBox), Qt::Key_Tab))
                               .opensList(accountList(typed(&ReceivedChequeScreen::drawerBox), Qt::Key_Tab)));
    using trading::forms::OutOfTownScreen;
    const Pick buyer = typed(&OutOfTownScreen::buyerBox);
    row("out-of-town invoice", Walk{menu::OutOfTownShipment, buyer}
                                   .showsMessage(noAccount(buyer, Qt::Key_Tab))
                                   .opensList(accountList(buyer, Qt::Key_Tab)));
    row("repeated descriptions",
        Walk{menu::RepeatedCashDescriptions, grid}.opensList({{}, {}, Qt::Key_Insert}));
    using accounting::forms::OpeningCapitalScreen;
    row("opening capital", Walk{menu::OpeningCapital, typed(&OpeningCapitalScreen::grid)}
                               .showsMessage({{}, u"999999"_s, Qt::Key_Return})
                               .opensList({{}, {}, Qt::Key_Return}));
    // گـزارشـات
    row("person statement", accountDates(menu::PersonStatement));
    // The statement itself, past its question: the grid of its lines.
    row("person statement, the statement",
        Walk{menu::PersonStatement, typed(&accounting::forms::StatementScreen::grid)}
            .behind({account, u"100001"_s, Qt::Key_F2})
            .opensList({{}, {}, Qt::Key_F11}));
    row("plain statement", accountDates(menu::PlainStatement));
    row("day statements", range(menu::PrintDayStatements));
    row("daily credit statement", range(menu::DailyCreditStatement));
    row("daily invoices", range(menu::DailyInvoices));
    row("daily invoices, second layout", range(menu::DailyInvoicesLayout2));
    row("trial balance", range(menu::TrialBalance));
    const Pick balanceFrom = typed(&accounting::forms::BalanceListDialog::fromBox);
    row("new balance list", Walk{menu::NewBalanceList, balanceFrom}.opensList({{}, {}, Qt::Key_F6}));
    row("balance list", Walk{menu::BalanceList, balanceFrom}.opensList({{}, {}, Qt::Key_F6}));
    row("dated balance list", range(menu::DatedBalanceList));
    row("till report", dates(menu::TillReport));
    row("cash by day", dates(menu::CashByDay));
    row("cash by day, the days",
        Walk{menu::CashByDay, typed(&money::forms::CashByDayScreen::grid)}.behind({{}, {}, Qt::Key_F2}));
    row("group balances", range(menu::GroupBalances));
    row("business position", dates(menu::BusinessPosition));
    row("purchases of a consignor", range(menu::PurchasesOfConsignor));
    row("purchases without price", dates(menu::PurchasesWithoutPrice));
    const Pick item = typed(&trading::forms::ItemDateRangeDialog::itemBox);
    row("sales of one item", Walk{menu::SalesOfOneItem, item}
                                 .showsMessage({item, {}, Qt::Key_F2})
                                 .opensList({item, {}, Qt::Key_Return}));
    row("income summary", dates(menu::IncomeSummary));
    row("purchase profit by item", dates(menu::PurchaseProfitByItem));
    row("commission by consignor", range(menu::CommissionByConsignor));
    row("price differences", accountDates(menu::PriceDifferences));
    row("account list report", Walk{menu::AccountListReport, firstOf<report::PageView>()});
    row("open reminders", Walk{menu::OpenReminders, firstOf<ui::AGrid>()});
    // گزارش بارنامه ها
    // The item pops up the menu of the button " ليست صافيها   "; its first entry asks the consignor.
    using trading::forms::AccountDateItemDialog;
    const Pick consignorOfList = typed(&AccountDateItemDialog::accountBox);
    row("consignor settlement lists", Walk{menu::ConsignorSettlementList, consignorOfList}
                                          .behind({{}, {}, QKeySequence(Qt::Key_Down, Qt::Key_Return)})
                                          .showsMessage(noAccount(consignorOfList))
                                          .opensList(accountList(consignorOfList)));
    row("settled waybills of a consignor", accountDates(menu::ConsignorSettledWaybills));
    row("remaining goods of a consignor", accountDates(menu::ConsignorRemainingGoods));
    row("all waybills", dates(menu::AllSettledWaybills));
    row("waybill sums by consignor", range(menu::WaybillSumsByConsignor));
    row("detailed settlement list", accountDates(menu::DetailedSettlementList));
    row("settlements of the day printed", dates(menu::PrintDaySettlements));
    row("settlements of a consignor printed", accountDates(menu::PrintConsignorSettlements));
    row("unprinted settlements printed", accountDates(menu::PrintUnprintedSettlements));
    row("waybills without commission",
        Walk{menu::ZeroCommissionWaybills, typed(&trading::forms::ZeroCommissionDialog::grid)});
    row("credits of a person", accountDates(menu::PersonCredits));
    row("debts of a person", accountDates(menu::PersonDebts));
    // گزارش رسيدها
    row("receipts of a consignor", accountDates(menu::ConsignorReceipts));
    row("receipts of the day", dates(menu::DayReceipts));
    row("all receipts", dates(menu::AllReceipts));
    row("remaining goods by item", Walk{menu::RemainingGoodsByItem, {}});
    // گزارش فروشها
    row("credit sales", dates(menu::CreditSales));
    row("credit sales, the list", Walk{menu::CreditSales, firstOf<ui::AGrid>()}.behind({{}, {}, Qt::Key_F2}));
    row("sales of a customer", accountDates(menu::SalesOfCustomer));
    row("cash sales", dates(menu::CashSales));
    row("all sales", dates(menu::AllSales));
    row("credit sales without price", dates(menu::CreditSalesWithoutPrice));
    row("sales sums by item", range(menu::SalesSumsByItem));
    row("out-of-town sales", dates(menu::AllOutOfTownSales));
    row("out-of-town sales of a customer", accountDates(menu::OutOfTownSalesOfCustomer));
    row("out-of-town waybills printed", accountDates(menu::PrintOutOfTownWaybills));
    // چکهاي دريافتي
    row("received cheques by date", dates(menu::ReceivedChequesByDate));
    row("received cheques by row", dates(menu::ReceivedChequesByRow));
    row("cheques in hand by date", dates(menu::ChequesInHandByDate));
    row("cheques in hand by row", dates(menu::ChequesInHandByRow));
    row("spent cheques", dates(menu::SpentChequesBySpendDate));
    row("received cheques of a party", accountDates(menu::ReceivedChequesByParty));
    row("cheques awaiting collection", range(menu::ChequesAwaitingCollection));
    row("cheques spent to a party", accountDates(menu::ChequesSpentToParty));
    // چکهاي پرداختي
    row("passed cheques", dates(menu::PassedIssuedCheques));
    row("unpassed cheques", Walk{menu::UnpassedIssuedCheques, firstOf<ui::AGrid>()});
    row("all issued cheques", dates(menu::AllIssuedCheques));
    row("issued cheques by bank", accountDates(menu::IssuedChequesByBank));
    row("issued cheques by party", accountDates(menu::IssuedChequesByParty));
    // امكــانات
    // Enter in the date box goes on to "تائيـد", which refuses the date.
    row("working date",
        Walk{menu::WorkingDate, named(u"MaskEdit1"_s)}.showsMessage(
            {named(u"MaskEdit1"_s), u"1403/13/45"_s, Qt::Key_Return, firstOf<QPushButton>()}));
    row("backup", Walk{menu::Backup, named(u"fileNameEdit"_s)});
    row("connection settings", Walk{menu::ServerConnection, firstOf<QRadioButton>()});
    row("reconciliation", Walk{menu::Reconciliation, firstOf<QPlainTextEdit>()});
    row("SMS of balances", range(menu::SmsBalances));
    row("SMS of a customer's day", range(menu::SmsCustomerDay));
    row("new fiscal year",
        Walk{menu::NewFiscalYear, typed(&shell::YearDialog::yearBox)}.answering({Answer::Yes}));
    using shell::PasswordDialog;
    row("password", Walk{menu::ChangePassword, typed(&PasswordDialog::userList)});
    row("reminders",
        Walk{menu::Reminders, named(u"Tarikh"_s)}.showsMessage({named(u"Tarikh"_s), {}, Qt::Key_Return}));
    row("access rights", Walk{menu::AccessRights, typed(&shell::AccessRightsDialog::userList)});
    // The date in digits is the first box of the leaf; "ذخيره" (F2) refuses a layout without a name.
    row("cheque leaf", Walk{menu::PrintCheque, named(u"AEdit1"_s)}.showsMessage({{}, {}, Qt::Key_F2}));
    row("new features", Walk{menu::NewFeatures, typed(&shell::NewFeaturesDialog::dateBox)});
    row("phone book", Walk{menu::PhoneBook, grid}.opensList({{}, {}, Qt::Key_F6}));
    return walks;
}

// Commands left out of the walk, and why.
const QStringList notWalked = {
    QString(menu::Exit),              // leaves the program
    QString(menu::Restore),           // replaces the books
    QString(menu::Calculator),        // outside programs
    QString(menu::WordProcessor),     //
    QString(menu::RegionSettings),    //
    QString(menu::PrinterSettings),   //
    QString(menu::DateTimeSettings),  //
    QString(menu::SmsCredit),         // the SMS provider's page in the browser
    QString(menu::StartPhoneNetwork), // nmcli
    QString(menu::SetUpPhoneNetwork), //
    QString(menu::PhoneExport),       // ends by showing the written file's folder in the file manager
    QString(menu::ChangeBackground),  // opens nothing: another picture behind the work area
};

} // namespace

void TestScreenFocus::everyScreenKeepsTheKeyboard_data()
{
    QTest::addColumn<Walk>("walk");
    for (const auto& [name, walk] : menuWalks())
        QTest::newRow(qPrintable(name)) << walk;
}

// Every shown item of the main menu that runs a command is walked or named among those left out;
// an item without a command (its screen is not built) stays disabled until it is walked too.
void TestScreenFocus::everyMenuCommandIsWalked()
{
    QSet<QString> walked;
    for (const auto& [name, walk] : menuWalks())
        walked.insert(walk.item);
    Desk desk;
    QSet<QString> parents;
    for (const shell::MenuItemDef& d : shell::MainMenuItems())
        parents.insert(QString(d.parent));
    QStringList missing;
    for (const shell::MenuItemDef& d : shell::MainMenuItems()) {
        const QString name = d.name;
        if (d.show != shell::MenuShow::Shown || parents.contains(name) || notWalked.contains(name))
            continue;
        if (desk.w.hasCommand(name) != walked.contains(name))
            missing << name + (walked.contains(name) ? u" (walked, has no command)"_s : u" (not walked)"_s);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", "_s)));
}

// The cheque screen closes over the receipts and payments: that screen gets the keyboard back in
// the field it had, and a typed space goes there, not to a tool-bar button.
void TestScreenFocus::closingScreenGivesTheKeyboardToTheOneBelow()
{
    Desk desk;
    shell::MainWindow& w = desk.w;
    w.show();
    QVERIFY(testsupport::showActive(w));
    w.menuItem(menu::DailyCash)->trigger();
    QPointer<QMdiSubWindow> below = w.workArea()->activeSubWindow();
    QVERIFY(below);
    auto* cash = qobject_cast<money::forms::DailyCashScreen*>(below->widget());
    QVERIFY(cash);
    cash->dateEdit()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), cash->dateEdit());

    w.menuItem(menu::IssueCheque)->trigger();
    auto* cheque = qobject_cast<money::forms::IssuedChequeScreen*>(w.workArea()->activeSubWindow()->widget());
    QVERIFY(cheque);
    QTRY_VERIFY(holds(cheque->checkNoBox(), QApplication::focusWidget()));
    QPointer<QWidget> closing = cheque;
    typeKeys({}, Qt::Key_Escape);
    QTRY_VERIFY(!closing);

    QTRY_COMPARE(w.workArea()->activeSubWindow(), below.data());
    QTRY_COMPARE(QApplication::focusWidget(), cash->dateEdit());
    WindowWatch opened(true);
    typeKeys({}, Qt::Key_Space);
    QCOMPARE(w.workArea()->subWindowList().size(), 1);
    QVERIFY2(opened.seen().isEmpty(), qPrintable(opened.seen().join(u", "_s)));
}

QTEST_MAIN(TestScreenFocus)
#include "tst_screen_focus.moc"
