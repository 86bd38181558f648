/*
 * Turns a typed password into a PBKDF2-SHA256 record that names its own method, iteration count,
 * salt and digest, and checks a typed password against that record or against the older
 * decimal-code form. Hash makes a new random salt for each call. Matches reads the count and salt
 * back from the record, so a record made with another iteration count still checks.
 */
#include "shell/password_hash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace shell::passwords {

namespace {

QString method()
{
    return QStringLiteral("pbkdf2-sha256");
}
constexpr int kIterations = 120000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

QByteArray derive(const QString& typed, const QByteArray& salt, int iterations)
{
    // Trimming here means blanks around a typed password never count, for both Hash and Matches.
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, typed.trimmed().toUtf8(), salt,
                                              iterations, kDigestBytes);
}

// Compares without stopping at the first difference, so timing tells nothing about the digest.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte difference is ORed in, so the loop always runs the full length; only a length
    // mismatch returns early.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString Hash(const QString& typed)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Fills kSaltBytes / 4 = 4 words of 32 bits, which is exactly the 16 bytes of the salt.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray digest = derive(typed, salt, kIterations);
    return method() + u'$' + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) +
           u'$' + QString::fromLatin1(digest.toBase64());
}

bool NeedsRehash(const QString& stored)
{
    return !stored.startsWith(method() + u'$');
}

bool Matches(const QString& stored, const QString& typed)
{
    // The old form of an empty password is empty: it never opened the books by itself.
    if (NeedsRehash(stored))
        return !stored.trimmed().isEmpty() && stored == LegacyCode(typed);
    const QStringList parts = stored.split(u'$');
    // Base64 never contains '$', so a well-formed record splits into exactly four parts: method,
    // iterations, salt and digest.
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts.at(1).toInt(&ok);
    // A count that is not a number, or is below 1, is refused without deriving anything.
    if (!ok || iterations < 1)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    const QByteArray digest = QByteArray::fromBase64(parts.at(3).toLatin1());
    return sameBytes(derive(typed, salt, iterations), digest);
}

QString LegacyCode(const QString& typed)
{
    QString code;
    // Example: "ab" gives "97" then "98", so the code is "9798".
    for (const QChar c : typed.trimmed())
        code += QString::number(c.unicode());
    return code;
}

} // namespace shell::passwords
