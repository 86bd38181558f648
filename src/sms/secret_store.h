#pragma once

#include <QString>

#include <optional>

namespace sms {

// The desktop's secret store (Secret Service or KWallet through QtKeychain) for the SMS panel's
// password. Every call waits for the store at most a few seconds; a desktop without one answers
// "not stored" and the caller keeps the password in the company file after telling the user.
class SecretStore {
public:
    explicit SecretStore(QString service = QStringLiteral("Kelvaran"));
    virtual ~SecretStore() = default;

    // True when the store took the value.
    virtual bool write(const QString& key, const QString& value, QString* error = nullptr) const;
    virtual std::optional<QString> read(const QString& key) const;
    virtual bool remove(const QString& key) const;

private:
    QString m_service;
};

// The key a company's panel password is kept under.
QString panelPasswordKey(const QString& companyDb);

// Where the settings screen keeps the panel password: the secret store when it takes it (the
// database column is then emptied), otherwise the database column.
struct PasswordPlace {
    bool inSecretStore = false;
    QString storedInDatabase; // what FPsswrd gets
    QString warning;          // for the user when the password stays in clear text
};
PasswordPlace placePanelPassword(const SecretStore& store, const QString& companyDb, const QString& password);
// The password to use: the database column when it has one, otherwise the secret store's.
QString panelPassword(const SecretStore& store, const QString& companyDb, const QString& fromDatabase);

} // namespace sms
