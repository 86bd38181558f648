#pragma once

#include <QLockFile>
#include <QString>

namespace shell {

// Keeps a second copy of the program from opening the same data folder.
class SingleInstance {
public:
    enum class Outcome { Acquired, HeldElsewhere, CannotWrite };

    explicit SingleInstance(const QString& lockFilePath);
    // Acquired when this process now holds the lock (a lock left by a crashed process is taken
    // over); HeldElsewhere when another copy runs on the folder; CannotWrite when the lock file
    // cannot be made at all (a read-only or missing folder).
    Outcome tryAcquire();
    bool acquire() { return tryAcquire() == Outcome::Acquired; }

    static QString alreadyRunningText();  // "اين برنامه در حال اجرا مي باشد"
    static QString alreadyRunningTitle(); // "اخطار! سيستم کلواران"
    // Names the folder the program cannot write in.
    static QString cannotWriteText(const QString& folder);

private:
    QLockFile m_lock;
};

} // namespace shell
