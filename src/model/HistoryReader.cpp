#include "model/HistoryReader.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "model/FieldOf.h"
#include "platform/Ansi.h"
#include "platform/Convert.h"
#include "platform/Files.h"
#include "platform/Prompter.h"

namespace chartlog {

namespace {

// The file is read in chunks that begin at a line start, by up to two
// workers; each chunk is parsed into a private buffer and committed to the
// table in file order, so the result is that of one pass from the top.
constexpr std::int64_t kChunkBytes = 4 << 20;
constexpr int kMaxChunks = 4096;

struct Chunk {
    std::int64_t Begin = 0, End = 0;
};

// Splits [0, size) at line starts. Returns false when the file cannot be read.
bool SplitIntoChunks(std::ifstream& in, std::int64_t size, std::vector<Chunk>& chunks) {
    int n = static_cast<int>(std::clamp<std::int64_t>(size / kChunkBytes, 1, kMaxChunks));
    std::vector<std::int64_t> starts{0};
    std::vector<char> probe(64 << 10);
    for (int k = 1; k < n; ++k) {
        std::int64_t pos = std::max(size * k / n, starts.back());
        // Move to just after the next line feed.
        bool found = false;
        while (!found && pos < size) {
            in.clear();
            in.seekg(pos);
            in.read(probe.data(), static_cast<std::streamsize>(probe.size()));
            std::streamsize got = in.gcount();
            if (got <= 0) return false;
            const char* lf =
                static_cast<const char*>(std::memchr(probe.data(), '\n', static_cast<size_t>(got)));
            if (lf) {
                pos += (lf - probe.data()) + 1;
                found = true;
            } else {
                pos += got;
            }
        }
        if (pos >= size) break;
        if (pos > starts.back()) starts.push_back(pos);
    }
    chunks.clear();
    for (size_t i = 0; i < starts.size(); ++i)
        chunks.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : size});
    return true;
}

// Calls f(line) for each line-feed-terminated line of buf, without the line
// feed and a carriage return before it. Text after the last line feed is
// not a line.
template <class F>
void ForEachLine(const char* buf, size_t len, F&& f) {
    const char* p = buf;
    const char* end = buf + len;
    while (p < end) {
        const char* lf =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        if (!lf) break;
        const char* e = lf;
        if (e > p && e[-1] == '\r') --e;
        f(std::string_view(p, static_cast<size_t>(e - p)));
        p = lf + 1;
    }
}

// Case-insensitive lookup of view object names: an open-addressing table
// of the upper-cased names, hashed while the looked-up name is upper-cased.
// Yields the first position of a name in the view list.
class NameIndex {
public:
    explicit NameIndex(const Workspace& ws) : ws_(ws), upper_(AnsiUpperTable()) {
        size_t slots = 64;
        while (slots < 2 * static_cast<size_t>(ws.HistObjs.Count())) slots *= 2;
        slots_.resize(slots);
        mask_ = slots - 1;
        for (int i = 0; i < ws.HistObjs.Count(); ++i) {
            std::string up = AnsiUpperCase(ws.HistObjs[i].Name);
            std::uint32_t h = Hash(up.data(), up.size(), nullptr);
            size_t s = h & mask_;
            bool known = false;
            for (; slots_[s].Idx >= 0; s = (s + 1) & mask_)
                known = known || (slots_[s].Hash == h && slots_[s].Upper == up);
            if (!known) slots_[s] = {h, i, std::move(up)};
        }
    }

    int Find(std::string_view name) const {
        char buf[256];
        if (name.size() > sizeof buf) return ws_.HistObjs.IndexOf(name);
        std::uint32_t h = Hash(name.data(), name.size(), buf);
        for (size_t s = h & mask_;; s = (s + 1) & mask_) {
            const Slot& slot = slots_[s];
            if (slot.Idx < 0) return -1;
            if (slot.Hash == h && slot.Upper.size() == name.size() &&
                std::memcmp(slot.Upper.data(), buf, name.size()) == 0)
                return slot.Idx;
        }
    }

private:
    struct Slot {
        std::uint32_t Hash = 0;
        int Idx = -1;
        std::string Upper;
    };

    // FNV-1a over the upper-cased bytes, which are copied to `out`.
    std::uint32_t Hash(const char* p, size_t n, char* out) const {
        std::uint32_t h = 2166136261u;
        for (size_t i = 0; i < n; ++i) {
            unsigned char c = upper_[static_cast<unsigned char>(p[i])];
            if (out) out[i] = static_cast<char>(c);
            h = (h ^ c) * 16777619u;
        }
        return h;
    }

