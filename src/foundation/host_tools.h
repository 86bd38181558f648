#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Starts the desktop programs the bookkeeper reaches from Kelvaran (calculator, word processor,
// browser, file manager, system settings) and drives the keyboard lock lights. Each routine
// tries the Linux equivalents in order and starts the first one installed; when none is, the
// result carries the Persian text the screen shows. Nothing here ever throws.
//
// `searchPath` lists the folders to look in; empty means the PATH of the process.
namespace foundation {

struct HostCommand {
    QString program;       // a name looked up in the search path
    QStringList arguments; // given to the program as they are
};

struct HostResult {
    bool started = false;
    QString program; // full path of the program that was started
    QString message; // for the user when nothing was started; empty on success
};

// Starts the first installed of `candidates`, detached from Kelvaran.
HostResult StartFirstInstalled(const QList<HostCommand>& candidates, const QString& notInstalledMessage,
                               const QStringList& searchPath = {});

HostResult OpenCalculator(const QStringList& searchPath = {});
HostResult OpenWordProcessor(const QStringList& searchPath = {});
// A web address or a file, in the desktop's program for it.
HostResult openUrl(const QString& url, const QStringList& searchPath = {});
HostResult openFolder(const QString& folder, const QStringList& searchPath = {});
HostResult OpenDateTimeSettings(const QStringList& searchPath = {});
HostResult OpenPrinterSettings(const QStringList& searchPath = {});
HostResult OpenRegionSettings(const QStringList& searchPath = {});
HostResult OpenKeyboardSettings(const QStringList& searchPath = {});

enum LockKey : int { CapsLock = 0, NumLock = 1, ScrollLock = 2 };

// Turns a lock key on or off as far as the desktop allows: numlockx for Num Lock, otherwise
// the state read with xset and one press of the key with xdotool when it differs. True when the
// key is known to be in the requested state afterwards; false when no tool could do it (no
// message: the user loses nothing).
bool SetLockKey(int key, bool on, const QStringList& searchPath = {});

} // namespace foundation
