// The figure of a benchmark's rounds: their median with the smallest and largest round.
#pragma once

#include <algorithm>
#include <vector>

struct Spread {
    double median, min, max;
};

inline Spread SpreadOf(std::vector<double> v) {
    if (v.empty()) return {0, 0, 0};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}
