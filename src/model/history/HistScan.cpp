// The scan of a byte range: chunks at line starts, two workers, hand-over
// in file order.
#include "model/history/HistScan.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "model/history/HistFile.h"
#include "model/history/LineScanner.h"
#include "platform/Files.h"

namespace chartlog {

using history::ChunkResult;
using history::kPad;
using history::LineParser;
using history::NameIndex;
using history::ParseChunkFn;

namespace {

// Chunks of about 1 MiB: the two workers' buffers stay in the caches while
// a chunk is copied in and parsed.
constexpr std::int64_t kChunkBytes = 1 << 20;
constexpr size_t kProbe = 4096;
constexpr size_t kAhead = 8;

struct Chunk {
    std::int64_t Begin = 0, End = 0;
};

// Splits [begin, end) at line starts, about kChunkBytes apiece. False when
// the file cannot be read.
bool SplitIntoChunks(std::ifstream& in, std::int64_t begin, std::int64_t end,
                     std::vector<Chunk>& chunks) {
    std::vector<std::int64_t> starts{begin};
    char probe[kProbe];
    std::int64_t pos = begin;
    while (end - pos > kChunkBytes) {
        pos += kChunkBytes;
        bool found = false;
        while (!found && pos < end) {
            in.clear();
            in.seekg(pos);
            in.read(probe, static_cast<std::streamsize>(std::min<std::int64_t>(kProbe, end - pos)));
            const std::streamsize got = in.gcount();
            if (got <= 0) return false;
            const char* lf =
                static_cast<const char*>(std::memchr(probe, '\n', static_cast<size_t>(got)));
            pos += lf ? (lf - probe) + 1 : got;
            found = lf != nullptr;
        }
        if (pos >= end) break;
        starts.push_back(pos);
    }
    chunks.clear();
    for (size_t i = 0; i < starts.size(); ++i)
        chunks.push_back({starts[i], i + 1 < starts.size() ? starts[i + 1] : end});
    return true;
}

}  // namespace

HistScanTotals ScanHistLines(const Workspace& ws, const std::string& path, std::int64_t begin,
                             std::int64_t end, const HistSink& sink) {
    HistScanTotals totals;
    totals.ReadEnd = begin;
    std::vector<Chunk> chunks;
    {
        std::ifstream probe(ToFsPath(path), std::ios::binary);
        if (probe && begin == 0 && end >= static_cast<std::int64_t>(kUtf8Bom.size())) {
            begin = BomLength(probe);
            totals.ReadEnd = begin;
        }
        if (!probe || (end > begin && !SplitIntoChunks(probe, begin, end, chunks))) {
            totals.Failed = true;
            return totals;
        }
    }
    if (chunks.empty()) return totals;

    const NameIndex names(ws);
    const ParseChunkFn parseChunk = history::ChooseParse();
    const bool countOnly = !sink;
    // A worker may parse up to kAhead chunks past the last one handed over,
    // so that one held up (by the system's scheduler, say) does not stop
    // the other; each chunk in flight has its slot.
    std::vector<ChunkResult> slots(std::min(kAhead, chunks.size()));
    std::mutex mutex;
    std::condition_variable turn;
    size_t next = 0;       // the next chunk to parse
    size_t committed = 0;  // chunks handed over so far

    // Hands over, in file order, every chunk that is ready. Under the lock.
    auto handOver = [&] {
        for (; committed < chunks.size() && slots[committed % slots.size()].Ready; ++committed) {
            ChunkResult& r = slots[committed % slots.size()];
            totals.Lines += r.Lines;
            if (r.BadDates > 0 && totals.BadDates == 0) totals.FirstBadDate = r.FirstBadDate;
            totals.BadDates += r.BadDates;
            if (r.Consumed > 0)
                totals.ReadEnd = chunks[committed].Begin + static_cast<std::int64_t>(r.Consumed);
            if (!countOnly && !r.Entries.empty())
                sink(r.Entries.data(), r.Entries.size(), r.Rising);
            r.Ready = false;
        }
    };

    auto worker = [&] {
        std::ifstream in(ToFsPath(path), std::ios::binary);
        std::vector<char> buf;
        LineParser parser(ws, names);
        for (;;) {
            size_t c;
            {
                std::unique_lock lock(mutex);
                turn.wait(lock,
                          [&] { return next >= chunks.size() || next < committed + slots.size(); });
                if (next >= chunks.size()) return;
                c = next++;
            }
            // The slot's previous chunk was handed over, or c would be
            // too far ahead: it is this worker's until marked ready.
            ChunkResult& r = slots[c % slots.size()];
            const Chunk& ch = chunks[c];
            const size_t want = static_cast<size_t>(ch.End - ch.Begin);
            if (buf.size() < want + kPad) buf.resize(want + kPad);
            in.clear();
            in.seekg(ch.Begin);
            in.read(buf.data(), static_cast<std::streamsize>(want));
            const size_t got = static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0));
            std::memset(buf.data() + got, 0, kPad);
            r.Lines = r.BadDates = 0;
            r.FirstBadDate.clear();
            r.Rising = true;
            r.Entries.clear();
            if (!countOnly && r.Entries.capacity() == 0) r.Entries.reserve(want / 32);
            parseChunk(parser, buf.data(), got, countOnly, r);

            std::lock_guard lock(mutex);
            r.Ready = true;
            handOver();
            turn.notify_all();
        }
    };

    const int workers = static_cast<int>(std::min<size_t>(
        chunks.size(), std::max(1u, std::min(2u, std::thread::hardware_concurrency()))));
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
    return totals;
}

}  // namespace chartlog
