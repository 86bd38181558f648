/*
 * Builds one company and main window per random-key run and gives the run ways to open a screen,
 * tell whether anything is open, close windows and check focus. randomKeyScreens lists the
 * reachable leaf menu items, the pop-up items and tool buttons with a command of their own, and
 * leaves out kLeftOut. runScreen builds a fresh RandomKeyDesk for one screen, reads the books'
 * health before and after driving it, and writes a report. Prompts are answered at random from a
 * generator derived from the seed, so a seed replays both the keys and the answers.
 * prepareRandomKeyProcess readies the process, and screenSeed gives each screen its own seed from
 * the run's.
 */
#include "support/random_key_desk.h"

#include "db/company_backup_engine.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "shell/configuration_store.h"
#include "shell/forms/backup_commands.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/forms/shell_commands.h"
#include "shell/forms/sms_menu_commands.h"
#include "shell/menu_table.h"
#include "shell/rights_store.h"
#include "shell/status_figures.h"
#include "shell/users.h"
#include "support/book_health.h"
#include "support/key_typing.h"
#include "support/market_day.h"
#include "support/scripted_prompt.h"
#include "ui/app_look.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolButton>

#include <random>
#include <stdexcept>

namespace testsupport {

using namespace Qt::StringLiterals;
namespace menu = shell::menu;

namespace {

// A command the runs never reach, with the reason leftOutScreens reports for it.
struct LeftOut {
    menu::Id key;
    const char16_t* reason;
};

// The commands the runs never reach: their windows would end the run or act outside the
// program. Their commands are taken off the window, so no key of another screen reaches them
// either (Ctrl+J, F12 of the menu).
const LeftOut kLeftOut[] = {
    {menu::Exit, u"leaves the program"},
    {menu::Restore, u"replaces the books with a backup"},
    {menu::NewFiscalYear, u"moves the program to other books (a new year)"},
    {menu::ChangeFiscalYear, u"moves the program to other books (another year)"},
    {menu::DeleteFiscalYear, u"deletes a year of the books"},
    {menu::Calculator, u"starts an outside program (the calculator)"},
    {menu::WordProcessor, u"starts an outside program (the word processor)"},
    {menu::DateTimeSettings, u"starts an outside program (the system's date settings)"},
    {menu::PrinterSettings, u"starts an outside program (the printer settings)"},
    {menu::RegionSettings, u"starts an outside program (the region settings)"},
    {menu::HelpPage, u"starts an outside program (the browser)"},
    {menu::SmsCredit, u"opens the SMS panel's web page in the browser"},
    {menu::SmsBalances, u"sends text messages over the network"},
    {menu::SmsCustomerDay, u"sends text messages over the network"},
    {menu::PopupSmsCustomerInvoice, u"sends text messages over the network"},
    {menu::SmsFreeText, u"sends text messages over the network"},
    {menu::StartPhoneNetwork, u"connects to a phone over the network"},
    {menu::SetUpPhoneNetwork, u"connects to a phone over the network"},
    {menu::ServerConnection, u"connects to a database server over the network"},
};

// A linear search of kLeftOut that compares the key, as a string, with each menu id.
bool leftOut(const QString& key)
{
    for (const LeftOut& l : kLeftOut)
        if (key == l.key)
            return true;
    return false;
}

// Shown, and every menu above it shown too.
bool reachable(const shell::MenuItemDef& item)
{
    // An item is reachable only when it and every ancestor are Shown, each level searching the
    // item list again. A parent name that no item defines makes the item unreachable.
    if (item.show != shell::MenuShow::Shown)
        return false;
    if (item.parent.isEmpty())
        return true;
    for (const shell::MenuItemDef& d : shell::MainMenuItems())
        if (d.name == item.parent)
            return reachable(d);
    return false;
}

// An item with children is a submenu; only leaves open a screen.
bool hasChildren(const QString& name)
{
    for (const shell::MenuItemDef& d : shell::MainMenuItems())
        if (d.parent == name)
            return true;
    return false;
}

// Finds a pop-up item's action through the pop-up menu the window built, matched by object name.
// Returns nullptr when the item is unknown, its menu is absent or no action has that name.
QAction* popupAction(shell::MainWindow& w, const QString& key)
{
    for (const shell::PopupItemDef& item : shell::PopupMenuItems())
        if (item.name == key)
            if (QMenu* popup = w.popupMenu(item.popup))
                for (QAction* action : popup->actions())
                    if (action->objectName() == key)
                        return action;
    return nullptr;
}

// The tool button at the index in the key's definition, or nullptr when no button definition has
// that name.
QToolButton* button(shell::MainWindow& w, const QString& key)
{
    for (const shell::ToolButtonDef& d : shell::ToolButtons())
        if (d.name == key)
            return w.toolButton(d.index);
    return nullptr;
}

// A visible top-level window other than the main one counts as open; tool tips and pop-up windows
// do not.
bool isOtherWindow(const QWidget* w, const QWidget* main)
{
    return w != main && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup;
}

// Picks one of the buttons a prompt offers by engine() modulo their count. For example,
// YesNoCancel with a draw of 7 takes index 1, No. A lone Ok draws nothing, so the sequence is left
// as it was.
ui::Prompt::Answer randomAnswer(std::mt19937& engine, ui::Prompt::Buttons buttons)
{
    using A = ui::Prompt::Answer;
    const auto pick = [&](std::initializer_list<A> answers) {
        return *(answers.begin() + engine() % answers.size());
    };
    switch (buttons) {
    case ui::Prompt::Buttons::Ok:
        return A::Ok;
    case ui::Prompt::Buttons::OkCancel:
        return pick({A::Ok, A::Cancel});
    case ui::Prompt::Buttons::YesNo:
        return pick({A::Yes, A::No});
    case ui::Prompt::Buttons::YesNoCancel:
        return pick({A::Yes, A::No, A::Cancel});
    }
    // Reached only for a Buttons value that none of the cases names.
    return A::Cancel;
}

// The log-on's first user, a system manager. Its password digest takes a fifth of a second to
// make, so the first desk of the process makes it and the later ones copy its row.
void addFirstUser(const db::Books& books)
{
    // Kept for the whole process; it holds the six columns in the order listed in columns.
    static QVariantList row;
    const QString columns = u"OperatorNo, OperatorName, UserName, UserPassword, UserAccess1, UserAccess3"_s;
    if (row.isEmpty()) {
        const shell::UserOutcome made = shell::Users(books).createFirstUser(u"مدير"_s, u"1234"_s, u"1234"_s);
        if (!made.ok)
            throw std::runtime_error(made.message.toStdString());
        // The row is read in the order of columns, so row.at(0) to row.at(5) match the
        // placeholders of the insert below.
        db::AQuery q = db::OpenQuery(books, u"select "_s + columns + u" from "_s + db::tables::Operators);
        for (int i = 0; i < q.FieldCount(); ++i)
            row.append(q.fieldValue(i));
        return;
    }
    db::ExecSQL(books,
                u"insert into "_s + db::tables::Operators + u" ("_s + columns +
                    u") values (?, ?, ?, ?, ?, ?)"_s,
                {row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5)});
}

} // namespace

