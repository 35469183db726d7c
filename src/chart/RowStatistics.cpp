#include "chart/RowStatistics.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <unordered_map>

#include "chart/ElapsedClock.h"
#include "model/ValueAt.h"
#include "platform/Convert.h"

namespace chartlog {

namespace {

// The period on the elapsed scale; End = min(To, Now), never before From.
struct Bounds {
    TDateTime From, To, Now, End;
};

// A state is looked up by its number; a NaN is one state, not one per entry.
bool SameValue(double a, double b) {
    return a == b || (a != a && b != b);
}

// Time and entries per value of a state object. A state object has a few
// states, found by a short search from the one hit last; a file that puts
// many different numbers into one gets a hash map.
class StateTable {
public:
    struct Row {
        double Value;
        TDateTime Time;
        int Entered;
    };

    Row& operator[](double v) { return rows_[Find(v)]; }
    std::vector<Row>& Rows() { return rows_; }

private:
    static constexpr size_t kShort = 16;

    size_t Find(double v) {
        if (last_ < rows_.size() && SameValue(rows_[last_].Value, v)) return last_;
        if (v != v) {
            if (nan_ >= rows_.size()) nan_ = Add(v);
            return last_ = nan_;
        }
        if (rows_.size() <= kShort) {
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].Value == v) return last_ = i;
        } else {
            if (map_.empty())
                for (size_t i = 0; i < rows_.size(); ++i)
                    if (rows_[i].Value == rows_[i].Value) map_.emplace(rows_[i].Value, i);
            const auto it = map_.find(v);
            if (it != map_.end()) return last_ = it->second;
        }
        const size_t i = Add(v);
        if (!map_.empty()) map_.emplace(v, i);
        return last_ = i;
    }
    size_t Add(double v) {
        rows_.push_back({v, 0, 0});
        return rows_.size() - 1;
    }

    std::vector<Row> rows_;
    std::unordered_map<double, size_t> map_;
    size_t last_ = 0;
    size_t nan_ = SIZE_MAX;
};

// Follows one object's values through the period, entry by entry in
// elapsed order.
class Walker {
public:
    Walker(const Bounds& b, bool isState, bool pulse, TDateTime pulseTime)
        : b_(b), isState_(isState), pulse_(pulse), pulseTime_(pulseTime) {}

    // The last entry before the period; it holds from the period's start.
    void Carry(double v, TDateTime since) {
        have_ = true;
        cur_ = v;
        since_ = since;
        cursor_ = b_.From;
    }

    // An entry inside the period.
    void Entry(double v, TDateTime t) {
        const bool first = !have_;
        if (first) {
            have_ = true;
            cursor_ = t;
        } else {
            Hold(t);
        }
        if (isState_ && (first || (pulse_ && v > 0) || !SameValue(v, cur_))) ++states_[v].Entered;
        ++entries_;
        Extend(v);
        cur_ = v;
        since_ = t;
    }

    void Finish(ObjectStatistics& s) {
        if (have_) Hold(b_.End);
        s.Entries = entries_;
        s.HasValue = hasValue_;
        if (hasValue_) {
            s.Min = min_;
            s.Max = max_;
            s.Last = cur_;
        }
        s.Covered = covered_;
        s.HasMean = covered_ > 0;
        if (s.HasMean) s.Mean = integral_ / covered_;
    }

    StateTable& States() { return states_; }

private:
    // The current value from the cursor until `until`: a pulse ends after
    // its pulse time, the object is then in state 0.
    void Hold(TDateTime until) {
        if (pulse_ && cur_ > 0 && since_ + pulseTime_ < until) {
            const TDateTime end = since_ + pulseTime_;
            Add(cur_, end - cursor_);
            if (end >= cursor_) ++states_[0.0].Entered;
            cur_ = 0;
            Add(0, until - std::max(cursor_, end));
        } else {
            Add(cur_, until - cursor_);
        }
        cursor_ = std::max(cursor_, until);
    }

    void Add(double v, TDateTime time) {
        if (!(time > 0)) return;
        covered_ += time;
        integral_ += v * time;
        Extend(v);
        if (isState_) states_[v].Time += time;
    }

