/*
 * Plans the family's routine as timed value changes and the day's electrical loads. PlanDay works
 * out weekend, holiday and sun times for one wall-clock day, then calls helpers for set points,
 * the pump, presence, shutters, windows, lights, ventilation and the bell. Each helper appends
 * events through At and Period. Events are appended unsorted, and some fall in the next day, so
 * the caller must sort them. Both entry points build a fresh Routine per call and share only the
 * random generator, so the order of draws decides every result.
 */
#include "demogen/DemoRoutine.h"

#include "demogen/DemoWeather.h"

namespace chartlog::gen::demo {

namespace {

// Planned events of the family's routine, day by day.
class Routine {
public:
    Routine(std::vector<Event>& events, Random& rnd) : ev_(events), rnd_(rnd) {}

    void PlanDay(Seconds dayWall, int dayIndex, int holidayFrom, int holidayTo, int heatingFrom) {
        day_ = dayWall;
        // Day numbers 6 and above count as weekend.
        const int dow = DayOfTheWeek(static_cast<TDateTime>(dayWall / kDay));
        const bool weekend = dow >= 6;
        const bool holiday = dayIndex >= holidayFrom && dayIndex < holidayTo;
        const double doy = Weather::DayOfYear(dayWall);
        // Day length swings 12 ± 4.3 hours. At day 80 it is 12 hours, so with winter noon at 12.3
        // the sun rises at 6.3 and sets at 18.3. Summer time adds one hour to noon.
        const double dayLength = 12 + 4.3 * std::sin(2 * kPi * (doy - 80) / 365.0);
        const double noon = 12.3 + (IsSummerTime(WallToUtc(dayWall + 12 * kHour)) ? 1.0 : 0.0);
        const double sunrise = noon - dayLength / 2, sunset = noon + dayLength / 2;

        if (dayIndex == heatingFrom) At(7, 0, kMode, kModeAuto);
        if (dayIndex == holidayFrom) At(6, 0, kMode, kModeHoliday);
        // Coming home at 15:00 returns to Automatik only if the heating season has begun;
        // otherwise the mode goes to Aus.
        if (dayIndex == holidayTo) At(15, 0, kMode, dayIndex >= heatingFrom ? kModeAuto : kModeOff);
        SetPoints(weekend, holiday);
        Circulation(holiday);
        // While away, only set points, the 18:00 pump run, a light switched by the house and the
        // shutters are planned. Presence drops at 00:05 and the fan goes to stage 1.
        if (holiday) {
            At(0, 5, kPresence, 0);
            At(0, 5, kFan, 1);
            // Lights switched by the house while nobody is at home.
            const double on = sunset + rnd_.Uniform(0.2, 1.0);
            Period(on, on + rnd_.Uniform(1.5, 3.0), kLightKu, 1);
            Shutters(weekend, sunrise, sunset, true);
            return;
        }
        Presence(weekend);
        Shutters(weekend, sunrise, sunset, false);
        Windows(weekend, doy);
        Lights(weekend, sunrise, sunset);
        Ventilation(weekend);
        Bell();
        if (rnd_.Chance(0.35)) {
            const double t = rnd_.Uniform(18.5, 19.5);
            At(t, kDimmer, rnd_.Int(5, 8) * 10);
            At(t + rnd_.Uniform(1, 2), kDimmer, 40);
            At(t + rnd_.Uniform(2.5, 4), kDimmer, 0);
        }
    }

    // Each load is a span of hours and a wattage. Nothing is added on days nobody is home. The
    // rest are a weekend midday load, an evening one, sometimes a two-step load, and usually a
    // small evening load that runs until 22.7 hours.
    std::vector<Load> Loads(Seconds dayWall, bool present) {
        std::vector<Load> loads;
        if (!present) return loads;
        const int dow = DayOfTheWeek(static_cast<TDateTime>(dayWall / kDay));
        if (dow >= 6 && rnd_.Chance(0.6)) {
            const double t = rnd_.Uniform(11.5, 12.2);
            loads.push_back({t, t + rnd_.Uniform(0.4, 0.8), rnd_.Uniform(1800, 2800)});
        }
        if (rnd_.Chance(0.85)) {
            const double t = rnd_.Uniform(17.8, 18.6);
            loads.push_back({t, t + rnd_.Uniform(0.3, 0.9), rnd_.Uniform(1600, 3000)});
        }
        if (rnd_.Chance(0.3)) {
            const double t = dow >= 6 ? rnd_.Uniform(9, 11) : rnd_.Uniform(16.8, 19);
            // 0.35 hours is 21 minutes at 2100 W, then 350 W until 1.5 hours after the start.
            loads.push_back({t, t + 0.35, 2100});
            loads.push_back({t + 0.35, t + 1.5, 350});
        }
        if (rnd_.Chance(0.9)) loads.push_back({rnd_.Uniform(19.5, 20.3), 22.7, 130});
        return loads;
    }

private:
    void At(double hour, int sid, double value) {
        // The hour is an offset from the day's wall-clock midnight, so values past 24 land on the
        // next day. The result is converted to UTC.
        ev_.push_back({WallToUtc(day_ + static_cast<Seconds>(hour * kHour)), sid, value});
    }
    void At(int h, int m, int sid, double value) { At(h + m / 60.0, sid, value); }
    // Sets value at from and `after` at to. Presence passes 0 and 1, which makes the span an
    // absence.
    void Period(double from, double to, int sid, double value, double after = 0) {
        At(from, sid, value);
        At(to, sid, after);
    }

