#include "support/random_keys.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define KELVARAN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVARAN_SANITIZED 1
#endif
#endif
#ifdef KELVARAN_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace testsupport {

using namespace Qt::StringLiterals;

// --- the keys

namespace {

enum class Group {
    LatinDigit,
    PersianDigit,
    PersianLetter,
    LatinLetter,
    Sign,
    Enter,
    Tab,
    Esc,
    Arrow,
    HomeEnd,
    Page,
    Function,
    CtrlLetter,
    Space,
    Delete,
    Backspace,
};

struct Weight {
    Group group;
    int weight;
};

// Digits and Enter the most, as amounts and codes are typed; Esc often enough that a dialog is
// left now and then, as the bookkeeper leaves it.
constexpr std::array kWeights = {
    Weight{Group::LatinDigit, 20}, Weight{Group::PersianDigit, 6}, Weight{Group::PersianLetter, 9},
    Weight{Group::LatinLetter, 4}, Weight{Group::Sign, 4},         Weight{Group::Enter, 12},
    Weight{Group::Tab, 5},         Weight{Group::Esc, 4},          Weight{Group::Arrow, 8},
    Weight{Group::HomeEnd, 2},     Weight{Group::Page, 2},         Weight{Group::Function, 8},
    Weight{Group::CtrlLetter, 3},  Weight{Group::Space, 3},        Weight{Group::Delete, 2},
    Weight{Group::Backspace, 4},
};

constexpr int totalWeight()
{
    int sum = 0;
    for (const Weight& w : kWeights)
        sum += w.weight;
    return sum;
}

const QString kPersianLetters = u"ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیآ"_s;

} // namespace

RandomKey BookkeeperKeys::next()
{
    // Plain modulo rather than the standard distributions: their results differ between
    // libraries, and a seed must replay wherever it was found.
    const auto pick = [this](int n) { return int(m_engine() % quint32(n)); };
    int draw = pick(totalWeight());
    Group group = kWeights.front().group;
    for (const Weight& w : kWeights) {
        if (draw < w.weight) {
            group = w.group;
            break;
        }
        draw -= w.weight;
    }
    switch (group) {
    case Group::LatinDigit: {
        const int d = pick(10);
        return {Qt::Key_0 + d, Qt::NoModifier, QString(QChar(u'0' + d))};
    }
    case Group::PersianDigit: {
        // A Persian keyboard's digit keys: the key code is the character, as the desktop gives it.
        const QChar c(char16_t(0x06F0 + pick(10)));
        return {c.unicode(), Qt::NoModifier, QString(c)};
    }
    case Group::PersianLetter: {
        const QChar c = kPersianLetters.at(pick(int(kPersianLetters.size())));
        return {c.unicode(), Qt::NoModifier, QString(c)};
    }
    case Group::LatinLetter: {
        const int i = pick(26);
        return {Qt::Key_A + i, Qt::NoModifier, QString(QChar(u'a' + i))};
    }
    case Group::Sign: {
        static constexpr std::array<std::pair<int, char16_t>, 4> signs = {
            {{Qt::Key_Plus, u'+'}, {Qt::Key_Minus, u'-'}, {Qt::Key_Slash, u'/'}, {Qt::Key_Comma, u','}}};
        const auto& s = signs.at(size_t(pick(4)));
        return {s.first, Qt::NoModifier, QString(QChar(s.second))};
    }
    case Group::Enter:
        return {Qt::Key_Return, Qt::NoModifier, u"\r"_s};
    case Group::Tab:
        return {Qt::Key_Tab, Qt::NoModifier, u"\t"_s};
    case Group::Esc:
        return {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b))};
    case Group::Arrow: {
        static constexpr std::array arrows = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        return {arrows.at(size_t(pick(4))), Qt::NoModifier, {}};
    }
    case Group::HomeEnd:
        return {pick(2) ? Qt::Key_End : Qt::Key_Home, Qt::NoModifier, {}};
    case Group::Page:
        return {pick(2) ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier, {}};
    case Group::Function:
        return {Qt::Key_F1 + pick(12), Qt::NoModifier, {}};
    case Group::CtrlLetter: {
        // With Ctrl held the desktop types the control character of the letter.
        const int i = pick(26);
        return {Qt::Key_A + i, Qt::ControlModifier, QString(QChar(char16_t(i + 1)))};
    }
    case Group::Space:
        return {Qt::Key_Space, Qt::NoModifier, u" "_s};
    case Group::Delete:
        return {Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f))};
    case Group::Backspace:
        return {Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08))};
    }
    return {Qt::Key_Return, Qt::NoModifier, u"\r"_s};
}