    void Extend(double v) {
        if (!hasValue_) {
            min_ = max_ = v;
            hasValue_ = true;
        } else {
            min_ = std::min(min_, v);
            max_ = std::max(max_, v);
        }
    }

    const Bounds b_;
    const bool isState_, pulse_;
    const TDateTime pulseTime_;

    bool have_ = false;    // a value holds at the cursor
    double cur_ = 0;       // that value
    TDateTime since_ = 0;  // the moment of its entry
    TDateTime cursor_ = 0;

    int entries_ = 0;
    bool hasValue_ = false;
    double min_ = 0, max_ = 0;
    TDateTime covered_ = 0;
    double integral_ = 0;
    StateTable states_;
};

// An entry on the elapsed scale; the table position breaks ties, so equal
// moments keep their file order.
struct Keyed {
    TDateTime E;
    std::int32_t K;
};

bool Earlier(const Keyed& a, const Keyed& b) {
    return a.E < b.E || (a.E == b.E && a.K < b.K);
}

// The positions come in time order, and only around a change of the clock
// does the elapsed order differ: an insertion sort costs little more than a
// look. A table that has its times all over the place gets a full sort.
void SortNearlySorted(std::vector<Keyed>& v) {
    const size_t budget = 16 * v.size() + 1024;
    size_t moves = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        const Keyed x = v[i];
        size_t j = i;
        while (j > 0 && Earlier(x, v[j - 1])) {
            v[j] = v[j - 1];
            --j;
            ++moves;
        }
        v[j] = x;
        if (moves > budget) {
            std::sort(v.begin(), v.end(), Earlier);
            return;
        }
    }
}

// Feeds the walker the entries in elapsed order: `at(i)` gives the i-th
// entry's table position and elapsed moment.
template <class At>
void Walk(Walker& w, const THistEntry* table, size_t n, const Bounds& b, At at) {
    size_t i = 0;
    std::int32_t carried = -1;
    TDateTime carriedAt = 0;
    for (; i < n; ++i) {
        const auto [k, t] = at(i);
        if (!(t < b.From)) break;
        carried = k;
        carriedAt = t;
    }
    if (carried >= 0) w.Carry(table[carried].Value, carriedAt);
    for (; i < n; ++i) {
        const auto [k, t] = at(i);
        if (t >= b.To || t > b.Now) break;
        w.Entry(table[k].Value, t);
    }
}

std::string StateName(const TShowObject& o, double value, const FormatSettings& fs) {
    std::string text = EntryValueText(o, value, fs);
    if (text.empty()) text = FloatToStrFixed(value, 5, o.Decimals, fs);
    return text;
}

// The states in the order of their numbers, those named alike joined.
std::vector<StateShare> NameStates(const TShowObject& o, StateTable& table,
                                   const FormatSettings& fs) {
    if (o.Kind == 'U') {
        size_t start = 0;
        for (int state = 0; start < o.States.size(); ++state) {
            size_t end = o.States.find(';', start);
            if (end == std::string::npos) end = o.States.size();
            if (end > start) table[state];  // listed though never taken
            start = end + 1;
        }
    }
    std::vector<StateTable::Row>& rows = table.Rows();
    std::sort(rows.begin(), rows.end(), [](const StateTable::Row& a, const StateTable::Row& b) {
        return a.Value < b.Value || (a.Value == a.Value && b.Value != b.Value);
    });
    std::vector<StateShare> out;
    std::unordered_map<std::string, size_t> byName;
    for (const StateTable::Row& r : rows) {
        std::string name = StateName(o, r.Value, fs);
        const auto [it, added] = byName.emplace(name, out.size());
        if (added) out.push_back({r.Value, std::move(name), 0, 0});
        out[it->second].Time += r.Time;
        out[it->second].Entered += r.Entered;
    }
    return out;
}

