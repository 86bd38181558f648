// The long run of random keys over every screen of the main window (tests/e2e/tst_random_keys is
// the suite's short slice of it): `keys` keys in runs of `--keys-per-run` each, the screens taken
// in turn, every run on a new market-day company with a seed of its own drawn from the run seed.
// A failing run prints its report at once (seed, screen, problems, the last keys and the line that
// replays it alone); the totals come at the end.
//
//   scripts/on-desktop build/bench/bench_random_keys [keys] [--keys-per-run K] [--seed S]
//                                                    [--screen KEY,KEY…]
//
// keys defaults to 1,000,000, K to 250, S to the clock (printed, so the whole run repeats). A crash
// ends the process: the crash handler then writes the run, its seed and its last keys to stderr.
#include "support/random_key_desk.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <random>

using namespace Qt::StringLiterals;
using testsupport::KeyScreen;

namespace {

struct Arguments {
    qint64 keys = 1'000'000;
    int keysPerRun = 250;
    quint32 seed = 0;
    QStringList screens;
};

Arguments parse(const QStringList& args)
{
    Arguments a;
    a.seed = quint32(QDateTime::currentMSecsSinceEpoch());
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == u"--keys-per-run"_s) {
            a.keysPerRun = qMax(1, next.toInt());
            ++i;
        } else if (arg == u"--seed"_s) {
            a.seed = next.toUInt();
            ++i;
        } else if (arg == u"--screen"_s) {
            a.screens = next.split(u',', Qt::SkipEmptyParts);
            ++i;
        } else {
            a.keys = qMax(qint64(1), arg.toLongLong());
        }
    }
    return a;
}

// The kind of a problem, for the totals.
QString kindOf(const QString& problem)
{
    if (problem.startsWith(u"focus"_s))
        return u"focus outside the active window"_s;
    if (problem.startsWith(u"the run stalled"_s))
        return u"stalled runs"_s;
    if (problem.startsWith(u"integrity_check"_s))
        return u"damaged database file"_s;
    if (problem.startsWith(u"document"_s))
        return u"unbalanced documents"_s;
    if (problem.startsWith(u"check:"_s))
        return u"new findings of the consistency checks"_s;
    return u"other"_s;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const Arguments a = parse(QApplication::arguments());
    QTemporaryDir scratch;
    testsupport::prepareRandomKeyProcess(scratch.path());

    QList<KeyScreen> screens;
    for (const KeyScreen& s : testsupport::randomKeyScreens())
        if (a.screens.isEmpty() || a.screens.contains(s.key))
            screens.append(s);
    if (screens.isEmpty()) {
        std::fputs("no screen to run\n", stderr);
        return 1;
    }
    out << "random keys: " << a.keys << " keys in runs of " << a.keysPerRun << " over " << screens.size()
        << " screens, run seed " << a.seed << Qt::endl;

    std::mt19937 seeds(a.seed);
    QElapsedTimer clock;
    clock.start();
    qint64 keys = 0;
    int runs = 0;
    int failedRuns = 0;
    int openings = 0;
    int stuckDialogs = 0;
    int leftOpen = 0;
    QSet<QString> screensRun;
    QSet<QString> notEnabled;
    QMap<QString, int> problems;
    for (int i = 0; keys < a.keys; ++i) {
        const KeyScreen& screen = screens.at(i % screens.size());
        if (notEnabled.contains(screen.key))
            continue;
        const int count = int(qMin(qint64(a.keysPerRun), a.keys - keys));
        const quint32 seed = seeds();
        const QString replay =
            u"KELVARAN_RANDOM_KEYS_SEED=%1 KELVARAN_RANDOM_KEYS_SCREEN=%2 "
            u"KELVARAN_RANDOM_KEYS_COUNT=%3 scripts/on-desktop build/tests/tst_random_keys"_s.arg(seed)
                .arg(screen.key)
                .arg(count);
        const testsupport::ScreenRun run = testsupport::runScreen(screen, count, seed, replay);
        if (!run.enabled) {
            notEnabled.insert(screen.key);
            out << "left out (no enabled command): " << screen.key << ' ' << screen.caption << Qt::endl;
            if (notEnabled.size() == screens.size())
                break;
            continue;
        }
        ++runs;
        keys += run.result.keys;
        openings += run.result.openings;
        stuckDialogs += int(run.result.stuckDialogs.size());
        leftOpen += int(run.result.leftOpen.size());
        screensRun.insert(screen.key);
        for (const QString& p : run.problems)
            ++problems[kindOf(p)];
        if (!run.problems.isEmpty())
            ++failedRuns;
        if (!run.problems.isEmpty() || !run.result.stuckDialogs.isEmpty() || !run.result.leftOpen.isEmpty())
            out << "\n" << run.report << "\n" << Qt::endl;
        if (runs % 20 == 0)
            out << "runs " << runs << ", keys " << keys << ", "
                << qRound(double(keys) * 1000 / double(qMax(qint64(1), clock.elapsed())))
                << " keys/s, failed runs " << failedRuns << Qt::endl;
    }

    const double seconds = double(clock.elapsed()) / 1000;
    out << "\n== random keys: " << keys << " keys, " << runs << " runs (one seed each, from run seed "
        << a.seed << "), " << screensRun.size() << " screens, " << openings << " openings\n"
        << "failed runs: " << failedRuns << "\n";
    for (auto it = problems.cbegin(); it != problems.cend(); ++it)
        out << "  " << it.key() << ": " << it.value() << "\n";
    out << "dialogs the keys could not close (rejected by force): " << stuckDialogs << "\n"
        << "windows that would not close at the end: " << leftOpen << "\n"
        << "time: " << QString::number(seconds, 'f', 1) << " s, "
        << qRound(double(keys) / qMax(seconds, 0.001)) << " keys/s" << Qt::endl;
    return failedRuns == 0 ? 0 : 1;
}