QString keyName(const RandomKey& key)
{
    switch (key.key) {
    case Qt::Key_Return:
        return u"Enter"_s;
    case Qt::Key_Tab:
        return u"Tab"_s;
    case Qt::Key_Escape:
        return u"Esc"_s;
    case Qt::Key_Space:
        return u"Space"_s;
    case Qt::Key_Delete:
        return u"Delete"_s;
    case Qt::Key_Backspace:
        return u"Backspace"_s;
    default:
        break;
    }
    if (key.modifiers & Qt::ControlModifier)
        return u"Ctrl+"_s + QChar(u'A' + (key.key - Qt::Key_A));
    if (!key.text.isEmpty())
        return key.text;
    return QKeySequence(key.key).toString(QKeySequence::PortableText);
}

// --- the log of the last keys

namespace keylog {

namespace {

constexpr int StepBytes = 96;
char g_header[1024] = {};
char g_ring[Kept][StepBytes] = {};
std::atomic<int> g_added{0};
std::atomic<int> g_keys{0}; // steps that were keys (the others are "[…]" notes)

void copyUtf8(char* to, int room, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    int n = int(qMin(bytes.size(), qsizetype(room - 1)));
    // Never half a character.
    while (n > 0 && n < bytes.size() && (uchar(bytes.at(n)) & 0xC0) == 0x80)
        --n;
    std::memcpy(to, bytes.constData(), size_t(n));
    to[n] = '\0';
}

// A number as text without printf, which a signal handler may not call.
const char* digits(int n, char* buffer, int size)
{
    int at = size - 1;
    buffer[at] = '\0';
    do {
        buffer[--at] = char('0' + n % 10);
        n /= 10;
    } while (n > 0 && at > 0);
    return buffer + at;
}

void writeOut(const char* text)
{
    const size_t size = std::strlen(text);
    if (size > 0 && ::write(STDERR_FILENO, text, size) < 0)
        return;
}

// Only what a signal handler may do: no allocation, no locks.
void writeReport(int signal)
{
    writeOut("\n== random keys: the process is dying during this run\n");
    writeOut(g_header);
    char number[16] = {};
    writeOut("\nkeys sent in this run: ");
    writeOut(digits(g_keys.load(), number, int(sizeof number)));
    writeOut("\nlast keys, oldest first:\n");
    const int added = g_added.load();
    const int count = added < Kept ? added : Kept;
    for (int i = added - count; i < added; ++i) {
        writeOut(g_ring[i % Kept]);
        writeOut("  ");
    }
    writeOut("\n");
    if (signal != 0) {
        writeOut("signal ");
        writeOut(digits(signal, number, int(sizeof number)));
        // The innermost frames (the library was loaded when the handler was installed).
        writeOut(", innermost frames:\n");
        void* frames[32];
        backtrace_symbols_fd(frames, backtrace(frames, 32), STDERR_FILENO);
    }
}

[[maybe_unused]] void writeSanitizerReport()
{
    writeReport(0);
}

#ifndef KELVARAN_SANITIZED
constexpr std::array kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
struct sigaction g_previous[kFatalSignals.size()];

void onFatalSignal(int signal, siginfo_t* info, void* context)
{
    writeReport(signal);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        if (kFatalSignals[i] != signal)
            continue;
        const struct sigaction& previous = g_previous[i];
        // The handler before ours (QtTest's writes its own report) runs next, then the default.
        sigaction(signal, &previous, nullptr);
        if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction)
            previous.sa_sigaction(signal, info, context);
        else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN)
            previous.sa_handler(signal);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

void setHeader(const QString& header)
{
    copyUtf8(g_header, int(sizeof g_header), header);
}

void add(const QString& step)
{
    const int at = g_added.load();
    copyUtf8(g_ring[at % Kept], StepBytes, step);
    g_added.store(at + 1);
    if (!step.startsWith(u'['))
        g_keys.store(g_keys.load() + 1);
}

void clear()
{
    g_added.store(0);
    g_keys.store(0);
}

QStringList last()
{
    QStringList steps;
    const int added = g_added.load();
    for (int i = qMax(0, added - Kept); i < added; ++i)
        steps << QString::fromUtf8(g_ring[i % Kept]);
    return steps;
}

void installCrashReport()
{
#ifdef KELVARAN_SANITIZED
    // The sanitizer's own handler writes its report; ours comes after it, before the abort.
    __sanitizer_set_death_callback(writeSanitizerReport);
#else
    // A stack of its own for the handler: a run that overflows the stack (endless recursion) is
    // reported too. QtTest may have given the thread one already.
    static char handlerStack[256 * 1024];
    stack_t current = {};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t ours = {};
        ours.ss_sp = handlerStack;
        ours.ss_size = sizeof handlerStack;
        sigaltstack(&ours, nullptr);
    }
    void* preload[1];
    backtrace(preload, 1);
    for (size_t i = 0; i < kFatalSignals.size(); ++i) {
        struct sigaction action = {};
        action.sa_sigaction = onFatalSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        sigaction(kFatalSignals[i], &action, &g_previous[i]);
    }
#endif
}

} // namespace keylog

