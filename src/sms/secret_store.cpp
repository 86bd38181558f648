/*
 * Keeps the SMS panel password in the system keychain through QtKeychain when built with
 * KELVARAN_HAS_KEYCHAIN; without it, writes report an error and reads and removals fail. Each
 * keychain job runs synchronously through finish, which spins a local event loop for up to WaitMs.
 * placePanelPassword puts a password in the keychain when it can. Otherwise it returns the
 * password for storing in the database, together with a warning. panelPassword prefers a stored
 * database value over the keychain.
 */
#include "sms/secret_store.h"

#include <QEventLoop>
#include <QTimer>

#ifdef KELVARAN_HAS_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace sms {

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 5000;

#ifdef KELVARAN_HAS_KEYCHAIN
// Runs a job to its end or to the time limit; true when it ended without an error.
bool finish(QKeychain::Job& job, QString* error)
{
    // The job lives on the caller's stack, so auto-deletion after finishing would delete it a
    // second time.
    job.setAutoDelete(false);
    QEventLoop loop;
    bool done = false;
    // The connection is made before start, so a job that finishes inside start is seen and exec is
    // skipped; the single-shot timer bounds the wait.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer::singleShot(WaitMs, &loop, &QEventLoop::quit);
    job.start();
    if (!done)
        loop.exec();
    if (!done) {
        if (error)
            *error = u"پاسخي از محل نگهداري رمزها نرسيد"_s;
        return false;
    }
    if (job.error() != QKeychain::NoError) {
        if (error)
            *error = job.errorString();
        return false;
    }
    return true;
}
#endif

} // namespace

SecretStore::SecretStore(QString service) : m_service(std::move(service)) {}

bool SecretStore::write(const QString& key, const QString& value, QString* error) const
{
#ifdef KELVARAN_HAS_KEYCHAIN
    QKeychain::WritePasswordJob job(m_service);
    // With the insecure fallback off, a missing keychain makes the write fail rather than store
    // the text elsewhere.
    job.setInsecureFallback(false);
    job.setKey(key);
    job.setTextData(value);
    return finish(job, error);
#else
    Q_UNUSED(key)
    Q_UNUSED(value)
    if (error)
        *error = u"اين نسخه برنامه بدون محل نگهداري رمزها ساخته شده است"_s;
    return false;
#endif
}

std::optional<QString> SecretStore::read(const QString& key) const
{
#ifdef KELVARAN_HAS_KEYCHAIN
    QKeychain::ReadPasswordJob job(m_service);
    job.setInsecureFallback(false);
    job.setKey(key);
    if (!finish(job, nullptr))
        return std::nullopt;
    return job.textData();
#else
    Q_UNUSED(key)
    return std::nullopt;
#endif
}

bool SecretStore::remove(const QString& key) const
{
#ifdef KELVARAN_HAS_KEYCHAIN
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    return finish(job, nullptr);
#else
    Q_UNUSED(key)
    return false;
#endif
}

QString panelPasswordKey(const QString& companyDb)
{
    return companyDb + u"/FPsswrd"_s;
}

PasswordPlace placePanelPassword(const SecretStore& store, const QString& companyDb, const QString& password)
{
    PasswordPlace place;
    // An empty password removes any stored key and returns a place with neither the keychain flag
    // nor a database value.
    if (password.isEmpty()) {
        store.remove(panelPasswordKey(companyDb));
        return place;
    }
    QString error;
    if (store.write(panelPasswordKey(companyDb), password, &error)) {
        place.inSecretStore = true;
        return place;
    }
    // The keychain refused, so the caller gets the password back to keep in the database, plus a
    // warning that includes the keychain's error.
    place.storedInDatabase = password;
    place.warning = u"محل امن نگهداري رمزها در اين کامپيوتر در دسترس نيست ("_s + error +
                    u")؛ رمز پنل پيامکي بدون رمزگذاري در پرونده دفتر نگه داشته مي شود."_s;
    return place;
}

QString panelPassword(const SecretStore& store, const QString& companyDb, const QString& fromDatabase)
{
    // A non-empty database value wins; otherwise the keychain value is used, or an empty string
    // when reading fails.
    if (!fromDatabase.isEmpty())
        return fromDatabase;
    return store.read(panelPasswordKey(companyDb)).value_or(QString());
}

} // namespace sms
