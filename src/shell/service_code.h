#pragma once

#include <QString>

namespace shell {

// The service log-on "Admin" of this installation. There is no built-in code: the log-on works
// only after a code has been set, and the code is kept only as a salted digest in a file of the
// data folder. The password typed at log-on is the code followed by the working date's month
// and day ("mmdd").
class ServiceCode {
public:
    explicit ServiceCode(QString filePath);

    bool isSet() const;
    // Stores the digest of `code`. An installed code is replaced only by one who knows it:
    // `current` must be that code. False when the code is blank, the current code is wrong or
    // the file cannot be written.
    bool set(const QString& code, const QString& current = {});
    // The code itself (not the log-on password with its month and day).
    bool matches(const QString& code) const;
    bool matchesLogOn(const QString& typedPassword, const QString& workingDate) const;

    static QString userName(); // "Admin"

private:
    QString m_file;
};

} // namespace shell