    void SetPoints(bool weekend, bool holiday) {
        if (holiday) {
            // While away, every room holds 16 degrees from 00:10.
            for (int sid : {kSetWz, kSetBad, kSetKi, kSetKu}) At(0, 10, sid, 16.0);
            return;
        }
        At(weekend ? 7.5 : 6.0, kSetWz, 21.0);
        if (!weekend) {
            At(8, 30, kSetWz, 19.0);
            At(16, 0, kSetWz, 21.0);
        }
        if (rnd_.Chance(0.2)) {
            // Someone finds the evening too cool and turns the knob.
            const double t = rnd_.Uniform(19, 21);
            const double v = 21.0 + rnd_.Int(1, 3) * 0.5;
            At(t, kSollWz, v);
            // Both changes have the same time. The caller's stable sort keeps this order.
            At(t, kSetWz, v);
        }
        At(22, 30, kSetWz, 17.0);
        At(5, 45, kSetBad, 22.5);
        At(8, 0, kSetBad, 19.0);
        At(18, 30, kSetBad, 22.0);
        At(21, 30, kSetBad, 18.0);
        At(6, 30, kSetKi, 20.0);
        if (!weekend) {
            At(8, 0, kSetKi, 18.0);
            At(14, 0, kSetKi, 20.0);
        }
        At(20, 0, kSetKi, 18.0);
        At(6, 0, kSetKu, 20.0);
        At(21, 0, kSetKu, 17.0);
    }

    void Circulation(bool holiday) {
        static constexpr double kTimes[] = {6.0, 6.5, 7.0, 12.0, 18.0, 18.5, 19.0, 20.0};
        for (double t : kTimes) {
            // While away, only the 18:00 run remains. Each run lasts five minutes.
            if (holiday && t != 18.0) continue;
            Period(t, t + 5.0 / 60, kPump, 1);
        }
    }

    void Presence(bool weekend) {
        if (!weekend) {
            Period(rnd_.Uniform(7.6, 8.2), rnd_.Uniform(16.3, 18.0), kPresence, 0, 1);
        } else if (rnd_.Chance(0.5)) {
            const double t = rnd_.Uniform(9.5, 11);
            Period(t, t + rnd_.Uniform(1.5, 4), kPresence, 0, 1);
        }
        // Presence returns to 1 at 00:05 each day at home, which also ends a holiday's absence.
        At(0, 5, kPresence, 1);
    }

    void Shutters(bool weekend, double sunrise, double sunset, bool holiday) {
        // Up at the later of 7:00 (8:30 at weekends) and 0.3 hours after sunrise. Down after
        // sunset, but not before 17:00 (18:00 while away).
        const double up = std::max(weekend ? 8.5 : 7.0, sunrise + 0.3);
        const double down = std::max(sunset + rnd_.Uniform(0.1, 0.5), holiday ? 18.0 : 17.0);
        Period(up, down, kShutterWz, 0, 100);
        // This span lies inside the main open span, so it only dims the room for the afternoon.
        if (!holiday && sunset > 18.8 && rnd_.Chance(0.5)) {
            // Sun protection on a bright afternoon.
            Period(rnd_.Uniform(13, 14), rnd_.Uniform(16, 17.5), kShutterWz, rnd_.Int(5, 8) * 10,
                   0);
        }
        Period(std::max(weekend ? 8.75 : 6.75, sunrise), std::min(21.5, down + 1.5), kShutterSz, 0,
               100);
        if (!holiday && rnd_.Chance(0.15)) Period(12.0, 15.5, kShutterSz, 30, 0);
    }