    const Workspace& ws_;
    const unsigned char* upper_;
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

// Parses the moment of field 1, remembering the last date text: consecutive
// lines nearly always share it.
class TimeParser {
public:
    explicit TimeParser(const FormatSettings& fs) : fs_(fs) {}

    bool Parse(std::string_view field, TDateTime& out) {
        char buf[64];
        if (field.find('/') != std::string_view::npos) {
            // "/" may join date and time: it counts as a blank.
            if (field.size() > sizeof buf) return SlowParse(field, out);
            for (size_t i = 0; i < field.size(); ++i) buf[i] = field[i] == '/' ? ' ' : field[i];
            field = std::string_view(buf, field.size());
        }
        size_t blank = field.find(' ');
        if (field.empty() || blank == std::string_view::npos || blank == 0 ||
            blank > sizeof lastDate_)
            return SlowParse(field, out);
        std::string_view date = field.substr(0, blank);
        std::string_view time = field.substr(blank + 1);
        if (date.size() != lastDateLen_ || std::memcmp(date.data(), lastDate_, date.size()) != 0) {
            TDateTime d;
            if (!TryStrToDate(date, fs_, d)) return SlowParse(field, out);
            std::memcpy(lastDate_, date.data(), date.size());
            lastDateLen_ = date.size();
            lastDateValue_ = d;
        }
        // hh:nn:ss, the common form; anything else goes the general way.
        const char sep = fs_.TimeSeparator;
        auto d2 = [](const char* p) {
            return p[0] >= '0' && p[0] <= '9' && p[1] >= '0' && p[1] <= '9'
                       ? (p[0] - '0') * 10 + (p[1] - '0')
                       : -1;
        };
        if (time.size() == 8 && time[2] == sep && time[5] == sep) {
            int h = d2(time.data()), m = d2(time.data() + 3), s = d2(time.data() + 6);
            if (h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59) {
                TDateTime t = EncodeTime(h, m, s, 0);
                out = lastDateValue_ >= 0 ? lastDateValue_ + t : lastDateValue_ - t;
                return true;
            }
        }
        return SlowParse(field, out);
    }

private:
    bool SlowParse(std::string_view field, TDateTime& out) {
        return TryStrToDateTime(field, fs_, out);
    }

    const FormatSettings& fs_;
    char lastDate_[24];
    size_t lastDateLen_ = 0;
    TDateTime lastDateValue_ = 0;
};

struct ChunkResult {
    long long Lines = 0;  // non-empty lines (pass 0)
    std::vector<THistEntry> Entries;
    long long BadDates = 0;
    std::string FirstBadDate;
    bool Rising = true;
};

class LineParser {
public:
    LineParser(const Workspace& ws, const NameIndex& names)
        : names_(names), times_(ws.FmtSettings), sep_(ws.FmtSettings.DecimalSeparator) {}

    void Parse(std::string_view line, ChunkResult& r) {
        if (line.empty()) return;
        size_t s1 = line.find(';');
        std::string_view f1 = line.substr(0, s1);
        TDateTime t;
        if (!times_.Parse(f1, t)) {
            if (r.BadDates++ == 0) r.FirstBadDate = std::string(f1);
            return;
        }
        if (t == 0) return;
        if (s1 == std::string_view::npos) return;  // no field 2: an empty name is in no view
        std::string_view rest = line.substr(s1 + 1);
        size_t s2 = rest.find(';');
        int idx = names_.Find(rest.substr(0, s2));
        if (idx < 0) return;
        std::string_view f3, f4;
        if (s2 != std::string_view::npos) {
            rest = rest.substr(s2 + 1);
            size_t s3 = rest.find(';');
            f3 = rest.substr(0, s3);
            if (s3 != std::string_view::npos) f4 = FieldOf(rest.substr(s3 + 1), 1, ';');
        }
        double value = 0.0;
        if (!f4.empty() && f4[0] == '(') {
            int v;
            std::string_view inner =
                f4.size() >= 2 ? f4.substr(1, f4.size() - 2) : std::string_view();
            value = TryStrToInt(inner, v) ? v : 0.0;
        } else if (!TryStrToFloat(f3, sep_, sep_ == ',' ? '.' : 0, value)) {
            value = 0.0;
        }
        if (!r.Entries.empty() && t < r.Entries.back().Time) r.Rising = false;
        r.Entries.push_back({t, idx, value});
    }

private:
    const NameIndex& names_;
    TimeParser times_;
    char sep_;
};

long long CountLines(const char* buf, size_t len) {
    long long n = 0;
    ForEachLine(buf, len, [&](std::string_view line) { n += !line.empty(); });
    return n;
}

}  // namespace

