/*
 * Drives NetworkManager's nmcli to create and bring up the hotspot offered to the phone. Each
 * action goes through run. run finds nmcli on the search path and checks, with a first nmcli call,
 * that a device of type wifi exists. It then runs the action and returns either the done message
 * or a failure text that includes nmcli's stderr. installationSuffix derives the four-character
 * SSID suffix from the machine id.
 */
#include "sms/phone_network.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>

namespace sms {

using namespace Qt::StringLiterals;

namespace {

constexpr int WaitMs = 30000;

struct Output {
    bool ok = false;
    QString out;
    QString err;
};

Output runNmcli(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    Output o;
    // Starting and finishing each get up to WaitMs; on a timeout the process is killed and its
    // output is never read.
    if (!p.waitForStarted(WaitMs) || !p.waitForFinished(WaitMs)) {
        p.kill();
        p.waitForFinished(1000);
        o.err = u"nmcli پاسخ نداد"_s;
        return o;
    }
    // Success needs both a normal exit and exit code 0; a crash counts as failure even if output
    // was produced.
    o.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    o.out = QString::fromUtf8(p.readAllStandardOutput());
    o.err = QString::fromUtf8(p.readAllStandardError()).trimmed();
    return o;
}

} // namespace

PhoneNetwork::PhoneNetwork(QString suffix, QStringList searchPath)
    : m_suffix(std::move(suffix)), m_searchPath(std::move(searchPath))
{
}

NetworkResult PhoneNetwork::run(const QStringList& arguments, const QString& done) const
{
    const QString nmcli = QStandardPaths::findExecutable(u"nmcli"_s, m_searchPath);
    if (nmcli.isEmpty())
        return {
            false,
            u"NetworkManager (برنامه nmcli) روي اين کامپيوتر نصب نيست؛ ارتباط بي سيم با موبايل ساخته نمي شود"_s};
    // Terse output with only the TYPE field prints one device type per line, so a line exactly
    // "wifi" shows that a wireless device exists.
    const Output devices = runNmcli(nmcli, {u"-t"_s, u"-f"_s, u"TYPE"_s, u"device"_s});
    if (!devices.ok)
        return {false, u"NetworkManager در حال اجرا نيست: "_s + devices.err};
    if (!devices.out.split(u'\n').contains(u"wifi"_s))
        return {false, u"هيچ کارت شبکه بي سيم (Wi-Fi) روي اين کامپيوتر پيدا نشد"_s};
    const Output o = runNmcli(nmcli, arguments);
    if (!o.ok)
        return {false, u"ارتباط بي سيم برقرار نشد: "_s + o.err};
    return {true, done};
}

NetworkResult PhoneNetwork::setUp() const
{
    return run({u"device"_s, u"wifi"_s, u"hotspot"_s, u"con-name"_s, PhoneNetworkConnection, u"ssid"_s,
                ssid(), u"password"_s, PhoneNetworkPassword},
               u"شبکه بي سيم "_s + ssid() + u" با رمز "_s + PhoneNetworkPassword + u" ساخته شد"_s);
}

NetworkResult PhoneNetwork::start() const
{
    return run({u"connection"_s, u"up"_s, PhoneNetworkConnection},
               u"شبکه بي سيم "_s + ssid() + u" برقرار شد"_s);
}

QString installationSuffix()
{
    // An empty machine id gives "0000"; otherwise the first four hex digits of its SHA-1 are used
    // in upper case, so the SSID stays the same on this computer.
    const QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty())
        return u"0000"_s;
    return QString::fromLatin1(QCryptographicHash::hash(id, QCryptographicHash::Sha1).toHex().left(4))
        .toUpper();
}

} // namespace sms