// Captions are the trimmed texts shown to the user, used in the report header.
QList<KeyScreen> randomKeyScreens()
{
    QList<KeyScreen> screens;
    for (const shell::MenuItemDef& d : shell::MainMenuItems())
        if (reachable(d) && !hasChildren(d.name) && !leftOut(d.name))
            screens.append({d.name, shell::Text(d.caption).trimmed()});
    // Pop-up items and buttons that run a command of their own (the others run a menu item's).
    for (const shell::PopupItemDef& d : shell::PopupMenuItems())
        if (d.sameAs.isEmpty() && !leftOut(d.name))
            screens.append({d.name, shell::Text(d.caption).trimmed()});
    for (const shell::ToolButtonDef& d : shell::ToolButtons())
        if (d.command == d.name && !leftOut(d.name))
            screens.append({d.name, shell::Text(d.caption).trimmed()});
    return screens;
}

// One line per left-out command, its key then its reason.
QStringList leftOutScreens()
{
    QStringList out;
    for (const LeftOut& l : kLeftOut)
        out << QString(l.key) + u": "_s + QString::fromUtf16(l.reason);
    return out;
}

// The books get the market day and the first user before the window is made, since the
// configuration, the rights and the status figures are read from them.
RandomKeyDesk::RandomKeyDesk()
{
    const db::Books& books = m_temp.books();
    buildMarketDay(books);
    addFirstUser(books);
    m_state.companyDb = m_temp.dbName();
    m_state.yearSuffix = books.yearSuffix();
    // The working date is pinned to Day3; the calendar year is its first four characters, 1403.
    m_state.workingDateOverride = marketday::Day3;
    m_state.calendarYear = marketday::Day3.left(4);
    m_state.userName = u"مدير"_s;
    m_state.operatorNo = u"1"_s;
    shell::ConfigurationStore config(books);
    config.load(m_state.config);
    m_state.reportAddress = config.reportAddress();
    shell::RightsStore rights(books);
    rights.registerMenuItems();

    // The commands as the program installs them after log-on (the fiscal-year ones are left out).
    m_window = std::make_unique<shell::MainWindow>(m_state);
    shell::MainWindow& w = *m_window;
    shell::InstallBackupCommands(w, m_state, books, m_temp.backupEngine());
    shell::InstallShellCommands(w, m_state, books, nullptr);
    shell::InstallBusinessCommands(w, m_state, books);
    shell::InstallSmsCommands(w, m_state, books, m_temp.dataFolder());
    shell::InstallConnectionCommand(w, m_temp.dataFolder());
    // This comes after the Install calls, so the left-out commands end up empty whatever those
    // calls set.
    for (const LeftOut& l : kLeftOut)
        w.setCommand(l.key, {});
    // Access is planned from operator 1's rights, the first user made above.
    w.SetAccess(shell::PlanAccess(false, rights.rightsOf(m_state.operatorNo)));
    w.showBusinessName();
    // The source copies books and keeps a pointer to m_state, so each refresh reads the working
    // date current at that moment.
    w.setStatusSource([books, state = &m_state] {
        return shell::ReadStatusFigures(books, state->yearSuffix, state->WorkingDate());
    });
    w.RefreshStatusBar();
    // The result is not checked here; a wrong active window is reported later through focusFault.
    showActive(w);
}