ObjectStatistics ObjectStats(const Workspace& ws, const ValueIndex& index,
                             const ElapsedClock& clock, const TShowObject& o, const Bounds& b) {
    ObjectStatistics s;
    s.ObjIdx = o.ObjIdx;
    s.Descr = o.Descr;
    s.Kind = o.Kind;
    s.Decimals = o.Decimals;
    s.IsState = o.Kind != 'N';
    const THistObj* u =
        o.ObjIdx >= 0 && o.ObjIdx < ws.HistObjs.Count() ? &ws.HistObjs[o.ObjIdx] : nullptr;
    if (u) s.Name = u->Name;
    // As the chart and the readout show a pulse object.
    const bool pulse = u && s.IsState && u->MaxVal <= 2 && (u->Bi & 1) && u->Allv > 0;
    const TDateTime pulseTime =
        pulse ? static_cast<double>(u->Allv) * ws.AllvUnitSecs / kSecondsPerDay : 0;
    Walker w(b, s.IsState, pulse, pulseTime);

    // The index holds the object's entries by time; an entry's elapsed
    // moment lies between its time and MaxShift after it. So the entries
    // inside the period have times up to min(To, Now), and the last one
    // before it is among those from MaxShift before the last time that
    // lies more than MaxShift before From.
    const THistEntry* table = ws.Table.Data();
    const std::span<const std::int32_t> all = index.Entries(o.ObjIdx);
    const auto before = [table](std::int32_t k, TDateTime t) { return table[k].Time < t; };
    const auto after = [table](TDateTime t, std::int32_t k) { return t < table[k].Time; };
    const TDateTime shiftMax = clock.MaxShift();
    auto lo = std::lower_bound(all.begin(), all.end(), b.From - shiftMax, before);
    if (lo != all.begin())
        lo = std::lower_bound(all.begin(), lo, table[*(lo - 1)].Time - shiftMax, before);
    auto hi = std::upper_bound(lo, all.end(), std::min(b.To, b.Now), after);
    const std::span<const std::int32_t> range(lo, hi);

    // One shift for all of them: the index's order is the elapsed order.
    bool oneShift = true;
    TDateTime shift = 0;
    if (!clock.Changes().empty() && !range.empty()) {
        const auto [first, last] = std::minmax_element(range.begin(), range.end());
        shift = clock.ShiftAt(*first);
        oneShift = shift == clock.ShiftAt(*last);
    }
    if (oneShift) {
        Walk(w, table, range.size(), b, [&](size_t i) {
            const std::int32_t k = range[i];
            return std::pair{k, table[k].Time + shift};
        });
    } else {
        std::vector<Keyed> keyed;
        keyed.reserve(range.size());
        for (std::int32_t k : range) keyed.push_back({table[k].Time + clock.ShiftAt(k), k});
        SortNearlySorted(keyed);
        Walk(w, table, keyed.size(), b, [&](size_t i) {
            return std::pair{keyed[i].K, keyed[i].E};
        });
    }
    w.Finish(s);
    if (s.IsState) s.States = NameStates(o, w.States(), ws.FmtSettings);
    return s;
}

}  // namespace

RowStatistics ComputeRowStatistics(const Workspace& ws, const ValueIndex& index,
                                   const ElapsedClock& clock, const ShowObjects& objs,
                                   const StatsPeriod& period) {
    using Pass = ElapsedClock::Pass;
    Bounds b;
    b.From = clock.FromWall(period.From, Pass::First);
    b.To = clock.FromWall(period.To, Pass::First);
    b.Now = clock.FromWall(period.Now, Pass::Last);
    b.End = std::max(b.From, std::min(b.To, b.Now));

    RowStatistics r;
    r.From = period.From;
    r.End = std::max(period.From, std::min(period.To, period.Now));
    r.Span = b.End - b.From;
    for (const TShowObject& o : objs) {
        if (o.ObjIdx < 0) break;
        r.Objects.push_back(ObjectStats(ws, index, clock, o, b));
    }
    return r;
}

std::vector<RowStatistics> ComputeViewStatistics(const Workspace& ws, const ValueIndex& index,
                                                 const ElapsedClock& clock,
                                                 const StatsPeriod& period) {
    std::vector<RowStatistics> rows;
    for (int i = 0; i < ws.HistObjs.Count(); ++i)
        if (ws.HistObjs[i].MainObj.empty())
            rows.push_back(ComputeRowStatistics(ws, index, clock, ShowObjectsFor(ws, i), period));
    return rows;
}

}  // namespace chartlog
