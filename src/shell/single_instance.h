#pragma once

#include <QLockFile>
#include <QString>

namespace shell {

// Keeps a second copy of the program from opening the same data folder.
class SingleInstance {
public:
    explicit SingleInstance(const QString& lockFilePath);
    // True when this process now holds the lock. A lock left by a crashed process is taken over.
    bool acquire();

    static QString alreadyRunningText();  // "اين برنامه در حال اجرا مي باشد"
    static QString alreadyRunningTitle(); // "اخطار! سيستم کلواران"

private:
    QLockFile m_lock;
};

} // namespace shell