// --- the run

namespace {

// A key that opens a dialog does not come back until the dialog closes: the next step is
// already waiting then, and drives the dialog.
constexpr int NestedStepMs = 5;
constexpr int WaitStepMs = 2;
// How long the run waits for the window manager to activate a window, for the focus to settle
// after the keys, and for the windows to close at the end.
constexpr int ActivationWaitMs = 1000;
constexpr int FocusWaitMs = 3000;
constexpr int CloseWaitMs = 30000;
constexpr int CloseAttempts = 40;
// A step waits at most a few milliseconds for the next: ten seconds without one is a stall.
constexpr int StallMs = 10000;

// The window itself, or a window whose parent chain leads to it.
bool ownedBy(const QWidget* window, const QWidget* owner)
{
    for (const QWidget* w = window; w; w = w->parentWidget())
        if (w == owner)
            return true;
    return false;
}

bool isPromptBox(const QWidget* w)
{
    return w && w->objectName() == u"scriptedPromptBox"_s;
}

// File and print dialogs would take a "/" to the root of the file system: as root, a typed name
// would then be written anywhere. Elsewhere every key goes.
bool refusesSlash(const QWidget* target)
{
    const QWidget* window = target->window();
    return qobject_cast<const QFileDialog*>(window) || qobject_cast<const QAbstractPrintDialog*>(window);
}

} // namespace

RandomKeyRun::RandomKeyRun(RandomKeyOptions options) : m_options(std::move(options)), m_keys(m_options.seed)
{
}

QString RandomKeyRun::describe(const QWidget* w)
{
    if (!w)
        return u"nothing"_s;
    QString text = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        text += u" "_s + w->objectName();
    if (w->isWindow() && !w->windowTitle().isEmpty())
        text += u" «"_s + w->windowTitle() + u"»"_s;
    return text;
}

RandomKeyResult RandomKeyRun::exec()
{
    m_sinceStep.start();
    m_watchdog.setInterval(1000);
    connect(&m_watchdog, &QTimer::timeout, this, &RandomKeyRun::watch);
    m_watchdog.start();
    schedule(0);
    m_loop.exec();
    return m_result;
}

void RandomKeyRun::schedule(int ms)
{
    const quint64 id = ++m_serial;
    m_armed = id;
    QTimer::singleShot(ms, this, [this, id] {
        if (m_armed != id)
            return;
        m_armed = 0;
        tick();
    });
}

void RandomKeyRun::tick()
{
    m_sinceStep.start();
    switch (m_phase) {
    case Phase::Keys:
        keysStep();
        break;
    case Phase::Focus:
        focusStep();
        break;
    case Phase::Close:
        closeStep();
        break;
    case Phase::Done:
        break;
    }
}

QString RandomKeyRun::afterKeys() const
{
    const QStringList steps = keylog::last();
    return u" after key %1 (… "_s.arg(m_result.keys) +
           steps.mid(qMax(0, int(steps.size()) - 6)).join(u"  "_s) + u")"_s;
}

bool RandomKeyRun::waitedTooLong(int ms)
{
    if (!m_waiting.isValid())
        m_waiting.start();
    return m_waiting.elapsed() > ms;
}

QWidget* RandomKeyRun::keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // A message box answers itself once it is active: its keys are the answer drawn.
        if (isPromptBox(modal)) {
            m_waiting.invalidate();
            return nullptr;
        }
        // A window of the dialog's own (a grid's search list) may hold the keys instead.
        if (QWidget* active = QApplication::activeWindow(); active && ownedBy(active, modal)) {
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus : active;
        }
        if (QApplication::activeWindow() != modal) {
            if (!waitedTooLong(ActivationWaitMs))
                return nullptr;
            m_result.activated << describe(modal) + u" over "_s + describe(QApplication::activeWindow()) +
                                      afterKeys();
            modal->activateWindow();
            QApplication::setActiveWindow(modal);
        }
        QWidget* focus = modal->focusWidget();
        return focus && focus->isVisible() ? focus : modal;
    }
    QWidget* active = QApplication::activeWindow();
    if (!active) {
        if (!waitedTooLong(ActivationWaitMs))
            return nullptr;
        if (!m_options.home)
            return nullptr;
        m_result.activated << describe(m_options.home) + u" over nothing"_s + afterKeys();
        m_options.home->activateWindow();
        QApplication::setActiveWindow(m_options.home);
        active = m_options.home;
    }
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : active;
}

