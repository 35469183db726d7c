// About 90 days in a small house: a weather model, rooms that heat up and
// cool down with their thermostats, valves and windows, a gas boiler that
// cycles, and the daily routine of a family (lights, shutters, cooking,
// showers, a week away). Planned events come from a daily routine; the rest
// is simulated minute by minute. Only changes are logged, as the control
// program does.
#include <algorithm>
#include <array>
#include <cmath>

#include "demogen/Demo.h"
#include "demogen/DemoRoutine.h"
#include "demogen/DemoWeather.h"
#include "demogen/HistoryWriter.h"
#include "platform/Ansi.h"

namespace chartlog::gen {

using namespace demo;

namespace {
// Set, Ist, Valve and Window are series ids used as indexes into the current values; Temp is the
// simulated room temperature. The LastLogged and Last…Log fields throttle each room's temperature
// and valve logging on their own.
struct Room {
    int Set, Ist, Valve, Window;
    double Temp;
    double LastLoggedTemp;
    double LastLoggedValve;
    Seconds LastTempLog, LastValveLog;
};

// Heat loss per degree of difference to outside: 1.2 when open, 0.3 when tilted, 0 when closed. An
// open window loses forty times the wall loss of 0.03.
double WindowLoss(double state) {
    return state >= 2 ? 1.2 : state >= 1 ? 0.3 : 0.0;
}

}  // namespace

// Plans every day's events and loads first, then steps minute by minute, applying due events and
// simulating the rest into `out`. Finally it sorts, rounds each value to its series' decimals,
// drops repeats and writes the file.
void WriteDemoHistory(const std::string& path, Seconds endUtc, const FormatSettings& fs) {
    // With a fixed seed, the same endUtc always gives the same history. Weather, routine and noise
    // all draw from this one generator, so changing the order of draws changes every later value.
    Random rnd(20240917);
    // Rounded down to a whole minute so every step lands on a minute boundary.
    const Seconds startUtc = (endUtc - 90 * kDay) / kMinute * kMinute;
    Weather weather(startUtc, endUtc, rnd);

    std::vector<Event> planned;
    // Both are wall-clock midnights, and `days` counts both ends: a start at 14:00 and an end 90
    // days later give 91 days.
    const Seconds firstDay = UtcToWall(startUtc) / kDay * kDay;
    const Seconds lastDay = UtcToWall(endUtc) / kDay * kDay;
    const int days = static_cast<int>((lastDay - firstDay) / kDay) + 1;
    // The week away sits in the middle. With 91 days it covers days 45 to 50, since holidayTo is
    // exclusive.
    const int holidayFrom = days / 2, holidayTo = days / 2 + 6;
    // The heating season begins on the 1st of October (or at once, later in
    // the year).
    int heatingFrom = 0;
    // If no day in the range falls in October to April, heatingFrom stays 0, so heating runs from
    // the start.
    for (int d = 0; d < days; ++d) {
        const DateParts p = DecodeDate(static_cast<TDateTime>((firstDay + d * kDay) / kDay));
        if (p.Month >= 10 || p.Month <= 4) {
            heatingFrom = d;
            break;
        }
    }
    std::vector<std::vector<Load>> loads;
    for (int d = 0; d < days; ++d) {
        PlanRoutineDay({firstDay + d * kDay, d, holidayFrom, holidayTo, heatingFrom}, rnd, planned);
        // Loads are indexed by day and read back with dayIndex. They are empty on days away.
        loads.push_back(PlanLoads(firstDay + d * kDay, d < holidayFrom || d >= holidayTo, rnd));
    }
    // Events are appended day by day and some spill into the next day, so they are sorted before
    // the loop consumes them in order. A stable sort keeps events with the same time in planning
    // order, so the later one wins.
    std::stable_sort(planned.begin(), planned.end(),
                     [](const Event& a, const Event& b) { return a.Utc < b.Utc; });

    // Current values; the first minute logs all of them, as after a restart
    // of the control program.
    std::array<double, kSeriesCount> cur{};
    // Automatik from the start only if the season begins on day 0; otherwise the routine switches
    // it on day heatingFrom.
    cur[kMode] = heatingFrom == 0 ? kModeAuto : kModeOff;
    cur[kSetWz] = 17.0;
    cur[kSetBad] = 18.0;
    cur[kSetKi] = 18.0;
    cur[kSetKu] = 17.0;
    cur[kSollWz] = 21.0;
    cur[kShutterWz] = 100;
    cur[kShutterSz] = 100;
    cur[kFan] = 1;
    cur[kPresence] = 1;
    cur[kMeter] = 18734.2;
    cur[kHumBad] = 55;

    // Field order is Set, Ist, Valve, Window, Temp, LastLoggedTemp, LastLoggedValve, LastTempLog,
    // LastValveLog.
    std::vector<Room> rooms = {
        {kSetWz, kIstWz, kValveWz, kWinWz, 19.5, 0, -1, 0, 0},
        {kSetBad, kIstBad, kValveBad, kWinBad, 19.0, 0, -1, 0, 0},
        {kSetKi, kIstKi, kValveKi, kWinKi, 19.0, 0, -1, 0, 0},
        {kSetKu, kIstKu, kValveKu, kWinKu, 18.5, 0, -1, 0, 0},
    };

    std::vector<Event> out;
    auto log = [&](Seconds t, int sid, double v) { out.push_back({t, sid, v}); };

    size_t next = 0;
    // The last… values start far from any real reading. The first minute logs everything anyway
    // through the t == startUtc checks.
    double vorlauf = 24, ruecklauf = 23, humidity = 55, lastOut = -99, lastPower = -999,
           lastVorlauf = -99, lastRuecklauf = -99, lastHum = -1, rainLogged = 0, fridge = 0;
    Seconds lastOutLog = 0, lastPowerLog = 0, lastFlowLog = 0, lastHumLog = 0, burnerSince = 0;
    bool burner = false;

    for (Seconds t = startUtc; t <= endUtc; t += kMinute) {
        // Events before startUtc (the first day starts at wall midnight) set the current value
        // without being logged, so the state at the start is right.
        for (; next < planned.size() && planned[next].Utc <= t; ++next) {
            const Event& e = planned[next];
            cur[static_cast<size_t>(e.Sid)] = e.Value;
            if (e.Utc >= startUtc) log(e.Utc, e.Sid, e.Value);
        }
        const Seconds wall = UtcToWall(t);
        // Fractional wall hour, so 18:30 gives 18.5. dayIndex counts wall days from firstDay.
        const double hour = static_cast<double>(wall % kDay) / kHour;
        const int dayIndex = static_cast<int>((wall / kDay * kDay - firstDay) / kDay);
        const bool heating = cur[kMode] != kModeOff;

        const double outside = weather.Temperature(t, wall) + 0.15 * rnd.Gauss();
        // Logs at most every ten minutes and only on a change of 0.2 degrees, although noise is
        // drawn every minute.
        if (t == startUtc ||
            (t - lastOutLog >= 10 * kMinute && std::abs(outside - lastOut) >= 0.2)) {
            lastOut = outside;
            lastOutLog = t;
            log(t, kOut, outside);
        }

        // Rooms: heat from the radiator and the sun, losses through walls
        // and windows.
        const double season = std::cos(2 * kPi * (Weather::DayOfYear(wall) - 172) / 365.0);
        // Sun only from 9 to 17 on dry minutes (negative wetness). It is strongest around day 172,
        // when `season` is 1, and reduced to 0.16 half a year later.
        const double sun = hour > 9 && hour < 17 && weather.Wetness(t) < 0
                               ? 0.4 * (0.4 + 0.6 * std::max(0.0, season))
                               : 0.0;
        double demand = 0;
        for (size_t r = 0; r < rooms.size(); ++r) {
            Room& room = rooms[r];
            const double set = cur[static_cast<size_t>(room.Set)];
            // A proportional thermostat: 70 % per degree below set + 0.3. With the set point at 21
            // and the room at 20.5 it opens to 56 %; it opens fully 1.13 degrees below the set
            // point and closes at set + 0.3.
            double valve = heating ? std::clamp((set - room.Temp + 0.3) * 70.0, 0.0, 100.0) : 0.0;
            if (cur[static_cast<size_t>(room.Window)] > 0) valve = 0;  // the thermostat saw it
            valve = std::round(valve);
            // The widest valve in the house drives the boiler and the return temperature.
            demand = std::max(demand, valve);
            // Gain is in degrees per hour, applied as one sixtieth per minute. Radiator heat grows
            // with the flow temperature above the room, loss with the difference to outside, and
            // 0.15 is a constant inside gain.
            double gain =
                0.08 * valve / 100 * std::max(0.0, vorlauf - room.Temp) -
                0.03 * (room.Temp - outside) -
                WindowLoss(cur[static_cast<size_t>(room.Window)]) * (room.Temp - outside) + 0.15 +
                sun;
            // The index follows the table order: 1 is the bathroom (shower heat), 3 the kitchen
            // (cooking while its light is on).
            if (r == 1 && hour > 6.75 && hour < 6.95 && cur[kPresence] > 0) gain += 4.0;
            if (r == 3 && cur[kLightKu] > 0 && hour > 17.5 && hour < 19) gain += 1.2;
            room.Temp += gain / 60.0;
            // Needs a change of 0.1 degrees and 3 minutes. The stored value is rounded, but the
            // raw temperature is logged.
            if (t == startUtc || (t - room.LastTempLog >= 3 * kMinute &&
                                  std::abs(room.Temp - room.LastLoggedTemp) >= 0.1)) {
                room.LastLoggedTemp = std::round(room.Temp * 10) / 10;
                room.LastTempLog = t;
                log(t, room.Ist, room.Temp);
            }
            // A valve closing fully, or opening from closed, is logged even when it moves less
            // than 4 %.
            const bool edge = (valve == 0) != (room.LastLoggedValve == 0);
            if (t == startUtc || (t - room.LastValveLog >= 10 * kMinute &&
                                  (std::abs(valve - room.LastLoggedValve) >= 4 || edge))) {
                room.LastLoggedValve = valve;
                room.LastValveLog = t;
                log(t, room.Valve, valve);
            }
        }

        // The boiler: heating curve, hot water in the morning and evening.
        const double target = std::clamp(32 + 1.1 * (20 - outside), 32.0, 65.0);
        const bool hotWater = (hour >= 5.9 && hour < 6.15) || (hour >= 17.9 && hour < 18.15);
        const bool want = hotWater || (heating && demand > 15);
        const double high = hotWater ? 62 : target + 4;
        // Hysteresis: the burner fires 9 degrees below `high`, runs at least 8 minutes, and stops
        // when nothing wants heat or the flow reaches `high`. At 0 degrees outside, `high` is 58,
        // so it fires below 49.
        if (!burner && want && vorlauf < high - 9) {
            burner = true;
            burnerSince = t;
        } else if (burner && t - burnerSince >= 8 * kMinute && (!want || vorlauf >= high)) {
            burner = false;
        }
        cur[kBrenner] = burner ? 1 : 0;
        // Heats toward high + 3 by a quarter of the gap, at most 1.6 degrees a minute. It cools
        // toward 22 by 1/45 of the gap.
        if (burner)
            vorlauf += std::min(1.6, (high + 3 - vorlauf) * 0.25);
        else
            vorlauf -= (vorlauf - 22) / 45;
        // The return follows the flow minus 4, minus up to 10 more at full demand but never below
        // 19, closing one eighth of the gap each minute.
        ruecklauf += (std::max(vorlauf - 4 - 10 * demand / 100, 19.0) - ruecklauf) / 8;
        if (t == startUtc ||
            (t - lastFlowLog >= 5 * kMinute && (std::abs(vorlauf - lastVorlauf) >= 0.5 ||
                                                std::abs(ruecklauf - lastRuecklauf) >= 0.5))) {
            lastFlowLog = t;
            // Both share one timer, but only the value that moved 0.5 degrees is logged.
            if (std::abs(vorlauf - lastVorlauf) >= 0.5) log(t, kVorlauf, lastVorlauf = vorlauf);
            if (std::abs(ruecklauf - lastRuecklauf) >= 0.5)
                log(t, kRuecklauf, lastRuecklauf = ruecklauf);
        }
        // Logged every minute; the final pass drops unchanged values.
        log(t, kBrenner, cur[kBrenner]);

        // Bathroom humidity: a shower brings it up, an open window down.
        if (hour > 6.8 && hour < 6.95 && cur[kPresence] > 0 && dayIndex % 7 != 5) humidity += 3.0;
        const double dry = 50 + 8 * std::max(0.0, weather.Wetness(t));
        // Humidity falls toward a level that rises with wetness, three times faster with the
        // bathroom window open.
        humidity -= (humidity - dry) / (cur[kWinBad] > 0 ? 15.0 : 45.0);
        humidity = std::min(humidity, 93.0);
        if (t == startUtc || (t - lastHumLog >= 5 * kMinute && std::abs(humidity - lastHum) >= 1)) {
            lastHum = std::round(humidity);
            lastHumLog = t;
            log(t, kHumBad, humidity);
        }

        // Electricity: base load, fridge, lights, pumps and the big loads.
        fridge = std::fmod(static_cast<double>(t - startUtc) / kMinute, 50.0) < 18 ? 85 : 0;
        double power = 160 + fridge + 15 * cur[kLightFlur] + 40 * cur[kLightKu] +
                       80 * cur[kBrenner] + 45 * cur[kPump] + 5 * rnd.Gauss();
        for (const auto& l : loads[static_cast<size_t>(dayIndex)])
            if (hour >= l.From && hour < l.To) power += l.Watt;
        if (t == startUtc || (std::abs(power - lastPower) >= 25 && t - lastPowerLog >= kMinute)) {
            lastPower = power;
            lastPowerLog = t;
            log(t, kPower, power);
        }
        // Watts over one minute to kWh: 600 W adds 0.01 kWh.
        cur[kMeter] += power / 60 / 1000;
        if (t == startUtc || wall % kHour == 0) log(t, kMeter, cur[kMeter]);

        // Rain: the amount of the past hour, every full hour while it rains.
        if (wall % kHour == 0) {
            const double rain = std::max(0.0, weather.Wetness(t)) * 2.5;
            // The hour after the rain stops still logs, which brings the series back to zero.
            if (rain >= 0.1 || rainLogged >= 0.1) log(t, kRain, rain);
            rainLogged = rain;
        }

        // The first minute logs every routine-driven series, so each one starts with a line.
        if (t == startUtc)
            for (int sid :
                 {kSetWz,   kSollWz, kSetBad,   kSetKi, kSetKu, kPump,  kShutterWz, kShutterSz,
                  kFan,     kWinWz,  kWinBad,   kWinSz, kWinKu, kWinKi, kDoor,      kLightFlur,
                  kLightKu, kMotion, kPresence, kMode,  kRain,  kDimmer})
                log(t, sid, cur[static_cast<size_t>(sid)]);
    }
    // The last line is the present moment.
    log(endUtc, kOut, weather.Temperature(endUtc, UtcToWall(endUtc)));

    // The final event was appended last with the latest time, so the stable sort keeps it last.
    std::stable_sort(out.begin(), out.end(),
                     [](const Event& a, const Event& b) { return a.Utc < b.Utc; });

    std::array<std::string, kSeriesCount> names;
    for (size_t i = 0; i < kSeriesCount; ++i) names[i] = Utf8ToAnsi(kSeries[i].Name);
    std::array<double, kSeriesCount> last;
    last.fill(-1e300);
    HistoryFileWriter w(path, fs);
    for (size_t i = 0; i < out.size(); ++i) {
        const Event& e = out[i];
        if (e.Utc > endUtc) continue;
        const auto sid = static_cast<size_t>(e.Sid);
        const SeriesInfo& s = kSeries[sid];
        // Comparison is after rounding: with one decimal, 21.04 becomes 21.0 and is dropped if
        // 21.0 was the last value.
        double scale = std::pow(10.0, s.Decimals);
        const double v = std::round(e.Value * scale) / scale;
        // Only changes are logged; the bell logs every ring, and the very
        // last line stands for the present moment.
        if (v == last[sid] && e.Sid != kBell && i + 1 != out.size()) continue;
        last[sid] = v;
        const Seconds wall = UtcToWall(e.Utc);
        // State series are written as whole numbers.
        if (s.State)
            w.State(wall, names[sid], static_cast<int>(v));
        else
            w.Numeric(wall, names[sid], v, s.Decimals);
    }
    w.Commit();
}

}  // namespace chartlog::gen
