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
// states, found by a short search; a file that puts many different numbers
// into one gets a hash map.
class StateTable {
public:
    struct Row {
        double Value;
        TDateTime Time;
        int Entered;
    };

    // The row of state `v`, added when it is new.
    size_t Find(double v) {
        if (v == v && rows_.size() <= kShort) {
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].Value == v) return i;
            return Add(v);
        }
        return FindAmongMany(v);
    }
    Row& operator[](size_t i) { return rows_[i]; }
    const std::vector<Row>& Rows() const { return rows_; }

private:
    static constexpr size_t kShort = 16;

    size_t FindAmongMany(double v) {
        if (v != v) {
            if (nan_ >= rows_.size()) nan_ = Add(v);
            return nan_;
        }
        if (map_.empty())
            for (size_t i = 0; i < rows_.size(); ++i)
                if (rows_[i].Value == rows_[i].Value) map_.emplace(rows_[i].Value, i);
        const auto it = map_.find(v);
        if (it != map_.end()) return it->second;
        const size_t i = Add(v);
        map_.emplace(v, i);
        return i;
    }
    size_t Add(double v) {
        rows_.push_back({v, 0, 0});
        return rows_.size() - 1;
    }

    std::vector<Row> rows_;
    std::unordered_map<double, size_t> map_;
    size_t nan_ = SIZE_MAX;
};

// An object's entries lie scattered over the table, one cache line each:
// the index says which come next, so they are fetched ahead.
constexpr size_t kAhead = 32;
inline void FetchAhead(const THistEntry* e) {
#if defined(__GNUC__)
    // An entry of 24 bytes may reach into the next line.
    __builtin_prefetch(e);
    __builtin_prefetch(reinterpret_cast<const char*>(e + 1) - 1);
#else
    (void)e;
#endif
}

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
        if (isState_) row_ = states_.Find(v);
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
        if (isState_) {
            const bool same = !first && SameValue(v, cur_);
            if (!same) row_ = states_.Find(v);
            if (!same || (pulse_ && v > 0)) ++states_[row_].Entered;
        }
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

    const StateTable& States() const { return states_; }

    // A numeric object: no states, no pulses.
    bool Plain() const { return !isState_; }

    // Entry() for entries 0 .. n-1, `at(i)` giving the i-th one's elapsed
    // moment and value (in elapsed order), up to the first past the period
    // (then false); for a plain object, the running values held in
    // registers.
    template <class At>
    bool PlainEntries(size_t n, At at) {
        bool within = true;
        bool have = have_, hasValue = hasValue_;
        double cur = cur_, lo = min_, hi = max_, integral = integral_;
        TDateTime cursor = cursor_, covered = covered_;
        int entries = entries_;
        for (size_t i = 0; i < n; ++i) {
            const auto [t, v] = at(i);
            if (t >= b_.To || t > b_.Now) {
                within = false;
                break;
            }
            if (have) {
                const TDateTime time = t - cursor;
                if (time > 0) {
                    covered += time;
                    integral += cur * time;
                    lo = hasValue ? std::min(lo, cur) : cur;
                    hi = hasValue ? std::max(hi, cur) : cur;
                    hasValue = true;
                }
            }
            have = true;
            cursor = t;
            cur = v;
            lo = hasValue ? std::min(lo, cur) : cur;
            hi = hasValue ? std::max(hi, cur) : cur;
            hasValue = true;
            ++entries;
        }
        have_ = have;
        hasValue_ = hasValue;
        cur_ = cur;
        since_ = cursor;
        min_ = lo;
        max_ = hi;
        integral_ = integral;
        cursor_ = cursor;
        covered_ = covered;
        entries_ = entries;
        return within;
    }

private:
    // The current value from the cursor until `until`: a pulse ends after
    // its pulse time, the object is then in state 0.
    void Hold(TDateTime until) {
        if (pulse_ && cur_ > 0 && since_ + pulseTime_ < until) {
            const TDateTime end = since_ + pulseTime_;
            Add(end - cursor_);
            cur_ = 0;
            row_ = states_.Find(0.0);
            if (end >= cursor_) ++states_[row_].Entered;
            Add(until - std::max(cursor_, end));
        } else {
            Add(until - cursor_);
        }
        cursor_ = std::max(cursor_, until);
    }

    // The current value held for `time`.
    void Add(TDateTime time) {
        if (!(time > 0)) return;
        covered_ += time;
        integral_ += cur_ * time;
        Extend(cur_);
        if (isState_) states_[row_].Time += time;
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
    size_t row_ = 0;       // its state's row (state objects)
    TDateTime since_ = 0;  // the moment of its entry
    TDateTime cursor_ = 0;

    int entries_ = 0;
    bool hasValue_ = false;
    double min_ = 0, max_ = 0;
    TDateTime covered_ = 0;
    double integral_ = 0;
    StateTable states_;
};

// Takes an object's entries in elapsed order: those before the period
// leave the last of them as the value carried in, those inside it go to the
// walker.
class Feed {
public:
    Feed(Walker& w, const THistEntry* table, const Bounds& b) : w_(w), table_(table), b_(b) {}