RandomKeyDesk::~RandomKeyDesk() = default;

// Looks in the menu, then the pop-ups, then the tool bar, the same order open uses; an unknown key
// counts as not openable.
bool RandomKeyDesk::canOpen(const QString& key) const
{
    shell::MainWindow& w = *m_window;
    if (QAction* item = w.menuItem(key))
        return item->isEnabled();
    if (QAction* item = popupAction(w, key))
        return item->isEnabled();
    if (QToolButton* b = button(w, key))
        return b->isEnabled();
    return false;
}

void RandomKeyDesk::open(const QString& key)
{
    shell::MainWindow& w = *m_window;
    if (QAction* item = w.menuItem(key))
        item->trigger();
    else if (QAction* popupItem = popupAction(w, key))
        popupItem->trigger();
    else if (QToolButton* b = button(w, key))
        b->click();
}

// Something is open while a modal or popup widget is active, an MDI sub-window exists, or another
// top-level window is visible.
bool RandomKeyDesk::nothingOpen() const
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return false;
    if (!m_window->workArea()->subWindowList().isEmpty())
        return false;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (isOtherWindow(top, m_window.get()))
            return false;
    return true;
}

// Sub-windows go first, the last in the list first, then other top-level windows. Each call closes
// at most one window and returns false; true means nothing was left to close.
bool RandomKeyDesk::closeScreens()
{
    // One window at a time: closing may ask a question, and the answer may free other windows.
    const QList<QMdiSubWindow*> subs = m_window->workArea()->subWindowList();
    if (!subs.isEmpty()) {
        subs.last()->close();
        return false;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (isOtherWindow(top, m_window.get())) {
            top->close();
            return false;
        }
    return true;
}

// Empty when the focus is as expected. The checks run in order (something still open, another
// window active, focus on a tool button), so only the first fault found is described.
QString RandomKeyDesk::focusFault() const
{
    if (!nothingOpen())
        return RandomKeyRun::focusOutsideActiveWindow();
    QWidget* active = QApplication::activeWindow();
    if (active != m_window.get())
        return u"nothing is open and the active window is "_s + RandomKeyRun::describe(active);
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QToolButton*>(focus))
        return u"nothing is open and the focus is on the tool-bar button "_s + RandomKeyRun::describe(focus);
    return {};
}

// Hands the desk's methods to a RandomKeyRun. open always reopens this screen's key, and the main
// window is the run's home.
RandomKeyResult RandomKeyDesk::drive(const KeyScreen& screen, int keys, quint32 seed)
{
    RandomKeyOptions options;
    options.keys = keys;
    options.seed = seed;
    options.open = [this, key = screen.key] { open(key); };
    options.nothingOpen = [this] { return nothingOpen(); };
    options.closeScreens = [this] { return closeScreens(); };
    options.focusFault = [this] { return focusFault(); };
    options.home = m_window.get();
    RandomKeyRun run(std::move(options));
    return run.exec();
}

