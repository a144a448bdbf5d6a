// The cost of a log site: WQ_LOG, which asks the category before formatting, beside a site that
// formats first and lets the category drop the line afterwards (what every site paid before),
// and beside the bare priority check as the floor. Lines go to a category that drops debug lines
// and to one that takes every line into an appender that only counts. Best of several rounds.
// Not a test: run by `make bench`.
//
// Environment: WQ_BENCH_LINES (lines per round, default 2000000), WQ_BENCH_ROUNDS (default 3).

#include "xutil/logging.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <log4cpp/AppenderSkeleton.hh>
#include <log4cpp/Category.hh>
#include <log4cpp/Priority.hh>

namespace {

using Clock = std::chrono::steady_clock;

class CountingAppender : public log4cpp::AppenderSkeleton {
public:
    CountingAppender() : log4cpp::AppenderSkeleton("bench.counting") {}
    bool reopen() override { return true; }
    void close() override {}
    bool requiresLayout() const override { return false; }
    void setLayout(log4cpp::Layout*) override {}
    long long count = 0;

protected:
    void _append(const log4cpp::LoggingEvent&) override { ++count; }
};

long long EnvNumber(const char* name, long long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atoll(v) : fallback;
}

/** Nanoseconds per line of the best round. */
template <class Site>
double BestNs(long long lines, int rounds, Site site)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (long long i = 0; i < lines; ++i)
            site(i);
        const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
        best = std::min(best, ns / static_cast<double>(lines));
    }
    return best;
}

} // namespace

int main()
{
    const long long lines = EnvNumber("WQ_BENCH_LINES", 2000000);
    const int rounds = static_cast<int>(EnvNumber("WQ_BENCH_ROUNDS", 3));

    log4cpp::Category& quiet = log4cpp::Category::getInstance("wq.bench.quiet");
    quiet.setAdditivity(false);
    quiet.setPriority(log4cpp::Priority::WARN);
    log4cpp::Category& taken = log4cpp::Category::getInstance("wq.bench.taken");
    taken.setAdditivity(false);
    taken.setPriority(log4cpp::Priority::DEBUG);
    auto* counting = new CountingAppender; // the category owns it
    taken.addAppender(counting);

    auto checkFirst = [](log4cpp::Category& c) {
        return [&c](long long i) { WQ_LOG(c, 700, 0x040100B0, "frame %lld of %s at %d", i, "channel 7", 42); };
    };
    auto formatFirst = [](log4cpp::Category& c) {
        return [&c](long long i) {
            wq::LogLine line(c);
            line.Format("frame %lld of %s at %d", i, "channel 7", 42);
            line.Emit(700, 0x040100B0, __FILE__, __LINE__);
        };
    };
    volatile bool sink = false;
    const double floor = BestNs(lines, rounds, [&](long long) { sink = quiet.isPriorityEnabled(log4cpp::Priority::DEBUG); });
    const double droppedNew = BestNs(lines, rounds, checkFirst(quiet));
    const double droppedOld = BestNs(lines, rounds, formatFirst(quiet));
    const long long takenLines = std::max(1LL, lines / 10);
    const double takenNew = BestNs(takenLines, rounds, checkFirst(taken));
    const double takenOld = BestNs(takenLines, rounds, formatFirst(taken));
    if (counting->count != 2LL * rounds * takenLines) {
        std::fprintf(stderr, "lines lost: %lld\n", counting->count);
        return 1;
    }

    std::printf("%-34s %12s %14s %12s\n", "debug line", "WQ_LOG ns", "format-first ns", "check ns");
    std::printf("%-34s %12.1f %14.1f %12.1f\n", "category drops it (WARN)", droppedNew, droppedOld, floor);
    std::printf("%-34s %12.1f %14.1f %12s\n", "category takes it (counting)", takenNew, takenOld, "-");
    return 0;
}