void RandomKeyRun::keysStep()
{
    if (m_result.keys >= m_options.keys) {
        m_phase = Phase::Focus;
        m_waiting.invalidate();
        schedule(0);
        return;
    }
    if (!m_lastWasOpening && m_options.nothingOpen && m_options.nothingOpen()) {
        m_lastWasOpening = true;
        ++m_result.openings;
        keylog::add(u"[open]"_s);
        schedule(WaitStepMs);
        m_options.open();
        return;
    }
    QWidget* target = keyTarget();
    if (!target) {
        schedule(WaitStepMs);
        return;
    }
    m_waiting.invalidate();
    m_lastWasOpening = false;
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !QApplication::activePopupWidget()) {
        m_dialogKeys = modal == m_dialog ? m_dialogKeys + 1 : 1;
        m_dialog = modal;
        if (m_dialogKeys > m_options.dialogKeyLimit) {
            schedule(WaitStepMs);
            rejectStuck(modal);
            return;
        }
    }
    RandomKey key = m_keys.next();
    while (key.key == Qt::Key_Slash && refusesSlash(target))
        key = m_keys.next();
    ++m_result.keys;
    keylog::add(keyName(key));
    send(target, key);
}

void RandomKeyRun::send(QWidget* target, const RandomKey& key)
{
    schedule(NestedStepMs);
    const quint64 armed = m_armed;
    // A click sends the release only while the widget lives (the press may have freed it).
    QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key.key), key.text, key.modifiers);
    // Back from the key with nothing run meanwhile: the next key comes after the work it queued.
    if (m_armed == armed && m_phase != Phase::Done)
        schedule(0);
}

void RandomKeyRun::rejectStuck(QWidget* dialog)
{
    m_result.stuckDialogs << describe(dialog) + u" after %1 keys"_s.arg(m_dialogKeys - 1);
    keylog::add(u"[rejected by force: "_s + describe(dialog) + u"]"_s);
    m_dialogKeys = 0;
    if (auto* d = qobject_cast<QDialog*>(dialog))
        d->reject();
    else
        dialog->close();
}

QString RandomKeyRun::focusOutsideActiveWindow()
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* active = QApplication::activeWindow();
    if (focus && focus->window() == active)
        return {};
    return u"the focus is on "_s + describe(focus) + u" (in "_s +
           describe(focus ? focus->window() : nullptr) + u"), the active window is "_s + describe(active);
}

void RandomKeyRun::focusStep()
{
    // A message box or a pop-up still up goes first: the focus is judged once they are gone.
    const bool settled =
        !isPromptBox(QApplication::activeModalWidget()) && !QApplication::activePopupWidget();
    const QString fault = !settled
                              ? u"a message box or pop-up is still up"_s
                              : (m_options.focusFault ? m_options.focusFault() : focusOutsideActiveWindow());
    if (!fault.isEmpty() && !waitedTooLong(FocusWaitMs)) {
        schedule(WaitStepMs);
        return;
    }
    m_result.focusFault = fault;
    m_phase = Phase::Close;
    m_waiting.invalidate();
    schedule(0);
}

void RandomKeyRun::closeStep()
{
    if (!m_waiting.isValid())
        m_waiting.start();
    // Armed first: whatever is closed below may ask a question, or open a dialog, before it returns.
    schedule(WaitStepMs);
    QWidget* target = QApplication::activePopupWidget();
    if (!target) {
        target = QApplication::activeModalWidget();
        // A message box is answered by itself.
        if (isPromptBox(target))
            return;
    }
    if (target) {
        if (target != m_closing) {
            m_closing = target;
            m_closeAttempts = 0;
        }
        if (++m_closeAttempts > CloseAttempts) {
            m_result.leftOpen << describe(target);
            target->hide();
        } else if (auto* d = qobject_cast<QDialog*>(target)) {
            d->reject();
        } else {
            target->close();
        }
        return;
    }
    const bool closed = !m_options.closeScreens || m_options.closeScreens();
    if (m_phase == Phase::Done)
        return;
    if (closed || m_waiting.elapsed() > CloseWaitMs) {
        if (!closed)
            m_result.leftOpen << u"screens still open after %1 s"_s.arg(CloseWaitMs / 1000);
        finish();
    }
}

void RandomKeyRun::watch()
{
    if (m_phase == Phase::Done || m_sinceStep.elapsed() < StallMs)
        return;
    const QString stall =
        u"no step for %1 s after key %2 (phase %3); modal: %4, active: %5, focus: %6"_s
            .arg(m_sinceStep.elapsed() / 1000)
            .arg(m_result.keys)
            .arg(int(m_phase))
            .arg(describe(QApplication::activeModalWidget()), describe(QApplication::activeWindow()),
                 describe(QApplication::focusWidget()));
    qWarning("random keys: %s", qPrintable(stall));
    m_result.stalls << stall;
    m_sinceStep.start();
    schedule(0);
}

void RandomKeyRun::finish()
{
    m_watchdog.stop();
    m_armed = 0;
    m_phase = Phase::Done;
    m_loop.quit();
}

} // namespace testsupport
