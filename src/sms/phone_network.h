#pragma once

#include <QString>
#include <QStringList>

namespace sms {

// The wireless network the computer offers the phone, through NetworkManager (nmcli): set up a
// hotspot named "Kelvaran" + the installation's four characters with the fixed password, and bring
// it up again later.
inline const QString PhoneNetworkPassword = QStringLiteral("57204863");
inline const QString PhoneNetworkConnection = QStringLiteral("Kelvaran");

struct NetworkResult {
    bool ok = false;
    QString message; // for the user: what was done, or why not
};

class PhoneNetwork {
public:
    // `searchPath` lists where nmcli is looked for (empty: PATH); `suffix` is the installation's
    // four characters.
    explicit PhoneNetwork(QString suffix, QStringList searchPath = {});

    QString ssid() const { return QStringLiteral("Kelvaran") + m_suffix; }
    NetworkResult setUp() const; // "ايجاد ارتباط با موبايل"
    NetworkResult start() const; // "برقراري اتصال با موبايل"

private:
    NetworkResult run(const QStringList& arguments, const QString& done) const;

    QString m_suffix;
    QStringList m_searchPath;
};

// Four characters that stay the same on this computer (from its machine id).
QString installationSuffix();

} // namespace sms
