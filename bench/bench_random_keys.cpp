// The long run of random keys over every screen of the main window (tests/e2e/tst_random_keys is
// the suite's short slice of it): `keys` keys in runs of `--keys-per-run` each, the screens taken
// in turn, every run on a new market-day company with a seed of its own drawn from the run seed.
//
//   scripts/on-desktop build/bench/bench_random_keys [keys] [--keys-per-run K] [--seed S]
//                                                    [--screen KEY,KEY…]
//
// keys defaults to 1,000,000, K to 250, S to the clock (printed: the same S makes the same runs).
// The runs are made by a child process of this program; when a run crashes or hangs, its report
// (seed, screen, keys sent, the last keys, the sanitizer's or the crash handler's output) is
// printed and a new child goes on with the next run. A run that finds a fault prints its report
// and the line that replays it alone; the totals come at the end.
#include "support/random_key_desk.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using testsupport::KeyScreen;

namespace {

// A child that prints nothing for this long is taken as hung.
constexpr int HangMs = 10 * 60 * 1000;

struct Arguments {
    qint64 keys = 1'000'000;
    int keysPerRun = 250;
    quint32 seed = 0;
    QStringList screens;
    bool child = false;
    qint64 from = 0; // the child's first run
};

Arguments parse(const QStringList& args)
{
    Arguments a;
    a.seed = quint32(QDateTime::currentMSecsSinceEpoch());
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == u"--child"_s) {
            a.child = true;
        } else if (arg == u"--keys-per-run"_s) {
            a.keysPerRun = qMax(1, next.toInt());
            ++i;
        } else if (arg == u"--seed"_s) {
            a.seed = next.toUInt();
            ++i;
        } else if (arg == u"--screen"_s) {
            a.screens = next.split(u',', Qt::SkipEmptyParts);
            ++i;
        } else if (arg == u"--from"_s) {
            a.from = next.toLongLong();
            ++i;
        } else {
            a.keys = qMax(qint64(1), arg.toLongLong());
        }
    }
    return a;
}

qint64 runCount(const Arguments& a)
{
    return (a.keys + a.keysPerRun - 1) / a.keysPerRun;
}

int keysOfRun(const Arguments& a, qint64 run)
{
    return int(qMin(qint64(a.keysPerRun), a.keys - run * a.keysPerRun));
}

QString replayLine(quint32 seed, const QString& screen, int keys)
{
    return u"KELVARAN_RANDOM_KEYS_SEED=%1 KELVARAN_RANDOM_KEYS_SCREEN=%2 KELVARAN_RANDOM_KEYS_COUNT=%3 "
           u"scripts/on-desktop build/tests/tst_random_keys"_s.arg(seed)
               .arg(screen)
               .arg(keys);
}

// The kind of a problem, for the totals.
QString kindOf(const QString& problem)
{
    if (problem.startsWith(u"focus"_s))
        return u"focus-outside-active-window"_s;
    if (problem.startsWith(u"the run stalled"_s))
        return u"stalled-runs"_s;
    if (problem.startsWith(u"integrity_check"_s))
        return u"damaged-database-file"_s;
    if (problem.startsWith(u"check:"_s))
        return u"new-findings-of-the-checks-of-the-books"_s;
    return u"other"_s;
}

// --- the child: makes the runs from `from` on and tells the parent about each one on stdout:
//   @start RUN SCREEN SEED KEYS
//   @end RUN KEYS OPENINGS STUCK LEFT-OPEN ACTIVATED KIND,KIND…
// with a run's report between "@report" and "@report-end" when it has something to tell.