    // False once an entry lies past the period: no later one counts.
    bool operator()(std::int32_t k, TDateTime e) {
        if (!started_) {
            if (e < b_.From) {
                carried_ = k;
                carriedAt_ = e;
                return true;
            }
            Start();
        }
        if (e >= b_.To || e > b_.Now) return false;
        w_.Entry(table_[k].Value, e);
        return true;
    }
    // Feeds `ks`, in elapsed order and all with the same `shift`.
    bool Chunk(std::span<const std::int32_t> ks, TDateTime shift) {
        size_t i = 0;
        if (!started_) {
            for (; i < ks.size(); ++i) {
                const TDateTime e = table_[ks[i]].Time + shift;
                if (!(e < b_.From)) break;
                carried_ = ks[i];
                carriedAt_ = e;
            }
            if (i == ks.size()) return true;
            Start();
        }
        if (w_.Plain()) {
            ks = ks.subspan(i);
            return w_.PlainEntries(ks.size(), [&](size_t j) {
                if (j + kAhead < ks.size()) FetchAhead(table_ + ks[j + kAhead]);
                const THistEntry& e = table_[ks[j]];
                return std::pair{e.Time + shift, e.Value};
            });
        }
        for (; i < ks.size(); ++i) {
            if (i + kAhead < ks.size()) FetchAhead(table_ + ks[i + kAhead]);
            if (!(*this)(ks[i], table_[ks[i]].Time + shift)) return false;
        }
        return true;
    }

    void Finish() {
        if (!started_) Start();
    }

private:
    void Start() {
        started_ = true;
        if (carried_ >= 0) w_.Carry(table_[carried_].Value, carriedAt_);
    }

