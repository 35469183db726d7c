// The demo's weather: outdoor temperature and rain over the simulated days.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "demogen/DemoSeries.h"
#include "demogen/Random.h"

namespace chartlog::gen::demo {

// The weather: seasonal mean, daily swing and fronts that drift over days.
class Weather {
public:
    // Precomputes one anomaly and one wetness sample for every kStep (3 hours) from start to end,
    // plus three spare samples, so Interpolate always has a pair to blend. Each series is a damped
    // walk: anomaly keeps 93% of its last value per step plus noise, so fronts last for days,
    // while wet starts at -0.5, on the dry side. The order of the rnd calls fixes the output for a
    // seed.
    Weather(Seconds start, Seconds end, Random& rnd) : start_(start) {
        const size_t n = static_cast<size_t>((end - start) / kStep) + 3;
        double anomaly = 0, wet = -0.5;
        for (size_t i = 0; i < n; ++i) {
            anomaly = 0.93 * anomaly + 0.9 * rnd.Gauss();
            wet = 0.85 * wet + 0.35 * rnd.Gauss();
            anomaly_.push_back(anomaly);
            wet_.push_back(wet);
        }
    }
    double Temperature(Seconds utc, Seconds wall) const {
        const double doy = DayOfYear(wall);
        // The mean is 0 at day 15 and 19 half a year later, near day 197. The swing is 2.5 in the
        // winter half and peaks at 5.5 near day 171. The daily cosine puts the coldest moment at
        // 03:30 and the warmest at 15:30. Each unit of wetness above 0 cools by 1.5.
        const double mean = 9.5 - 9.5 * std::cos(2 * kPi * (doy - 15) / 365.0);
        const double swing = 2.5 + 3.0 * std::max(0.0, std::sin(2 * kPi * (doy - 80) / 365.0));
        const double hour = static_cast<double>(wall % kDay) / kHour;
        const double daily = -swing * std::cos(2 * kPi * (hour - 3.5) / 24.0);
        return mean + daily + Interpolate(anomaly_, utc) - 1.5 * std::max(0.0, Wetness(utc));
    }
    // Above 0 it rains; the value grows with the rain.
    double Wetness(Seconds utc) const { return Interpolate(wet_, utc) - 0.6; }
    static double DayOfYear(Seconds wall) {
        // The wall time divided by kDay gives the day number; subtracting 1 January and adding 1
        // makes 1 January day 1.
        const TDateTime day = static_cast<TDateTime>(wall / kDay);
        return day - EncodeDate(DecodeDate(day).Year, 1, 1) + 1;
    }

private:
    static constexpr Seconds kStep = 3 * kHour;
    double Interpolate(const std::vector<double>& v, Seconds utc) const {
        const double pos = static_cast<double>(utc - start_) / kStep;
        // The index is clamped to [0, size-2] and f to [0, 1], so times before start or past the
        // end hold the first or last samples.
        const size_t i = std::min(static_cast<size_t>(std::max(0.0, pos)), v.size() - 2);
        const double f = std::clamp(pos - static_cast<double>(i), 0.0, 1.0);
        return v[i] * (1 - f) + v[i + 1] * f;
    }
    Seconds start_;
    std::vector<double> anomaly_, wet_;
};

}  // namespace chartlog::gen::demo