    void Windows(bool weekend, double doy) {
        const bool warm = doy > 240 && doy < 285;  // September and early October
        if (rnd_.Chance(0.6)) {
            const double t = rnd_.Uniform(weekend ? 8.5 : 7.1, weekend ? 10 : 7.5);
            Period(t, t + rnd_.Uniform(5, 15) / 60, kWinWz, 2);
        }
        if (rnd_.Chance(warm ? 0.6 : 0.2)) {
            const double t = rnd_.Uniform(13, 16);
            Period(t, t + rnd_.Uniform(0.5, 1.5), kWinWz, 1);
        }
        if (rnd_.Chance(0.8)) {
            const double t = rnd_.Uniform(6.9, 7.3);
            Period(t, t + rnd_.Uniform(20, 45) / 60, kWinBad, 1);
        }
        if (rnd_.Chance(0.5)) {
            const double t = rnd_.Uniform(7, 8);
            Period(t, t + rnd_.Uniform(5, 15) / 60, kWinSz, 2);
        }
        if (rnd_.Chance(warm ? 0.5 : 0.15)) {
            // Tilted through the night: closed again the next morning.
            Period(rnd_.Uniform(22.5, 23), 24 + rnd_.Uniform(6.0, 6.3), kWinSz, 1);
        }
        if (rnd_.Chance(0.4)) {
            const double t = rnd_.Uniform(18.2, 18.8);
            Period(t, t + rnd_.Uniform(10, 20) / 60, kWinKu, 2);
        }
        if (rnd_.Chance(0.45)) {
            const double t = rnd_.Uniform(14.5, 17);
            Period(t, t + rnd_.Uniform(10, 40) / 60, kWinKi, rnd_.Chance(0.5) ? 1 : 2);
        }
        const int doorOpenings = warm ? rnd_.Int(2, 6) : (rnd_.Chance(0.3) ? 1 : 0);
        for (int i = 0; i < doorOpenings; ++i) {
            // Each opening gets its own hour-long slot, 1.5 hours after the last, so six openings
            // reach from 10:00 to 19:30.
            const double t = rnd_.Uniform(10 + i * 1.5, 11 + i * 1.5);
            Period(t, t + rnd_.Uniform(1, 25) / 60, kDoor, 1);
        }
    }

    void Lights(bool weekend, double sunrise, double sunset) {
        auto flur = [&](double t, double minutes) {
            Period(t, t + minutes / 60, kLightFlur, 1);
            // The motion pulse starts 18 seconds before the light and ends 36 seconds after it.
            Period(t - 0.005, t + 0.01, kMotion, 1);
        };
        if (!weekend && sunrise > 6.3) flur(rnd_.Uniform(6.0, 6.4), rnd_.Uniform(2, 8));
        const double evening = std::max(sunset, 16.5);
        const int visits = rnd_.Int(3, 6);
        for (int i = 0; i < visits; ++i) {
            // Splits the time from evening to 23:00 into equal slots, one visit per slot. Sunset
            // at 18.0 with 5 visits gives 1-hour slots.
            const double slot = (23.0 - evening) / visits;
            flur(evening + slot * (i + rnd_.Uniform(0.1, 0.7)), rnd_.Uniform(1, 6));
        }
        for (int i = rnd_.Int(2, 6); i > 0; --i) {
            const double t = rnd_.Uniform(9, 16);
            Period(t, t + 0.01, kMotion, 1);
        }
        if (sunrise > 6.6) {
            const double t = rnd_.Uniform(6.2, 6.5);
            Period(t, t + rnd_.Uniform(20, 45) / 60, kLightKu, 1);
        }
        // The kitchen light goes on at sunset, or at a time drawn from 17.3 to 17.8 if that is
        // later.
        const double on = std::max(sunset, rnd_.Uniform(17.3, 17.8));
        Period(on, rnd_.Uniform(20, 22), kLightKu, 1);
    }

    void Ventilation(bool weekend) {
        const double shower = weekend ? 8.0 : 6.75;
        // Stage 2 starts 45 minutes before the shower, stage 3 runs for half an hour, then back to
        // 2, and stage 1 from 22:00.
        At(shower - 0.75, kFan, 2);
        Period(shower, shower + 0.5, kFan, 3, 2);
        At(22, 0, kFan, 1);
        if (rnd_.Chance(0.1)) Period(rnd_.Uniform(10, 15), rnd_.Uniform(15.5, 16), kFan, 0, 2);
    }

    void Bell() {
        // No ring on about half the days.
        int rings = rnd_.Chance(0.5) ? 0 : rnd_.Int(1, 3);
        while (rings-- > 0) {
            const double t = rnd_.Uniform(9, 19.5);
            At(t, kBell, 1);
            // The second ring follows 36 seconds later, and the history keeps both because bell
            // rings are never deduplicated.
            if (rnd_.Chance(0.3)) At(t + 0.01, kBell, 1);  // rung twice
        }
    }

    std::vector<Event>& ev_;
    Random& rnd_;
    Seconds day_ = 0;
};

}  // namespace

// Events go into the caller's vector. The temporary Routine only holds references.
void PlanRoutineDay(const DayPlan& day, Random& rnd, std::vector<Event>& events) {
    Routine(events, rnd)
        .PlanDay(day.DayWall, day.DayIndex, day.HolidayFrom, day.HolidayTo, day.HeatingFrom);
}

std::vector<Load> PlanLoads(Seconds dayWall, bool present, Random& rnd) {
    // Loads adds no events, so a throwaway vector is enough for the constructor.
    std::vector<Event> none;
    return Routine(none, rnd).Loads(dayWall, present);
}

}  // namespace chartlog::gen::demo