int runChild(const Arguments& a)
{
    QTemporaryDir scratch;
    testsupport::prepareRandomKeyProcess(scratch.path());
    QTextStream out(stdout);
    QList<KeyScreen> screens;
    {
        // Only items the window has a command for: the others can never open.
        testsupport::RandomKeyDesk probe;
        for (const KeyScreen& s : testsupport::randomKeyScreens())
            if ((a.screens.isEmpty() || a.screens.contains(s.key)) && probe.canOpen(s.key))
                screens.append(s);
        probe.closeScreens();
    }
    if (screens.isEmpty()) {
        out << "@none" << Qt::endl;
        return 1;
    }
    std::mt19937 seeds(a.seed);
    seeds.discard(static_cast<unsigned long long>(a.from));
    for (qint64 i = a.from; i < runCount(a); ++i) {
        const KeyScreen& screen = screens.at(int(i % screens.size()));
        const auto seed = quint32(seeds());
        const int keys = keysOfRun(a, i);
        out << "@start " << i << ' ' << screen.key << ' ' << seed << ' ' << keys << Qt::endl;
        const testsupport::ScreenRun run =
            testsupport::runScreen(screen, keys, seed, replayLine(seed, screen.key, keys));
        QStringList kinds;
        for (const QString& p : run.problems)
            kinds << kindOf(p);
        out << "@end " << i << ' ' << run.result.keys << ' ' << run.result.openings << ' '
            << run.result.stuckDialogs.size() << ' ' << run.result.leftOpen.size() << ' '
            << run.result.activated.size() << ' ' << (kinds.isEmpty() ? u"-"_s : kinds.join(u','))
            << Qt::endl;
        if (!run.problems.isEmpty() || !run.result.stuckDialogs.isEmpty() || !run.result.leftOpen.isEmpty() ||
            !run.result.activated.isEmpty())
            out << "@report\n" << run.report << "\n@report-end" << Qt::endl;
    }
    return 0;
}

// --- the parent

struct Totals {
    qint64 keys = 0;
    qint64 runs = 0;
    qint64 failedRuns = 0;
    qint64 openings = 0;
    qint64 stuckDialogs = 0;
    qint64 leftOpen = 0;
    qint64 activated = 0;
    QSet<QString> screens;
    QSet<quint32> seeds;
    QMap<QString, int> kinds;
};

struct Started {
    qint64 run = -1;
    QString screen;
    quint32 seed = 0;
    int keys = 0;
};

// An "@end" line of the child into the totals.
void count(Totals& t, const Started& run, const QStringList& f)
{
    ++t.runs;
    t.keys += f.at(2).toLongLong();
    t.openings += f.at(3).toLongLong();
    t.stuckDialogs += f.at(4).toLongLong();
    t.leftOpen += f.at(5).toLongLong();
    t.activated += f.at(6).toLongLong();
    t.screens.insert(run.screen);
    t.seeds.insert(run.seed);
    if (f.at(7) == u"-"_s)
        return;
    ++t.failedRuns;
    for (const QString& kind : f.at(7).split(u','))
        ++t.kinds[kind];
}

// The last lines of the child's error output, and the keys its crash report says were sent.
QString tail(const QString& path, int lines, int* keysSent)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList all = QString::fromUtf8(f.readAll()).split(u'\n');
    for (const QString& line : all)
        if (line.startsWith(u"keys sent in this run: "_s))
            *keysSent = line.section(u' ', 5).toInt();
    return all.mid(qMax(0, int(all.size()) - lines)).join(u'\n');
}

