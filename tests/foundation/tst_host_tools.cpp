/*
 * Checks the helpers that start desktop programs by pointing them at a temporary folder of small
 * shell scripts instead of the real search path. Each script appends its name and arguments to one
 * log file, so a test reads back which program ran and with what arguments. init empties the log
 * and the script folder before every test, so scripts written by one test never count in another.
 * Where the helper returns before the program has run, QTRY_COMPARE polls the log; the lock-key
 * checks read it at once.
 */
#include "foundation/host_tools.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace foundation;

namespace {

// A stand-in program: appends its name and arguments to `log` and prints `output`.
void writeFakeProgram(const QString& folder, const QString& name, const QString& log,
                      const QString& output = QString(), bool executable = true)
{
    QFile file(folder + u'/' + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // $* joins the arguments with spaces, so a call logs one line such as the program's name
    // followed by a URL.
    QString script = u"#!/bin/sh\necho \"%1 $*\" >> '%2'\n"_s.arg(name, log);
    // The optional output lets a script play a status tool whose printed report the helper parses.
    if (!output.isEmpty())
        script += u"printf '%s\\n' '%1'\n"_s.arg(output);
    file.write(script.toUtf8());
    file.close();
    // Without the owner execute bit the file exists but cannot run; noCalculatorInstalled uses
    // this to show that such a file is not taken as installed.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

QString readLog(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // trimmed drops the last newline, so a single call compares equal to its line; a missing log
    // reads as empty.
    return QString::fromUtf8(file.readAll()).trimmed();
}

} // namespace

class TestHostTools : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(m_bin.isValid());
        QVERIFY(m_logs.isValid());
        m_log = m_logs.filePath(u"run.log"_s);
        // Old scripts must go because the helpers take the first candidate they find.
        QFile::remove(m_log);
        for (const QString& name : QDir(m_bin.path()).entryList(QDir::Files))
            QFile::remove(m_bin.filePath(name));
    }

    void calculatorStarted()
    {
        writeFakeProgram(m_bin.path(), u"galculator"_s, m_log);
        const HostResult result = OpenCalculator({m_bin.path()});
        QVERIFY(result.started);
        // The helper reports the full path of the program it found, not just its name.
        QCOMPARE(result.program, m_bin.filePath(u"galculator"_s));
        QVERIFY(result.message.isEmpty());
        QTRY_COMPARE(readLog(m_log), u"galculator"_s);
    }

    void firstInstalledCalculatorWins()
    {
        // Two candidates are written, and the one written second is started: the choice follows
        // the helper's own order of candidates, not the order the files were created.
        writeFakeProgram(m_bin.path(), u"xcalc"_s, m_log);
        writeFakeProgram(m_bin.path(), u"kcalc"_s, m_log);
        const HostResult result = OpenCalculator({m_bin.path()});
        QVERIFY(result.started);
        QCOMPARE(result.program, m_bin.filePath(u"kcalc"_s));
        QTRY_COMPARE(readLog(m_log), u"kcalc"_s);
    }

    void noCalculatorInstalled_data()
    {
        QTest::addColumn<bool>("fileWithoutExecuteBit");
        QTest::newRow("empty folder") << false;
        QTest::newRow("a file that cannot run") << true;
    }
    void noCalculatorInstalled()
    {
        QFETCH(bool, fileWithoutExecuteBit);
        if (fileWithoutExecuteBit)
            writeFakeProgram(m_bin.path(), u"gnome-calculator"_s, m_log, QString(), false);
        const HostResult result = OpenCalculator({m_bin.path()});
        QVERIFY(!result.started);
        QVERIFY(result.program.isEmpty());
        // With nothing runnable, no program path is reported and the message text is the one
        // returned.
        QCOMPARE(result.message, u"ماشين حساب روي اين سيستم نصب نشده است."_s);
    }

    void urlAndFolderGoToXdgOpen()
    {
        writeFakeProgram(m_bin.path(), u"xdg-open"_s, m_log);
        QVERIFY(openUrl(u"https://example.org/help"_s, {m_bin.path()}).started);
        QTRY_COMPARE(readLog(m_log), u"xdg-open https://example.org/help"_s);
        // The log is cleared between the two calls so each compare sees exactly one line.
        QFile::remove(m_log);
        QVERIFY(openFolder(u"/tmp/BackUp"_s, {m_bin.path()}).started);
        QTRY_COMPARE(readLog(m_log), u"xdg-open /tmp/BackUp"_s);
    }