HistReadResult ReadHistFile(const Workspace& ws, const std::string& path, int pass,
                            THistEntry* table, size_t room) {
    HistReadResult result;
    std::ifstream probe(ToFsPath(path), std::ios::binary);
    std::error_code ec;
    auto fsize = std::filesystem::file_size(ToFsPath(path), ec);
    if (!probe || ec || std::filesystem::is_directory(ToFsPath(path))) {
        result.Count = kCannotOpen;
        return result;
    }
    const std::int64_t size = static_cast<std::int64_t>(fsize);
    std::vector<Chunk> chunks;
    if (size > 0 && !SplitIntoChunks(probe, size, chunks)) {
        result.Count = kCannotOpen;
        return result;
    }
    probe.close();

    NameIndex names(ws);
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable turn;
    size_t committed = 0;  // chunks merged into the result so far
    long long stored = 0;
    TDateTime lastTime = 0;
    bool haveLast = false;

    auto worker = [&] {
        std::ifstream in(ToFsPath(path), std::ios::binary);
        std::vector<char> buf;
        LineParser parser(ws, names);
        ChunkResult r;
        for (size_t c; (c = next.fetch_add(1)) < chunks.size();) {
            const Chunk& ch = chunks[c];
            buf.resize(static_cast<size_t>(ch.End - ch.Begin));
            in.clear();
            in.seekg(ch.Begin);
            in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
            size_t got =
                in ? buf.size() : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
            r = ChunkResult{};
            if (pass == 0) {
                r.Lines = CountLines(buf.data(), got);
            } else {
                r.Entries.reserve(got / 32);
                ForEachLine(buf.data(), got, [&](std::string_view line) { parser.Parse(line, r); });
            }
            // Commit in file order.
            std::unique_lock lock(mutex);
            turn.wait(lock, [&] { return committed == c; });
            result.Count += r.Lines;
            if (pass == 1) {
                if (r.BadDates > 0 && result.BadDateLines == 0)
                    result.FirstBadDate = r.FirstBadDate;
                result.BadDateLines += r.BadDates;
                size_t take = std::min(r.Entries.size(), room > static_cast<size_t>(stored)
                                                             ? room - static_cast<size_t>(stored)
                                                             : 0);
                if (take > 0) {
                    if (haveLast && r.Entries.front().Time < lastTime) result.TimesRising = false;
                    if (!r.Rising) result.TimesRising = false;
                    std::memcpy(table + stored, r.Entries.data(), take * sizeof(THistEntry));
                    stored += static_cast<long long>(take);
                    lastTime = r.Entries[take - 1].Time;
                    haveLast = true;
                }
            }
            ++committed;
            turn.notify_all();
        }
    };

    int workers = static_cast<int>(std::min<size_t>(
        chunks.size(), std::max(1u, std::min(2u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(worker);
    if (!chunks.empty()) worker();
    for (auto& t : threads) t.join();
    if (pass == 1) result.Count = stored;
    return result;
}

double ReadFloat(std::string_view text, const FormatSettings& fs) {
    double v;
    char sep = fs.DecimalSeparator;
    return TryStrToFloat(text, sep, sep == ',' ? '.' : 0, v) ? v : 0.0;
}

int LoadHistory(Workspace& ws, Prompter& prompter) {
    if (ws.HistCount > 0 || ws.Table.Exists()) ws.Table.Release();
    ws.TimesRising = false;
    HistReadResult count = ReadHistFile(ws, ws.HistFile, 0);
    ws.HistCount = static_cast<int>(std::min<long long>(count.Count, 0x7FFFFFF0));
    if (ws.HistCount < 1) {
        prompter.ShowError("Datei nicht gefunden - " + AnsiToUtf8(ws.HistFile));
        return ws.HistCount;
    }
    size_t room = static_cast<size_t>(ws.HistCount) + 2;
    ws.Table.Allocate(room);
    HistReadResult fill = ReadHistFile(ws, ws.HistFile, 1, ws.Table.Data(), room);
    ws.HistCount = fill.Count < 0 ? 0 : static_cast<int>(fill.Count);
    ws.TimesRising = fill.TimesRising;
    if (fill.BadDateLines > 0) {
        std::string msg = "'" + AnsiToUtf8(fill.FirstBadDate) +
                          "' ist keine gültige Datums- und Uhrzeitangabe (" +
                          std::to_string(fill.BadDateLines) +
                          (fill.BadDateLines == 1 ? " Zeile" : " Zeilen") + " übersprungen)";
        prompter.ShowError(msg);
    }
    return ws.HistCount;
}

}  // namespace chartlog