// The header names the seed, the screen, the key count and the replay text. It heads both the key
// log and the report, so a failure can be rerun alone.
ScreenRun runScreen(const KeyScreen& screen, int keys, quint32 seed, const QString& replay)
{
    const QString header = u"random keys: seed %1, screen %2 «%3», %4 keys\nreplay: %5"_s.arg(seed)
                               .arg(screen.key, screen.caption)
                               .arg(keys)
                               .arg(replay);
    keylog::clear();
    keylog::setHeader(header);
    // What an earlier run copied must not be pasted into this one: a seed replays alone.
    QGuiApplication::clipboard()->clear();
    ScriptedPrompt prompt;
    // The answers' generator is seeded from the run seed mixed with a fixed constant, so the
    // answers repeat with the seed without sharing the keys' sequence.
    std::mt19937 answers(seed ^ 0x5bd1e995u);
    prompt.answerOthersWith(
        [&answers](const ScriptedPrompt::Message& m) { return randomAnswer(answers, m.buttons); });

    ScreenRun run;
    QElapsedTimer clock;
    clock.start();
    RandomKeyDesk desk;
    // The books' health is read before the run and again after it; bookDamage turns the difference
    // into problems.
    const BookHealth before = readBookHealth(desk.reopen());
    // The set-up time, covering the books and the window, is reported apart from the total.
    const double setUp = double(clock.elapsed()) / 1000;
    run.enabled = desk.canOpen(screen.key);
    // A screen the desk cannot open ends the run here, with enabled false, no problems and an
    // empty report.
    if (!run.enabled)
        return run;
    run.result = desk.drive(screen, keys, seed);
    if (!run.result.stalls.isEmpty())
        run.problems << u"the run stalled and was woken (see below)"_s;
    if (!run.result.focusFault.isEmpty())
        run.problems << u"focus: "_s + run.result.focusFault;
    run.problems << bookDamage(before, readBookHealth(desk.reopen()));

    const double seconds = double(clock.elapsed()) / 1000;
    QStringList lines{
        header,
        u"sent %1 keys, opened the screen %2 times, %3 messages, %4 s (%5 s for the books and the window)"_s
            .arg(run.result.keys)
            .arg(run.result.openings)
            .arg(prompt.messages().size())
            .arg(seconds, 0, 'f', 1)
            .arg(setUp, 0, 'f', 2)};
    for (const QString& p : std::as_const(run.problems))
        lines << u"  problem: "_s + p;
    for (const QString& s : std::as_const(run.result.stuckDialogs))
        lines << u"  dialog the keys could not close: "_s + s;
    for (const QString& s : std::as_const(run.result.leftOpen))
        lines << u"  window that would not close: "_s + s;
    for (const QString& s : std::as_const(run.result.activated))
        lines << u"  no window took the keys for a second; the run activated "_s + s;
    for (const QString& s : std::as_const(run.result.stalls))
        lines << u"  stall: "_s + s;
    lines << u"last keys, oldest first:"_s << keylog::last().join(u"  "_s);
    run.report = lines.join(u'\n');
    return run;
}

// Outside programs are looked up only in the scratch bin folder, and HOME and the working folder
// are scratch folders, so files the screens write stay under scratchFolder.
void prepareRandomKeyProcess(const QString& scratchFolder)
{
    const QDir scratch(scratchFolder);
    scratch.mkpath(u"bin"_s);
    scratch.mkpath(u"home"_s);
    scratch.mkpath(u"files"_s);
    qputenv("PATH", QFile::encodeName(scratch.filePath(u"bin"_s)));
    qputenv("HOME", QFile::encodeName(scratch.filePath(u"home"_s)));
    QDir::setCurrent(scratch.filePath(u"files"_s));
    ui::applyApplicationLook(*qApp);
    // Closing the last window must not quit the application, since each desk's window goes away
    // between screens.
    QApplication::setQuitOnLastWindowClosed(false);
    keylog::installCrashReport();
}

quint32 screenSeed(quint32 runSeed, const QString& screenKey)
{
    // FNV-1a over the key, started from the run's seed: the same everywhere, unlike qHash.
    quint32 h = 2166136261u ^ runSeed;
    // Each UTF-16 code unit of the key is one step of the hash.
    for (const QChar c : screenKey) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

} // namespace testsupport