    Walker& w_;
    const THistEntry* table_;
    const Bounds& b_;
    bool started_ = false;
    std::int32_t carried_ = -1;
    TDateTime carriedAt_ = 0;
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

// Feeds `range` (positions in time order) in elapsed order where the table
// is orderly (ElapsedClock::Orderly): only the entries whose times lie in a
// stretch the file holds twice (a change's [After, Before]) are out of
// elapsed order, and each run of them is sorted on its own.
void FeedInRuns(std::span<const std::int32_t> range, const THistEntry* table,
                const ElapsedClock& clock, Feed& feed) {
    const auto& changes = clock.Changes();  // in time order
    const auto before = [table](std::int32_t k, TDateTime t) { return table[k].Time < t; };
    size_t r = 0;
    std::vector<Keyed> run;
    for (auto i = range.begin(); i != range.end();) {
        const TDateTime t = table[*i].Time;
        while (r < changes.size() && changes[r].Before < t) ++r;
        if (r == changes.size() || t < changes[r].After) {
            // Up to the next stretch: after r changes and before the next.
            const auto next = r == changes.size()
                                  ? range.end()
                                  : std::lower_bound(i, range.end(), changes[r].After, before);
            if (!feed.Chunk({i, next}, static_cast<TDateTime>(r) * kClockChange)) return;
            i = next;
            continue;
        }
        run.clear();
        for (; i != range.end() && table[*i].Time <= changes[r].Before; ++i)
            run.push_back({table[*i].Time + clock.ShiftAt(*i), *i});
        std::sort(run.begin(), run.end(), Earlier);
        for (const Keyed& x : run)
            if (!feed(x.K, x.E)) return;
    }
}

// Feeds `range` (positions in time order) in elapsed order where the
// entries have different shifts. An entry's elapsed moment is never before
// its time, and the times only grow: so an entry whose elapsed moment lies
// before the next entry's time comes before every entry still to come. The
// others wait, sorted; they are those of the last MaxShift of times.
void FeedInElapsedOrder(std::span<const std::int32_t> range, const THistEntry* table,
                        const ElapsedClock& clock, Feed& feed) {
    std::vector<Keyed> waiting;
    size_t head = 0;
    for (size_t i = 0; i < range.size(); ++i) {
        if (i + kAhead < range.size()) FetchAhead(table + range[i + kAhead]);
        const std::int32_t k = range[i];
        const TDateTime t = table[k].Time;
        for (; head < waiting.size() && waiting[head].E < t; ++head)
            if (!feed(waiting[head].K, waiting[head].E)) return;
        if (head == waiting.size() || (head > 1024 && 2 * head > waiting.size())) {
            waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        const Keyed x{t + clock.ShiftAt(k), k};
        if (waiting.empty() || !Earlier(x, waiting.back()))
            waiting.push_back(x);
        else
            waiting.insert(std::upper_bound(waiting.begin() + static_cast<std::ptrdiff_t>(head),
                                            waiting.end(), x, Earlier),
                           x);
    }
    for (; head < waiting.size(); ++head)
        if (!feed(waiting[head].K, waiting[head].E)) return;
}

std::string StateName(const TShowObject& o, double value, const FormatSettings& fs) {
    std::string text = EntryValueText(o, value, fs);
    if (text.empty()) text = FloatToStrFixed(value, 5, o.Decimals, fs);
    return text;
}

// The states in the order of their numbers, those named alike joined.
std::vector<StateShare> NameStates(const TShowObject& o, const StateTable& table,
                                   const FormatSettings& fs) {
    // A state looked up but neither held nor entered (a value carried in
    // that held for no time) is none of the period's.
    std::vector<StateTable::Row> rows;
    for (const StateTable::Row& r : table.Rows())
        if (r.Time > 0 || r.Entered > 0) rows.push_back(r);
    if (o.Kind == ObjKind::State) {
        size_t start = 0;
        for (int state = 0; start < o.States.size(); ++state) {
            size_t end = o.States.find(';', start);
            if (end == std::string::npos) end = o.States.size();
            const bool listed = end > start;  // though never taken
            if (listed && std::none_of(rows.begin(), rows.end(), [state](const StateTable::Row& r) {
                    return r.Value == state;
                }))
                rows.push_back({static_cast<double>(state), 0, 0});
            start = end + 1;
        }
    }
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

// The positions of the index that matter for the period. The index holds
// an object's entries by time, and an entry's elapsed moment lies between
// its time and MaxShift after it. So the entries inside the period have
// times up to min(To, Now), and the last one before it is among those from
// MaxShift before the last time that lies more than MaxShift before From.
std::span<const std::int32_t> RangeOf(const THistEntry* table, std::span<const std::int32_t> all,
                                      const ElapsedClock& clock, const Bounds& b) {
    const auto before = [table](std::int32_t k, TDateTime t) { return table[k].Time < t; };
    const auto after = [table](TDateTime t, std::int32_t k) { return t < table[k].Time; };
    const TDateTime shiftMax = clock.MaxShift();
    auto lo = std::lower_bound(all.begin(), all.end(), b.From - shiftMax, before);
    if (lo != all.begin())
        lo = std::lower_bound(all.begin(), lo, table[*(lo - 1)].Time - shiftMax, before);
    return {lo, std::upper_bound(lo, all.end(), std::min(b.To, b.Now), after)};
}

ObjectStatistics CountObject(const Workspace& ws, const ValueIndex& index,
                             const ElapsedClock& clock, const TShowObject& o, const Bounds& b) {
    ObjectStatistics s;
    s.ObjIdx = o.ObjIdx;
    s.Descr = o.Descr;
    s.Kind = o.Kind;
    s.Decimals = o.Decimals;
    s.IsState = o.Kind != ObjKind::Numeric;
    const THistObj* u =
        o.ObjIdx >= 0 && o.ObjIdx < ws.HistObjs.Count() ? &ws.HistObjs[o.ObjIdx] : nullptr;
    if (u) s.Name = u->Name;
    // As the chart and the readout show a pulse object.
    const bool pulse = u && s.IsState && u->MaxVal <= 2 && (u->Bi & 1) && u->Allv > 0;
    const TDateTime pulseTime =
        pulse ? static_cast<double>(u->Allv) * ws.AllvUnitSecs / kSecondsPerDay : 0;
    Walker w(b, s.IsState, pulse, pulseTime);

    const THistEntry* table = ws.Table.Data();
    const std::span<const std::int32_t> range = RangeOf(table, index.Entries(o.ObjIdx), clock, b);
    // One shift for all of them: the index's order is the elapsed order.
    bool oneShift = true;
    TDateTime shift = 0;
    if (!clock.Changes().empty() && !range.empty()) {
        const auto [first, last] = std::minmax_element(range.begin(), range.end());
        shift = clock.ShiftAt(*first);
        oneShift = shift == clock.ShiftAt(*last);
    }
    Feed feed(w, table, b);
    if (oneShift)
        feed.Chunk(range, shift);
    else if (clock.Orderly())
        FeedInRuns(range, table, clock, feed);
    else
        FeedInElapsedOrder(range, table, clock, feed);
    feed.Finish();

    w.Finish(s);
    if (s.IsState) s.States = NameStates(o, w.States(), ws.FmtSettings);
    return s;
}

Bounds BoundsOf(const ElapsedClock& clock, const StatsPeriod& period) {
    using Pass = ElapsedClock::Pass;
    Bounds b;
    b.From = clock.FromWall(period.From, Pass::First);
    b.To = clock.FromWall(period.To, Pass::First);
    b.Now = clock.FromWall(period.Now, Pass::Last);
    b.End = std::max(b.From, std::min(b.To, b.Now));
    return b;
}

RowStatistics RowHead(const StatsPeriod& period, const Bounds& b) {
    RowStatistics r;
    r.From = period.From;
    r.End = std::max(period.From, std::min(period.To, period.Now));
    r.Span = b.End - b.From;
    return r;
}

}  // namespace

RowStatistics ComputeRowStatistics(const Workspace& ws, const ValueIndex& index,
                                   const ElapsedClock& clock, const ShowObjects& objs,
                                   const StatsPeriod& period) {
    const Bounds b = BoundsOf(clock, period);
    RowStatistics r = RowHead(period, b);
    for (const TShowObject& o : objs) {
        if (o.ObjIdx < 0) break;
        r.Objects.push_back(CountObject(ws, index, clock, o, b));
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
