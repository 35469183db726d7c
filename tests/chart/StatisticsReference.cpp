/*
 * Works out a row's statistics the long way, to check the real code against. Fall scans the table
 * once for a single backward step of the clock and maps wall times to elapsed time. Reference
 * gathers one object's entries, sorts them and cuts time into pieces, splitting pulses into an on
 * part and a zero part. It then clips those pieces to the period and adds up covered time, mean,
 * min and max, the last value, and the time and entries of each state. ReferenceRowStatistics
 * converts the period's bounds through Fall before calling Reference for each shown object, and
 * ExpectSameStatistics compares with tolerances on times and the mean.
 */
#include "StatisticsReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "model/FieldOf.h"
#include "platform/Convert.h"

namespace chartlog::test {

namespace {

// Times are in days. kForever stands in for "no next entry", so the last entry's piece lasts until
// the period end clips it.
constexpr TDateTime kHour = 1.0 / 24;
constexpr TDateTime kForever = 1e9;

// The one place where the file's times fall by at most an hour: there the
// clock went back, and every entry from there on happened an hour later
// than its time says. A time further behind the latest is a line out of
// place that keeps its time.
struct Fall {
    int Pos = -1;
    TDateTime Before = 0, After = 0;

    // Times of zero or less are skipped. A time at most an hour behind the latest marks the fall
    // and becomes the new latest, so later lines are compared with the clock after the change. For
    // example, latest 02:59 followed by 02:01 sets Before 02:59 and After 02:01.
    explicit Fall(const Workspace& ws) {
        TDateTime latest = 0;
        for (int k = 0; k < ws.HistCount; ++k) {
            const TDateTime t = ws.Table[static_cast<size_t>(k)].Time;
            if (t <= 0) continue;
            if (t >= latest) {
                latest = t;
            } else if (latest - t <= kHour) {
                EXPECT_EQ(Pos, -1) << "the reference knows one change of the clock only";
                Pos = k;
                Before = latest;
                After = t;
                latest = t;
            }
        }
    }
    // The shift is chosen by table index, not by time, so every line from the fall on counts an
    // hour later.
    TDateTime Elapsed(int k, TDateTime t) const { return Pos >= 0 && k >= Pos ? t + kHour : t; }
    // A wall-clock moment of the hour that repeats: its first or second pass.
    TDateTime First(TDateTime w) const { return Pos >= 0 && w > Before ? w + kHour : w; }
    // With Before 02:59 and After 02:01, a wall time of 02:30 stays 02:30 under First but becomes
    // 03:30 under Last.
    TDateTime Last(TDateTime w) const { return Pos >= 0 && w >= After ? w + kHour : w; }
};

struct Piece {
    TDateTime Start, End;
    double Value;
};

// Values whose names match are merged into one state later on.
std::string Name(const TShowObject& o, double v, const FormatSettings& fs) {
    std::string text = EntryValueText(o, v, fs);
    return text.empty() ? FloatToStrFixed(v, 5, o.Decimals, fs) : text;
}

ObjectStatistics Reference(const Workspace& ws, const Fall& fall, const TShowObject& o,
                           TDateTime from, TDateTime to, TDateTime now) {
    ObjectStatistics s;
    s.ObjIdx = o.ObjIdx;
    s.Name = ws.HistObjs[o.ObjIdx].Name;
    s.Descr = o.Descr;
    s.Kind = o.Kind;
    s.Decimals = o.Decimals;
    s.IsState = o.Kind != ObjKind::Numeric;
    const THistObj& u = ws.HistObjs[o.ObjIdx];
    // Pulse objects are states with MaxVal at most 2, bit 1 of Bi set and a positive Allv. p is
    // Allv times 10 seconds, in days; for example Allv 6 gives 60/86400.
    const bool pulse = s.IsState && u.MaxVal <= 2 && (u.Bi & 1) && u.Allv > 0;
    const TDateTime p = u.Allv * 10 / 86400.0;
    // The statistics end at `to` or at `now`, whichever comes first, but never before `from`.
    const TDateTime end = std::max(from, std::min(to, now));

    std::vector<std::pair<TDateTime, double>> es;
    for (int k = 0; k < ws.HistCount; ++k) {
        const THistEntry& e = ws.Table[static_cast<size_t>(k)];
        if (e.Time > 0 && e.ObjIdx == o.ObjIdx) es.push_back({fall.Elapsed(k, e.Time), e.Value});
    }
    // A stable sort keeps the table order among entries that share a time.
    std::stable_sort(es.begin(), es.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const size_t n = es.size();
    auto next = [&](size_t i) { return i + 1 < n ? es[i + 1].first : kForever; };

    std::vector<Piece> pieces;
    for (size_t i = 0; i < n; ++i) {
        const auto [e, v] = es[i];
        // A positive pulse holds for p or until the next entry, whichever is shorter, and reads 0
        // after that. For example, p of 1 minute with the next entry 5 minutes later gives [t,
        // t+1m] at the value and [t+1m, t+5m] at 0.
        if (pulse && v > 0) {
            pieces.push_back({e, std::min(next(i), e + p), v});
            if (e + p < next(i)) pieces.push_back({e + p, next(i), 0});
        } else {
            pieces.push_back({e, next(i), v});
        }
    }

    std::map<double, std::pair<TDateTime, int>> byValue;  // time, entered
    bool have = false;
    auto extend = [&](double v) {
        s.Min = have ? std::min(s.Min, v) : v;
        s.Max = have ? std::max(s.Max, v) : v;
        have = true;
    };
    double integral = 0;
    for (const Piece& q : pieces) {
        // Pieces are clipped to [from, end], and those with no length left inside the period are
        // dropped.
        const TDateTime len = std::min(q.End, end) - std::max(q.Start, from);
        if (!(len > 0)) continue;
        s.Covered += len;
        integral += q.Value * len;
        extend(q.Value);
        byValue[q.Value].first += len;
    }
    for (size_t i = 0; i < n; ++i) {
        const auto [e, v] = es[i];
        // A pulse running out counts as entering 0, but only if it runs out inside [from, end) and
        // before the next entry.
        if (pulse && v > 0 && e + p >= from && e + p < end && e + p < next(i))
            ++byValue[0.0].second;  // the pulse is over
        // Only entries inside [from, to) and not after `now` are counted; they widen min and max
        // even when their piece has no length.
        if (e < from || e >= to || e > now) continue;
        ++s.Entries;
        extend(v);
        double before = 0;
        if (i > 0) {
            const auto [pe, pv] = es[i - 1];
            before = pulse && pv > 0 && pe + p < e ? 0 : pv;
        }
        // A state counts as entered at the first entry, at every positive pulse, or when the value
        // differs from the previous one, where a pulse that has run out counts as 0.
        if (i == 0 || (pulse && v > 0) || v != before) ++byValue[v].second;
    }
    s.HasValue = have;
    s.HasMean = s.Covered > 0;
    if (s.HasMean) s.Mean = integral / s.Covered;
    // Last comes from the newest entry before `to` and not after `now`, and a pulse that is over
    // before the end reads 0.
    for (size_t i = n; i-- > 0;) {
        const auto [e, v] = es[i];
        if (e < to && e <= now) {
            s.Last = pulse && v > 0 && e + p < end ? 0 : v;
            break;
        }
    }
    if (!have) s.Last = 0;
    if (!s.IsState) return s;

    // States by their text, the smallest number first.
    if (o.Kind == ObjKind::State) {
        // Every non-empty field of States gets an entry whose value is its field index minus 1, so
        // listed states show up even with no time. For example, "aus;;an" adds values 0 and 2.
        const int fields = static_cast<int>(std::count(o.States.begin(), o.States.end(), ';')) + 1;
        for (int f = 1; f <= fields; ++f)
            if (!FieldOf(o.States, f, ';').empty()) byValue[f - 1];
    }
    // The map is walked in ascending value order, so a merged name keeps its smallest value; the
    // list is then sorted by that value.
    std::map<std::string, StateShare> byName;
    for (const auto& [v, te] : byValue) {
        StateShare& share = byName[Name(o, v, ws.FmtSettings)];
        if (share.Text.empty()) share = {v, Name(o, v, ws.FmtSettings), 0, 0};
        share.Time += te.first;
        share.Entered += te.second;
    }
    for (const auto& [name, share] : byName) s.States.push_back(share);
    std::sort(s.States.begin(), s.States.end(),
              [](const StateShare& a, const StateShare& b) { return a.Value < b.Value; });
    return s;
}

}  // namespace

RowStatistics ReferenceRowStatistics(const Workspace& ws, const ShowObjects& objs,
                                     const StatsPeriod& period) {
    const Fall fall(ws);
    // From and To are taken as the first pass of a repeated hour and Now as the second. So End
    // stays in wall time, while Span is in elapsed time and is an hour longer across the fall.
    const TDateTime from = fall.First(period.From), to = fall.First(period.To),
                    now = fall.Last(period.Now);
    RowStatistics r;
    r.From = period.From;
    r.End = std::max(period.From, std::min(period.To, period.Now));
    r.Span = std::max(from, std::min(to, now)) - from;
    for (const TShowObject& o : objs)
        if (o.ObjIdx >= 0) r.Objects.push_back(Reference(ws, fall, o, from, to, now));
    return r;
}

void ExpectSameStatistics(const RowStatistics& actual, const RowStatistics& expected,
                          const std::string& what) {
    constexpr double kTime = 1e-9;  // days: about 0.1 ms
    EXPECT_EQ(actual.From, expected.From) << what;
    EXPECT_EQ(actual.End, expected.End) << what;
    EXPECT_NEAR(actual.Span, expected.Span, kTime) << what;
    // ASSERT stops the comparison before differing lengths would index past the end of either
    // list.
    ASSERT_EQ(actual.Objects.size(), expected.Objects.size()) << what;
    for (size_t i = 0; i < actual.Objects.size(); ++i) {
        const ObjectStatistics& a = actual.Objects[i];
        const ObjectStatistics& e = expected.Objects[i];
        const std::string where = what + ", " + e.Name;
        EXPECT_EQ(a.ObjIdx, e.ObjIdx) << where;
        EXPECT_EQ(a.Name, e.Name) << where;
        EXPECT_EQ(a.IsState, e.IsState) << where;
        EXPECT_EQ(a.Entries, e.Entries) << where;
        EXPECT_EQ(a.HasValue, e.HasValue) << where;
        EXPECT_EQ(a.Min, e.Min) << where;
        EXPECT_EQ(a.Max, e.Max) << where;
        EXPECT_EQ(a.Last, e.Last) << where;
        EXPECT_EQ(a.HasMean, e.HasMean) << where;
        // The tolerance on the mean scales with its size and never drops below 1e-9.
        EXPECT_NEAR(a.Mean, e.Mean, 1e-9 * std::max(1.0, std::abs(e.Mean))) << where;
        EXPECT_NEAR(a.Covered, e.Covered, kTime) << where;
        ASSERT_EQ(a.States.size(), e.States.size()) << where;
        for (size_t j = 0; j < a.States.size(); ++j) {
            const std::string state = where + ", state " + e.States[j].Text;
            EXPECT_EQ(a.States[j].Text, e.States[j].Text) << state;
            EXPECT_EQ(a.States[j].Value, e.States[j].Value) << state;
            EXPECT_NEAR(a.States[j].Time, e.States[j].Time, kTime) << state;
            EXPECT_EQ(a.States[j].Entered, e.States[j].Entered) << state;
        }
    }
}

}  // namespace chartlog::test
