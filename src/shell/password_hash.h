#pragma once

#include <QString>

namespace shell {

// Stored passwords. A new password is kept as a salted PBKDF2-SHA256 digest in a text that
// names its own method, iterations and salt: "pbkdf2-sha256$<iterations>$<salt>$<digest>"
// (salt and digest in base64). Older books keep the decimal code units of the password; such a
// value still matches once and the caller then rewrites it in the new form.
// Leading and trailing blanks of a typed password never count.
namespace passwords {

QString Hash(const QString& typed);
bool Matches(const QString& stored, const QString& typed);
// True for a value in the old decimal form, which should be rewritten after a good log-on.
bool NeedsRehash(const QString& stored);
// The old form: each 16-bit code unit of the trimmed password in decimal, concatenated.
QString LegacyCode(const QString& typed);

} // namespace passwords

} // namespace shell
