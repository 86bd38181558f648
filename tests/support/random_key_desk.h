#pragma once

// The program as the bookkeeper has it after log-on, for random-key runs over every screen of
// the main window: a company holding a small market day (support/market_day.h), the program state
// on its working date, and the main window with the commands the program installs.
#include "session/program_state.h"
#include "support/random_keys.h"
#include "support/temp_books.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace shell {
class MainWindow;
}

namespace testsupport {

// A command of the main window that opens a screen: a main-menu item, a pop-up item or a tool-bar
// button with a command of its own.
struct KeyScreen {
    QString key; // the item's or button's name ("N6", "MenuItem4", "BB5")
    QString caption;
};

// Every screen the main window reaches, in menu order, then the pop-up items and buttons with
// commands of their own; without the items that leave the program, replace or switch the books,
// start outside programs or need the network (the list and the reasons are in the source).
QList<KeyScreen> randomKeyScreens();
// The items left out, with the reason of each.
QStringList leftOutScreens();

class RandomKeyDesk {
public:
    RandomKeyDesk();
    ~RandomKeyDesk();
    RandomKeyDesk(const RandomKeyDesk&) = delete;
    RandomKeyDesk& operator=(const RandomKeyDesk&) = delete;

    shell::MainWindow& window() { return *m_window; }
    // A connection of its own to the books (sees what was committed).
    db::Books reopen() const { return m_temp.reopen(); }
    // False when the window has no enabled item or button of that name.
    bool canOpen(const QString& key) const;
    void open(const QString& key);
    // No dialog, pop-up, screen or other window is open: only the main window.
    bool nothingOpen() const;
    // Asks every screen and window to close; true once none is left.
    bool closeScreens();
    // With a screen or dialog open, the focus must be on a widget of the active window. With
    // nothing open the main window must be the active one, and no tool-bar button may hold the
    // focus (a typed space would press it); the window itself may hold it. Empty when so.
    QString focusFault() const;

    RandomKeyResult drive(const KeyScreen& screen, int keys, quint32 seed);

private:
    TempBooks m_temp;
    session::ProgramState m_state;
    std::unique_ptr<shell::MainWindow> m_window;
};

// One run with its checks, as the test and the benchmark make it: a new desk, the keys, then
// the focus after the keys and the books (integrity, balanced documents, the consistency checks)
// compared with what they were before. `replay` is the line printed to run it again.
struct ScreenRun {
    bool enabled = true; // false when the main window has no enabled command for the screen
    RandomKeyResult result;
    QStringList problems; // empty when the run passed
    QString report;       // seed, screen, replay line, problems and the last keys
};
ScreenRun runScreen(const KeyScreen& screen, int keys, quint32 seed, const QString& replay);

// What every process of random-key runs needs first: no outside program can be started (PATH is
// an empty folder: F12 would start a calculator, an export the file manager), files typed into a
// save dialog land in a temporary folder (the working folder), the program's look, quitting on
// the last window left off (a desk's window is closed between runs), and the crash report.
void prepareRandomKeyProcess(const QString& scratchFolder);

// The seed of a screen's run from the seed of the whole run: the same screen always gets the
// same keys from the same run seed, whatever other screens run.
quint32 screenSeed(quint32 runSeed, const QString& screenKey);

} // namespace testsupport
