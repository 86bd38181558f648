#pragma once

// Random keys as a bookkeeper types them, sent to whatever window the program shows: the screen
// under test, every dialog it opens, every window a key opens. Drawn from a seeded generator, so
// a run is told by its seed and replays from it.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <Qt>

#include <functional>
#include <random>

class QWidget;

namespace testsupport {

// One key: the Qt key, its modifiers and the text it types, as a desktop delivers them.
struct RandomKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
// "Enter", "Ctrl+F", "۵", "a": how the logs show a key.
QString keyName(const RandomKey& key);

// Digits (Latin and Persian), Persian and Latin letters, "+", "-", "/", ",", Enter, Tab, Esc, the
// arrows, Home/End, Page Up/Down, F1–F12, Ctrl+letters, Space, Delete and Backspace, weighted
// roughly as a day's typing has them (digits and Enter the most).
class BookkeeperKeys {
public:
    explicit BookkeeperKeys(quint32 seed) : m_engine(seed) {}
    RandomKey next();

private:
    std::mt19937 m_engine;
};

// The run in progress and its last keys, kept in fixed buffers so that a crash handler can write
// them without allocating. The header tells the run (seed, screen, how to replay it).
namespace keylog {
inline constexpr int Kept = 50;
void setHeader(const QString& header);
void add(const QString& step);
void clear();
QStringList last();
// Writes the header and the last keys to stderr when the process dies: from the sanitizers' death
// callback in a sanitizer build, from a handler of SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL
// otherwise (each handler chains to the one it replaced).
void installCrashReport();
} // namespace keylog

struct RandomKeyOptions {
    int keys = 200;
    quint32 seed = 1;
    // Keys sent into one dialog before it is rejected by force (and reported).
    int dialogKeyLimit = 300;
    // Opens the screen under test. It may run a dialog of its own: the next step is armed first.
    std::function<void()> open;
    // True when the screen and every window opened since are gone (the screen is then opened
    // again, so that the keys keep going to it).
    std::function<bool()> nothingOpen;
    // Closes the screens left open at the end; false while any remains.
    std::function<bool()> closeScreens;
    // What is wrong with the focus once the keys are sent and the windows have settled; empty
    // when nothing is. By default the focus must be on a widget of the active window.
    std::function<QString()> focusFault;
    // Activated when no window is active for a while.
    QWidget* home = nullptr;
};

struct RandomKeyResult {
    int keys = 0;
    int openings = 0;
    QStringList stuckDialogs; // rejected by force after too many keys
    QStringList leftOpen;     // windows that would not close at the end
    QStringList activated;    // windows the run activated itself: nothing had been active for a second
    QStringList stalls;       // where the run stood when its steps had stopped and were woken
    QString focusFault;       // empty when the focus was in the active window after the keys
};

// One run: opens the screen, sends the keys (opening the screen again whenever everything got
// closed), checks that the focus ended inside the active window, then closes every dialog and
// window. Every step is a timer call armed before anything that may block, so the run goes on
// inside the event loop of any dialog that a key, an opening or a closing starts.
class RandomKeyRun : public QObject {
public:
    explicit RandomKeyRun(RandomKeyOptions options);
    RandomKeyResult exec();

    // Describes a widget for the reports: class, object name and window title.
    static QString describe(const QWidget* w);
    // Empty when the focus is on a widget of the active window, else what is wrong.
    static QString focusOutsideActiveWindow();

private:
    enum class Phase { Keys, Focus, Close, Done };

    void schedule(int ms);
    void tick();
    void keysStep();
    void focusStep();
    void closeStep();
    // The widget the next key goes to; null while the run must wait (a message box is being
    // answered, a window is being activated).
    QWidget* keyTarget();
    bool waitedTooLong(int ms);
    // " after key 12 (… the last keys)", for the reports.
    QString afterKeys() const;
    void send(QWidget* target, const RandomKey& key);
    void rejectStuck(QWidget* dialog);
    void finish();
    void watch();

    RandomKeyOptions m_options;
    BookkeeperKeys m_keys;
    RandomKeyResult m_result;
    Phase m_phase = Phase::Keys;
    QEventLoop m_loop;
    quint64 m_serial = 0;
    quint64 m_armed = 0;
    bool m_lastWasOpening = false;
    QElapsedTimer m_waiting; // since the run began to wait for the same thing
    // Wakes a run whose steps stopped (a dialog run from a place where no step was waiting),
    // telling where it stood.
    QTimer m_watchdog;
    QElapsedTimer m_sinceStep;
    QPointer<QWidget> m_dialog; // the dialog the last keys went to
    int m_dialogKeys = 0;
    QPointer<QWidget> m_closing; // the window being closed, and how often it was asked
    int m_closeAttempts = 0;
};

} // namespace testsupport
