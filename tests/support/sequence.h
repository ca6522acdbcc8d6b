// SPDX-License-Identifier: BSD-3-Clause
#pragma once

// Seeded random operation sequences checked against a reference model.
//
// A driver owns a widget and a plain-data model of the state the widget must have. It makes random
// operations as token lists (`randomOp`), applies one to both the widget and the model (`apply`),
// and compares them (`check`, which returns a description of the first difference, or ""). Each
// operation is written into the trace as one line, so a trace replays exactly: a failure prints the
// seed and the trace, and the trace is then kept as a data row of the test.
//
// The depth comes from the environment for long runs: LARKSPUR_SEQUENCE_SEEDS (number of seeds)
// and LARKSPUR_SEQUENCE_STEPS (operations per seed); LARKSPUR_SEQUENCE_SCRIPT names a saved trace
// to replay instead.
//
// A test adds its columns with addSequenceColumns(), its kept traces with addTraceRow() and the
// seeds with addSeedRows(); its test function is checkSequence<Driver>(). CMake adds it with
// larkspur_add_sequence_test().

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdio>
#include <memory>

extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*)(void));

namespace larkspur::test {

inline int sequenceSetting(const char *variable, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(variable, &ok);
    return ok && value > 0 ? value : fallback;
}

inline int sequenceSeeds(int fallback = 20)
{
    return sequenceSetting("LARKSPUR_SEQUENCE_SEEDS", fallback);
}

inline int sequenceSteps(int fallback = 500)
{
    return sequenceSetting("LARKSPUR_SEQUENCE_STEPS", fallback);
}

/// Runs deferred deletions and pending events, as a return to the event loop does.
inline void flushEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// The trace of the sequence that runs now; printed if a sanitizer aborts the process, since a
/// crash leaves no QFAIL to carry it.
struct SequenceTrace
{
    quint32 seed = 0;
    QStringList lines;

    static SequenceTrace *&current()
    {
        static SequenceTrace *trace = nullptr;
        return trace;
    }
    static void printCurrent()
    {
        if (SequenceTrace *t = current()) {
            std::fprintf(stderr, "\n=== sequence seed %u, trace of %d operations:\n%s\n===\n",
                         t->seed, int(t->lines.size()), qPrintable(t->lines.join(u'\n')));
            std::fflush(stderr);
        }
    }
    SequenceTrace()
    {
        current() = this;
        static const bool installed = [] {
            if (__sanitizer_set_death_callback)
                __sanitizer_set_death_callback(&SequenceTrace::printCurrent);
            return true;
        }();
        Q_UNUSED(installed);
    }
    ~SequenceTrace() { current() = nullptr; }
    SequenceTrace(const SequenceTrace &) = delete;
    SequenceTrace &operator=(const SequenceTrace &) = delete;
};

/// Whether two lists of ints or pointers are equal. (QList::operator== of Qt 6.4 hands a null
/// pointer to memcmp for such lists when empty, which the undefined-behaviour sanitizer reports.)
template <typename T>
bool sameInts(const QList<T> &a, const QList<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i))
            return false;
    }
    return true;
}

/// Small helpers for drivers that make operations.
struct Dice
{
    QRandomGenerator &rng;
    int below(int n) { return n <= 0 ? 0 : int(rng.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    /// An index for a list of `count` entries; about a fifth of them out of range.
    int index(int count)
    {
        if (count <= 0 || chance(20)) {
            static const int bad[] = {-1, -2, 0, 1, 2, 5, 1000, -1000, INT_MIN, INT_MAX};
            const int pick = bad[below(int(std::size(bad)))];
            return pick >= 0 && pick < 3 ? count + pick : pick;
        }
        return below(count);
    }
};

/// Runs `steps` random operations of a fresh `Driver` from `seed`, or, when `script` is not empty,
/// replays its lines. Returns "" when the widget and its model agree after every step, else the
/// failure with the seed and the trace up to the failing operation.
template <typename Driver>
QString runSequence(quint32 seed, int steps, const QString &script = QString())
{
    SequenceTrace trace;
    trace.seed = seed;
    QRandomGenerator rng(seed);
    Dice dice{rng};
    auto driver = std::make_unique<Driver>();
    const QStringList replay = script.split(u'\n', Qt::SkipEmptyParts);
    const int n = script.isEmpty() ? steps : int(replay.size());
    QString failure;
    for (int i = 0; i < n && failure.isEmpty(); ++i) {
        const QStringList op =
            script.isEmpty() ? driver->randomOp(dice) : replay.at(i).trimmed().split(u' ');
        trace.lines.append(op.join(u' '));
        if (op.value(0) == QLatin1String("flush")) {
            flushEvents();
            driver->afterFlush();
        } else {
            driver->apply(op);
        }
        failure = driver->check();
        if (!failure.isEmpty())
            failure = QStringLiteral("step %1 (%2): %3").arg(i).arg(op.join(u' '), failure);
    }
    // LARKSPUR_SEQUENCE_PRINT=1 prints every trace, for faults that show only after the run.
    if (qEnvironmentVariableIntValue("LARKSPUR_SEQUENCE_PRINT"))
        SequenceTrace::printCurrent();
    driver.reset();
    flushEvents();
    if (failure.isEmpty())
        return QString();
    return QStringLiteral("seed %1: %2\ntrace:\n%3")
        .arg(seed)
        .arg(failure, trace.lines.join(u'\n'));
}

/// The columns of a sequence test's data table: the seed, the number of operations and a script
/// to replay instead (empty for a random run).
inline void addSequenceColumns()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("script");
}

/// The body of every sequence test: runs the current row's sequence of a fresh `Driver` and fails
/// with the seed and the trace when the widget and its model part.
template <typename Driver>
void checkSequence()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(QString, script);
    const QString failure = runSequence<Driver>(seed, steps, script);
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));
}

/// A kept trace: a sequence that once found a fault, replayed as it was recorded.
inline void addTraceRow(const char *name, quint32 seed, const QStringList &lines)
{
    QTest::newRow(name) << seed << int(lines.size()) << lines.join(u'\n');
}

/// The rows of a sequence test: one per seed (empty script), after the kept traces.
inline void addSeedRows(int seeds)
{
    const int steps = sequenceSteps();
    // A trace saved from a failure replays from the file that LARKSPUR_SEQUENCE_SCRIPT names.
    const QString scriptFile = qEnvironmentVariable("LARKSPUR_SEQUENCE_SCRIPT");
    if (!scriptFile.isEmpty()) {
        QFile file(scriptFile);
        if (file.open(QIODevice::ReadOnly))
            QTest::newRow("script") << quint32(0) << 0 << QString::fromUtf8(file.readAll());
        return;
    }
    for (int s = 1; s <= seeds; ++s)
        QTest::addRow("seed %d", s) << quint32(s) << steps << QString();
}

} // namespace larkspur::test