    void wordProcessorGetsItsArguments()
    {
        writeFakeProgram(m_bin.path(), u"libreoffice"_s, m_log);
        QVERIFY(OpenWordProcessor({m_bin.path()}).started);
        // The logged line shows the helper passes its own argument after the program name.
        QTRY_COMPARE(readLog(m_log), u"libreoffice --writer"_s);
    }

    void settingsPanelsSayWhenMissing()
    {
        // The folder is empty here, so the date-time panel is not started and a message explains
        // why; once a script exists, the region panel starts with its own argument.
        const HostResult result = OpenDateTimeSettings({m_bin.path()});
        QVERIFY(!result.started);
        QVERIFY(!result.message.isEmpty());
        writeFakeProgram(m_bin.path(), u"gnome-control-center"_s, m_log);
        QVERIFY(OpenRegionSettings({m_bin.path()}).started);
        QTRY_COMPARE(readLog(m_log), u"gnome-control-center region"_s);
    }

    void numLockThroughNumlockx_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("logged");
        QTest::newRow("on") << true << u"numlockx on"_s;
        QTest::newRow("off") << false << u"numlockx off"_s;
    }
    void numLockThroughNumlockx()
    {
        QFETCH(bool, on);
        QFETCH(QString, logged);
        writeFakeProgram(m_bin.path(), u"numlockx"_s, m_log);
        // With the direct tool present, one call carrying on or off is made and no state query is
        // logged.
        QVERIFY(SetLockKey(NumLock, on, {m_bin.path()}));
        QCOMPARE(readLog(m_log), logged);
    }

    // Without numlockx: the key is pressed only when its light differs from the wish.
    void lockKeyPressedOnlyWhenDifferent_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("logged");
        QTest::newRow("Caps Lock off, wanted on")
            << int(CapsLock) << true << u"xset q\nxdotool key Caps_Lock"_s;
        QTest::newRow("Caps Lock off, wanted off") << int(CapsLock) << false << u"xset q"_s;
        QTest::newRow("Num Lock already on") << int(NumLock) << true << u"xset q"_s;
        QTest::newRow("Num Lock on, wanted off")
            << int(NumLock) << false << u"xset q\nxdotool key Num_Lock"_s;
        QTest::newRow("Scroll Lock off, wanted on")
            << int(ScrollLock) << true << u"xset q\nxdotool key Scroll_Lock"_s;
    }
    void lockKeyPressedOnlyWhenDifferent()
    {
        QFETCH(int, key);
        QFETCH(bool, on);
        QFETCH(QString, logged);
        // The fake report says Caps Lock off, Num Lock on and Scroll Lock off. The helper queries
        // it first and presses a key only on a mismatch. For example, Caps Lock off but wanted on
        // logs the query and then the press, and Num Lock wanted on logs only the query.
        writeFakeProgram(m_bin.path(), u"xset"_s, m_log,
                         u"    00: Caps Lock:   off    01: Num Lock:    on     02: Scroll Lock: off"_s);
        writeFakeProgram(m_bin.path(), u"xdotool"_s, m_log);
        QVERIFY(SetLockKey(key, on, {m_bin.path()}));
        QCOMPARE(readLog(m_log), logged);
    }

    void lockKeyWithoutToolsDoesNothing()
    {
        // With no tool at all, the call fails.
        QVERIFY(!SetLockKey(CapsLock, true, {m_bin.path()}));
        writeFakeProgram(m_bin.path(), u"xdotool"_s, m_log);
        // Key number 7 is no known lock key, so it is refused even with the key-pressing tool
        // present.
        QVERIFY(!SetLockKey(7, true, {m_bin.path()}));
        QVERIFY(!SetLockKey(CapsLock, true, {m_bin.path()})); // no xset: state unknown, no press
        // The empty log proves that no key was pressed in any of the three calls.
        QCOMPARE(readLog(m_log), QString());
    }

private:
    QTemporaryDir m_bin;
    QTemporaryDir m_logs;
    QString m_log;
};

QTEST_GUILESS_MAIN(TestHostTools)
#include "tst_host_tools.moc"