int runParent(const Arguments& a)
{
    QTextStream out(stdout);
    out << "random keys: " << a.keys << " keys in runs of " << a.keysPerRun << ", run seed " << a.seed
        << Qt::endl;
    QTemporaryDir logs;
    Totals t;
    QElapsedTimer clock;
    clock.start();
    qint64 from = 0;
    int children = 0;
    while (from < runCount(a)) {
        QProcess child;
        const QString errors = QDir(logs.path()).filePath(u"child-%1.err"_s.arg(++children));
        child.setStandardErrorFile(errors);
        QStringList args{
            u"--child"_s, QString::number(a.keys), u"--keys-per-run"_s, QString::number(a.keysPerRun),
            u"--seed"_s,  QString::number(a.seed), u"--from"_s,         QString::number(from)};
        if (!a.screens.isEmpty())
            args << u"--screen"_s << a.screens.join(u',');
        child.start(QCoreApplication::applicationFilePath(), args);
        Started started;
        bool inReport = false;
        bool hung = false;
        // Every whole line the child has written so far; false when it said there is nothing to run.
        const auto consume = [&] {
            while (child.canReadLine()) {
                const QString line = QString::fromUtf8(child.readLine()).chopped(1);
                if (line == u"@none"_s)
                    return false;
                if (line == u"@report"_s || line == u"@report-end"_s) {
                    inReport = line == u"@report"_s;
                    out << Qt::endl;
                    continue;
                }
                if (inReport) {
                    out << line << '\n';
                    continue;
                }
                const QStringList f = line.split(u' ');
                if (f.value(0) == u"@start"_s) {
                    started = {f.value(1).toLongLong(), f.value(2), f.value(3).toUInt(), f.value(4).toInt()};
                } else if (f.value(0) == u"@end"_s && f.size() >= 8) {
                    count(t, started, f);
                    from = started.run + 1;
                    started = {};
                    if (t.runs % 20 == 0)
                        out << "runs " << t.runs << ", keys " << t.keys << ", "
                            << qRound(double(t.keys) * 1000 / double(qMax(qint64(1), clock.elapsed())))
                            << " keys/s, failed runs " << t.failedRuns << Qt::endl;
                }
            }
            return true;
        };
        while (child.state() != QProcess::NotRunning) {
            if (!child.canReadLine() && !child.waitForReadyRead(HangMs) &&
                child.state() == QProcess::Running) {
                hung = true;
                child.kill();
            }
            if (!consume()) {
                out << "no screen to run" << Qt::endl;
                return 1;
            }
        }
        child.waitForFinished(-1);
        consume();
        child.waitForFinished(-1);
        if (started.run < 0) {
            if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0)
                break;
            out << "the child ended between runs (exit " << child.exitCode() << "):\n"
                << tail(errors, 40, &started.keys) << Qt::endl;
            return 2;
        }
        // The run that was going when the child died or hung.
        int sent = started.keys;
        const QString report = tail(errors, 80, &sent);
        const QString kind = hung ? u"hung-runs"_s : u"crashes"_s;
        ++t.runs;
        ++t.failedRuns;
        ++t.kinds[kind];
        t.keys += sent;
        t.screens.insert(started.screen);
        t.seeds.insert(started.seed);
        out << "\n== " << (hung ? "HANG" : "CRASH") << " in run " << started.run << ": screen "
            << started.screen << ", seed " << started.seed << ", " << sent << " of " << started.keys
            << " keys\n"
            << "replay: " << replayLine(started.seed, started.screen, started.keys) << "\n"
            << report << "\n"
            << Qt::endl;
        from = started.run + 1;
    }

    const double seconds = double(clock.elapsed()) / 1000;
    out << "\n== random keys: " << t.keys << " keys, " << t.runs << " runs, " << t.seeds.size()
        << " seeds (from run seed " << a.seed << "), " << t.screens.size() << " screens, " << t.openings
        << " openings, " << children << " child processes\n"
        << "failed runs: " << t.failedRuns << "\n";
    for (auto it = t.kinds.cbegin(); it != t.kinds.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << "\n";
    out << "dialogs the keys could not close (rejected by force): " << t.stuckDialogs << "\n"
        << "windows that would not close at the end: " << t.leftOpen << "\n"
        << "times no window took the keys for a second (the run activated one): " << t.activated << "\n"
        << "time: " << QString::number(seconds, 'f', 1) << " s, "
        << qRound(double(t.keys) / qMax(seconds, 0.001)) << " keys/s" << Qt::endl;
    return t.failedRuns == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const Arguments a = parse([&] {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        return args;
    }());
    if (a.child) {
        QApplication app(argc, argv);
        return runChild(a);
    }
    QCoreApplication app(argc, argv);
    return runParent(a);
}
