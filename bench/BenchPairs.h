#pragma once
// Paired timing for the benchmarks: each iteration times the code under test and its floor back to
// back (which of the two goes first alternates), and the ratio is taken pair by pair. A drift of the
// machine's speed (the machine is shared) moves both halves of a pair alike, so the median of the
// per-pair ratios holds where a ratio of two medians would not.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double Quantile(std::vector<double> v, double q)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
}

template <class F> double TimeUs(F&& f)
{
    const auto a = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - a).count();
}

struct Paired {
    double us = 0.0;      // median time of the code under test
    double floorUs = 0.0; // median time of its floor
    double ratio = 0.0;   // median of the per-pair ratios
    double low = 0.0;     // first and third quartiles of the per-pair ratios
    double high = 0.0;
};

// code(i) and floor(i) run `runs` times each, in pairs; between(i), untimed, runs before each pair.
template <class F, class G, class H> Paired TimePaired(int runs, F&& code, G&& floor, H&& between)
{
    std::vector<double> a, b, r;
    for (int i = 0; i < runs; ++i) {
        between(i);
        double ta = 0.0, tb = 0.0;
        if (i % 2 == 0) {
            ta = TimeUs([&] { code(i); });
            tb = TimeUs([&] { floor(i); });
        } else {
            tb = TimeUs([&] { floor(i); });
            ta = TimeUs([&] { code(i); });
        }
        a.push_back(ta);
        b.push_back(tb);
        r.push_back(tb > 0.0 ? ta / tb : 0.0);
    }
    return {Median(a), Median(b), Median(r), Quantile(r, 0.25), Quantile(r, 0.75)};
}

template <class F, class G> Paired TimePaired(int runs, F&& code, G&& floor)
{
    return TimePaired(runs, code, floor, [](int) {});
}

// "<label>: <us> us, floor <us> us, ratio <median>x (<q1>..<q3>)<goal>"
inline void Print(const char* label, const Paired& p, const char* goal = "")
{
    std::printf("%-58s %9.1f us  floor %9.1f us  ratio %6.2fx (%.2f..%.2f)%s\n", label, p.us, p.floorUs, p.ratio, p.low,
                p.high, goal);
}

} // namespace Bench
