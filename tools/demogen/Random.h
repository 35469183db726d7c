// A small seeded random source whose sequence is the same on every compiler
// and platform (the standard distributions are not), so generated files are
// reproducible byte for byte.
#pragma once

#include <cstdint>

namespace chartlog::gen {

class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform whole number in [lo, hi] (lo when the range is empty).
    int Int(int lo, int hi) {
        if (hi <= lo) return lo;
        return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool Chance(double p) { return Unit() < p; }
    // Roughly normal (sum of uniforms), mean 0, deviation 1.
    double Gauss() {
        double s = 0;
        for (int i = 0; i < 12; ++i) s += Unit();
        return s - 6.0;
    }

private:
    std::uint64_t state_;
};

}  // namespace chartlog::gen
