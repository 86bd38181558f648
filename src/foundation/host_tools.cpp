/*
 * Starts desktop helper programs and switches keyboard lock keys by running external programs.
 * Each Open… routine hands an ordered list of candidates to StartFirstInstalled. That routine
 * looks each name up in the search path and starts the first one it finds, detached and not waited
 * on. SetLockKey instead runs short helpers and waits for them through runAndWait: numlockx for
 * Num Lock, otherwise xset to read the current state and xdotool to press the key.
 */
#include "foundation/host_tools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace foundation {

namespace {

QString findProgram(const QString& name, const QStringList& searchPath)
{
    // With an empty list, QStandardPaths::findExecutable searches the system PATH. An empty result
    // means the program was not found.
    return QStandardPaths::findExecutable(name, searchPath);
}

// Runs a short helper and waits for it; false when it is missing, hangs or fails.
bool runAndWait(const QString& program, const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // The helper gets 3 seconds. A program that fails to start also makes waitForFinished return
    // false, so it lands here too.
    if (!process.waitForFinished(3000)) {
        // The hung process is killed and given up to a second to end before the QProcess object is
        // destroyed.
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    // A crash or a nonzero exit code counts as failure, even when output was read.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// "on"/"off" of one lock key in `xset q` output; -1 when it is not there.
int lockStateFromXset(const QByteArray& output, int key)
{
    // The order matches the LockKey values, so `key` (0..2, checked by SetLockKey) indexes this
    // array directly.
    static const QString names[] = {u"Caps Lock"_s, u"Num Lock"_s, u"Scroll Lock"_s};
    // The name is escaped so its space matches literally. A line such as "Num Lock:    off"
    // matches, with "off" as capture 1.
    const QRegularExpression pattern(QRegularExpression::escape(names[key]) + u":\\s*(on|off)"_s);
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(output));
    if (!match.hasMatch())
        return -1;
    return match.captured(1) == u"on"_s ? 1 : 0;
}

} // namespace

HostResult StartFirstInstalled(const QList<HostCommand>& candidates, const QString& notInstalledMessage,
                               const QStringList& searchPath)
{
    QStringList failed;
    // Candidates are tried in list order. One that is not installed is skipped without any record.
    for (const HostCommand& command : candidates) {
        const QString path = findProgram(command.program, searchPath);
        if (path.isEmpty())
            continue;
        if (QProcess::startDetached(path, command.arguments))
            return {true, path, QString()};
        // A program that was found but could not be started is remembered, and the loop moves on
        // to the next candidate.
        failed << command.program;
    }
    // A failed start outranks "not installed" in the message. For example, if kcalc was found but
    // failed and every other calculator is missing, the message names kcalc.
    if (!failed.isEmpty())
        return {false, QString(), u"اجراي برنامه %1 ممكن نشد."_s.arg(failed.first())};
    return {false, QString(), notInstalledMessage};
}

HostResult OpenCalculator(const QStringList& searchPath)
{
    return StartFirstInstalled({{u"gnome-calculator"_s, {}},
                                {u"kcalc"_s, {}},
                                {u"mate-calc"_s, {}},
                                {u"galculator"_s, {}},
                                {u"qalculate-gtk"_s, {}},
                                {u"qalculate-qt"_s, {}},
                                {u"xcalc"_s, {}}},
                               u"ماشين حساب روي اين سيستم نصب نشده است."_s, searchPath);
}

HostResult OpenWordProcessor(const QStringList& searchPath)
{
    // LibreOffice gets "--writer" so that it opens the word processor directly; lowriter needs no
    // argument.
    return StartFirstInstalled({{u"libreoffice"_s, {u"--writer"_s}},
                                {u"lowriter"_s, {}},
                                {u"abiword"_s, {}},
                                {u"calligrawords"_s, {}}},
                               u"برنامه واژه پرداز روي اين سيستم نصب نشده است."_s, searchPath);
}

HostResult openUrl(const QString& url, const QStringList& searchPath)
{
    // There is only one candidate, so the result is either a start of xdg-open, its failed-start
    // message, or the not-installed text.
    return StartFirstInstalled(
        {{u"xdg-open"_s, {url}}},
        u"برنامه‌اي براي باز كردن اين نشاني روي اين سيستم نصب نشده است."_s,
        searchPath);
}

HostResult openFolder(const QString& folder, const QStringList& searchPath)
{
    return StartFirstInstalled(
        {{u"xdg-open"_s, {folder}}},
        u"برنامه‌اي براي باز كردن پوشه روي اين سيستم نصب نشده است."_s,
        searchPath);
}

HostResult OpenDateTimeSettings(const QStringList& searchPath)
{
    return StartFirstInstalled({{u"gnome-control-center"_s, {u"datetime"_s}},
                                {u"systemsettings"_s, {u"kcm_clock"_s}},
                                {u"cinnamon-settings"_s, {u"calendar"_s}},
                                {u"time-admin"_s, {}}},
                               u"تنظيم تاريخ و ساعت روي اين سيستم در دسترس نيست."_s, searchPath);
}

HostResult OpenPrinterSettings(const QStringList& searchPath)
{
    // The last fallback opens the local CUPS web page through xdg-open when no printer tool is
    // installed.
    return StartFirstInstalled({{u"system-config-printer"_s, {}},
                                {u"gnome-control-center"_s, {u"printers"_s}},
                                {u"systemsettings"_s, {u"kcm_printer_manager"_s}},
                                {u"xdg-open"_s, {u"http://localhost:631/printers/"_s}}},
                               u"تنظيم چاپگرها روي اين سيستم در دسترس نيست."_s, searchPath);
}

HostResult OpenRegionSettings(const QStringList& searchPath)
{
    return StartFirstInstalled({{u"gnome-control-center"_s, {u"region"_s}},
                                {u"systemsettings"_s, {u"kcm_regionandlang"_s}},
                                {u"cinnamon-settings"_s, {u"region"_s}}},
                               u"تنظيمات منطقه و زبان روي اين سيستم در دسترس نيست."_s, searchPath);
}

HostResult OpenKeyboardSettings(const QStringList& searchPath)
{
    return StartFirstInstalled({{u"gnome-control-center"_s, {u"keyboard"_s}},
                                {u"systemsettings"_s, {u"kcm_keyboard"_s}},
                                {u"cinnamon-settings"_s, {u"keyboard"_s}},
                                {u"mate-keyboard-properties"_s, {}}},
                               u"تنظيمات صفحه كليد روي اين سيستم در دسترس نيست."_s, searchPath);
}

bool SetLockKey(int key, bool on, const QStringList& searchPath)
{
    // An out-of-range key is refused before any program runs, which also keeps the array lookups
    // below within 0..2.
    if (key < CapsLock || key > ScrollLock)
        return false;
    if (key == NumLock) {
        const QString numlockx = findProgram(u"numlockx"_s, searchPath);
        // If numlockx is missing or fails, Num Lock falls through to the same xset and xdotool
        // path as the other keys.
        if (!numlockx.isEmpty() && runAndWait(numlockx, {on ? u"on"_s : u"off"_s}))
            return true;
    }
    const QString xset = findProgram(u"xset"_s, searchPath);
    QByteArray state;
    if (xset.isEmpty() || !runAndWait(xset, {u"q"_s}, &state))
        return false;
    const int current = lockStateFromXset(state, key);
    // A negative value means the xset output has no line for this key.
    if (current < 0)
        return false;
    // The key is already in the requested state, so no key press is sent.
    if (current == (on ? 1 : 0))
        return true;
    const QString xdotool = findProgram(u"xdotool"_s, searchPath);
    static const QString keyNames[] = {u"Caps_Lock"_s, u"Num_Lock"_s, u"Scroll_Lock"_s};
    // One press toggles the key. True here means only that xdotool exited with code 0; the state
    // is not read again afterwards.
    return !xdotool.isEmpty() && runAndWait(xdotool, {u"key"_s, keyNames[key]});
}

} // namespace foundation
