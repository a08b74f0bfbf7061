#pragma once
// Our code against a yardstick, timed in turn inside each iteration so that a
// change in the machine's load touches both sides alike. Times are processor
// time (this thread's, or a child process's), which other work on a shared
// machine hardly changes; each side's figure is its median over the
// iterations, and `ratio` the median of the iterations' ratios of ours over
// theirs (below 1: we are faster). The label says what both sides include.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <malloc.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace bench {

// glibc serves a large block from fresh mapped pages or from its heap
// depending on the blocks freed before, and a fresh page costs a fault
// (about 11 us on the virtual machines here): left alone, two runs of the
// same comparison can differ tenfold with what happened to be freed first.
// Every binary that makes comparisons fixes the policy instead: blocks up to
// 32 MiB come from the heap, and freed memory stays there. Both sides then
// work on memory already touched, and the figures show the work itself;
// the cost of fresh memory at start-up is what scripts/measure-startup
// measures, on whole processes.
inline const bool kWarmHeap = [] {
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

// Processor time of the calling thread, in seconds.
inline double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Minor page faults of the calling thread so far.
inline double ThreadFaults() {
    rusage u;
    getrusage(RUSAGE_THREAD, &u);
    return static_cast<double>(u.ru_minflt);
}

// Processor time of the children that have ended and been waited for.
inline double ChildrenSeconds() {
    rusage u;
    getrusage(RUSAGE_CHILDREN, &u);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
    };
    return seconds(u.ru_utime) + seconds(u.ru_stime);
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    auto middle = v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2);
    std::nth_element(v.begin(), middle, v.end());
    return *middle;
}

class Comparison {
public:
    // Runs `f` and adds its time to our side (or theirs); answers the seconds.
    template <class F> double Ours(F&& f) { return Time(ours_, ourFaults_, f); }
    template <class F> double Theirs(F&& f) { return Time(theirs_, theirFaults_, f); }
    // Adds a time measured elsewhere.
    void AddOurs(double seconds) {
        ours_.push_back(seconds);
        faultsCounted_ = false;
    }
    void AddTheirs(double seconds) {
        theirs_.push_back(seconds);
        faultsCounted_ = false;
    }

    // Counters `ours_us`, `NAME_us` and `ratio`, and the page faults of
    // each side per iteration when both were timed here; the label names
    // both sides and what they include.
    void Report(benchmark::State& state, const std::string& name,
                const std::string& includes) const {
        double ours = Median(ours_), theirs = Median(theirs_);
        state.counters["ours_us"] = 1e6 * ours;
        state.counters[name + "_us"] = 1e6 * theirs;
        if (faultsCounted_ && !ours_.empty() && ourFaults_ + theirFaults_ > 0) {
            state.counters["ours_faults"] = ourFaults_ / static_cast<double>(ours_.size());
            state.counters[name + "_faults"] = theirFaults_ / static_cast<double>(theirs_.size());
        }
        state.counters["ratio"] = PairedRatio();
        state.SetLabel("ratio = ours/" + name + ", median over iterations; both: " + includes);
    }

private:
    // The median of each iteration's ratio: the two times of one iteration
    // were taken moments apart, under the same load, so their ratio moves
    // far less than either time does.
    double PairedRatio() const {
        std::vector<double> ratios;
        for (size_t i = 0; i < ours_.size() && i < theirs_.size(); ++i)
            if (theirs_[i] > 0) ratios.push_back(ours_[i] / theirs_[i]);
        return Median(ratios);
    }

    template <class F> static double Time(std::vector<double>& side, double& faults, F& f) {
        double f0 = ThreadFaults();
        double t0 = ThreadSeconds();
        f();
        double t = ThreadSeconds() - t0;
        faults += ThreadFaults() - f0;
        side.push_back(t);
        return t;
    }

    std::vector<double> ours_, theirs_;
    double ourFaults_ = 0, theirFaults_ = 0;
    bool faultsCounted_ = true; // every time was taken by Ours and Theirs
};

} // namespace bench
