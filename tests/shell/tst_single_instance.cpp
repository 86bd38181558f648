/*
 * Checks the single-instance lock kept in a data folder, and how the data-folder path is read from
 * the command line. A `SingleInstance` is built from `DataFolder::lockFile()`. Once one holder has
 * acquired the lock, a second holder gets `HeldElsewhere`. A folder path that is really a plain
 * file gives `CannotWrite`, and a lock left by a process that has ended can be taken over. Each
 * test uses its own `QTemporaryDir`, so no lock is shared between tests.
 */
#include "shell/data_folder.h"
#include "shell/single_instance.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSingleInstance : public QObject {
    Q_OBJECT
private slots:
    void secondHolderIsRefused()
    {
        QTemporaryDir dir;
        shell::DataFolder data(dir.path());
        QVERIFY(data.ensureExists());
        // `first` stays in scope until the end of the test, so the lock is still held when
        // `second` tries for it within the same process.
        shell::SingleInstance first(data.lockFile());
        QVERIFY(first.acquire());
        shell::SingleInstance second(data.lockFile());
        QCOMPARE(second.tryAcquire(), shell::SingleInstance::Outcome::HeldElsewhere);
    }

    // A folder the lock cannot be written in is not "already running".
    void unwritableFolderIsNamedAsSuch()
    {
        QTemporaryDir dir;
        // A plain file is created where the data folder would be, so the lock file's path lies
        // under a file and cannot be created.
        const QString notAFolder = QDir(dir.path()).filePath(QStringLiteral("data"));
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        shell::SingleInstance instance(shell::DataFolder(notAFolder).lockFile());
        QCOMPARE(instance.tryAcquire(), shell::SingleInstance::Outcome::CannotWrite);
        // The message for this outcome must name the path that could not be written.
        QVERIFY(shell::SingleInstance::cannotWriteText(notAFolder).contains(notAFolder));
    }

    void lockOfADeadProcessIsTakenOver()
    {
        QTemporaryDir dir;
        shell::DataFolder data(dir.path());
        QVERIFY(data.ensureExists());
        // A lock file naming a process that no longer runs, as a crash would leave it.
        QProcess p;
        p.start(QStringLiteral("true"));
        QVERIFY(p.waitForFinished());
        // Once a process has finished, `QProcess::processId()` can return 0, so a fixed large id
        // is written instead in that case.
        const qint64 deadPid = p.processId() ? p.processId() : 999999;
        QFile f(data.lockFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // One field per line: the ended process's id, a name, and this machine's host name.
        f.write(QByteArray::number(deadPid) + "\nkelvaran\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        f.close();
        shell::SingleInstance next(data.lockFile());
        QVERIFY(next.acquire());
    }

    // Two spellings of the same option: the value as the next argument, and the value joined by
    // "=".
    void dataDirArgument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("separate") << QStringList{QStringLiteral("kelvaran"), QStringLiteral("--data-dir"),
                                                 QStringLiteral("/tmp/k1")}
                                  << QStringLiteral("/tmp/k1");
        QTest::newRow("joined") << QStringList{QStringLiteral("kelvaran"),
                                               QStringLiteral("--data-dir=/tmp/k2")}
                                << QStringLiteral("/tmp/k2");
    }
    void dataDirArgument()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(shell::DataFolder::fromArguments(args), expected);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
