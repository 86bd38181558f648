// The phone's wireless network through a stand-in nmcli on a temporary PATH: the commands it is
// given, and the messages when NetworkManager or a Wi-Fi device is missing.
#include "sms/phone_network.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPhoneNetwork : public QObject {
    Q_OBJECT

private slots:
    void commands_data();
    void commands();
};

void TestPhoneNetwork::commands_data()
{
    QTest::addColumn<QString>("devices"); // what `nmcli -t -f TYPE device` prints; "none": no nmcli
    QTest::addColumn<bool>("setUp");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("arguments"); // of the second call, joined by "|"
    QTest::addColumn<QString>("message");
    QTest::newRow("hotspot") << u"ethernet\nwifi\nloopback"_s << true << true
                             << u"device|wifi|hotspot|con-name|Kelvaran|ssid|KelvaranA1B2|password|57204863"_s
                             << u"شبکه بي سيم KelvaranA1B2 با رمز 57204863 ساخته شد"_s;
    QTest::newRow("bring up") << u"wifi"_s << false << true << u"connection|up|Kelvaran"_s
                              << u"شبکه بي سيم KelvaranA1B2 برقرار شد"_s;
    QTest::newRow("no wifi") << u"ethernet\nloopback"_s << true << false << QString()
                             << u"هيچ کارت شبکه بي سيم (Wi-Fi) روي اين کامپيوتر پيدا نشد"_s;
    QTest::newRow("no nmcli")
        << u"none"_s << true << false << QString()
        << u"NetworkManager (برنامه nmcli) روي اين کامپيوتر نصب نيست؛ ارتباط بي سيم با موبايل ساخته نمي شود"_s;
}

void TestPhoneNetwork::commands()
{
    QFETCH(QString, devices);
    QFETCH(bool, setUp);
    QFETCH(bool, ok);
    QFETCH(QString, arguments);
    QFETCH(QString, message);
    QTemporaryDir bin;
    // For the "none" row no script is written, so the search path holds no nmcli.
    if (devices != u"none") {
        QFile f(bin.filePath(u"nmcli"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script answers a first argument of -t by printing each device on its own line. The
        // newlines become "' '", so "ethernet\nwifi" turns into printf '%s\n' 'ethernet' 'wifi'.
        // Any other call writes its arguments, joined by |, to the file args next to the script.
        f.write(u"#!/bin/sh\nif [ \"$1\" = -t ]; then printf '%s\\n' '"_s.toUtf8() +
                devices.toUtf8().replace('\n', "' '") +
                "'; exit 0; fi\n(IFS='|'; echo \"$*\") > \"$(dirname \"$0\")/args\"\n");
        f.close();
        // The owner execute bit lets the script run when it is found on the search path.
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // A1B2 reappears at the end of the ssid in the expected arguments. Only the temporary
    // directory is searched for nmcli.
    const sms::PhoneNetwork network(u"A1B2"_s, {bin.path()});
    // setUp creates the hotspot connection, while start brings up an existing one. The data rows
    // choose between them.
    const sms::NetworkResult r = setUp ? network.setUp() : network.start();
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.message, message);
    QFile args(bin.filePath(u"args"_s));
    // An empty expected argument string means the second call must never happen, so no args file
    // may exist.
    if (arguments.isEmpty()) {
        QVERIFY(!args.exists());
        return;
    }
    QVERIFY(args.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(args.readAll()).trimmed(), arguments);
}

QTEST_GUILESS_MAIN(TestPhoneNetwork)
#include "tst_phone_network.moc"
