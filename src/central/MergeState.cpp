/*
 * Keeps the refresh memory as a small text file: a header line, then the "before" and "after"
 * entries, each a pc line (length and tail hash) and a head line (prefix length and hash).
 * WriteMergeState builds the whole text in memory and hands it to AtomicWriteFile, and
 * ReadMergeState parses it back, leaving the state empty on any mismatch. MarkOfFile and
 * MarkOfTail describe the PC file, HeadOfFile describes the downloaded copy, and HeldHead compares
 * both against the two entries to tell how much of the copy the PC file already holds.
 */
#include "central/MergeState.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "central/CentralFiles.h"
#include "platform/Files.h"

namespace chartlog {

namespace {

// The state file's first line; ReadMergeState refuses any file whose first line differs from it.
constexpr const char* kHeader = "Chartlog refresh state 1";

// FNV-1a: each byte is XORed in before the multiply, so an empty view hashes to kFnvOffset itself.
std::uint64_t Fnv1a(std::string_view bytes) {
    std::uint64_t h = kFnvOffset;
    for (unsigned char c : bytes) {
        h ^= c;
        h *= kFnvPrime;
    }
    return h;
}

std::string Hex(std::uint64_t v) {
    static const char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    // Fills from the last digit, writing the low nibble and shifting it away each step, so the
    // result is always 16 lowercase digits with leading zeros; 255 gives fourteen zeros and then
    // "ff".
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 15];
    return s;
}

// Reads one entry from two lines, "pcKey bytes hash" and "headKey bytes hash"; a wrong key or an
// unreadable length gives false, and std::stoull throws on a hash that is not hex, which
// ReadMergeState catches.
bool ParseEntry(std::istream& in, const char* pcKey, const char* headKey, MergeStateEntry& e) {
    std::string key, hash;
    if (!(in >> key) || key != pcKey || !(in >> e.Pc.Bytes >> hash)) return false;
    e.Pc.TailHash = std::stoull(hash, nullptr, 16);
    if (!(in >> key) || key != headKey || !(in >> e.Head.Bytes >> hash)) return false;
    e.Head.Hash = std::stoull(hash, nullptr, 16);
    // A PC length of -1 stands for no file and is the lowest allowed; a head length cannot be
    // negative.
    return e.Pc.Bytes >= -1 && e.Head.Bytes >= 0;
}

void PrintEntry(std::ostream& out, const char* pcKey, const char* headKey,
                const MergeStateEntry& e) {
    out << pcKey << ' ' << e.Pc.Bytes << ' ' << Hex(e.Pc.TailHash) << '\n'
        << headKey << ' ' << e.Head.Bytes << ' ' << Hex(e.Head.Hash) << '\n';
}

// Whether the copy begins with `head` (an empty head always).
bool CopyBeginsWith(const std::string& copy, const CentralHead& head) {
    if (head.Bytes == 0) return true;
    CentralHead actual;
    // The copy's first head.Bytes bytes are hashed anew, so a copy that is shorter than the head,
    // or that differs from it, does not match.
    return HeadOfFile(copy, head.Bytes, actual) && actual == head;
}

}  // namespace

std::string MergeStatePath(std::string_view histFile) {
    return std::string(histFile) + ".state";
}

PcMark MarkOfTail(std::int64_t bytes, std::string_view tail) {
    PcMark mark;
    mark.Bytes = bytes;
    const size_t keep = static_cast<size_t>(std::min<std::int64_t>(bytes, kMarkTailBytes));
    // Only the last min(bytes, kMarkTailBytes) bytes of tail are hashed: for bytes 10000 and a
    // 5000-byte tail, its last 4096 bytes are hashed, and a tail shorter than that is hashed
    // whole.
    mark.TailHash = Fnv1a(tail.substr(tail.size() >= keep ? tail.size() - keep : 0));
    return mark;
}

PcMark MarkOfFile(const std::string& path) {
    PcMark mark;
    // A missing file keeps Bytes at -1, the mark for no file.
    if (!FileExists(path)) return mark;
    const std::int64_t size = FileSize(path);
    if (size < 0) return mark;
    const std::int64_t keep = std::min<std::int64_t>(size, kMarkTailBytes);
    std::string tail(static_cast<size_t>(keep), '\0');
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in || !in.seekg(size - keep) || !in.read(tail.data(), static_cast<std::streamsize>(keep)))
        return mark;  // unreadable: matches no entry
    return MarkOfTail(size, tail);
}

bool HeadOfFile(const std::string& path, std::int64_t bytes, CentralHead& head) {
    std::uint64_t hash = 0;
    // When hashing fails, head is left as it was.
    if (!HashFilePrefix(path, bytes, hash)) return false;
    head = {bytes, hash};
    return true;
}

bool ReadMergeState(const std::string& path, MergeState& state) {
    // The state is cleared first, so every false return leaves it empty.
    state = MergeState{};
    std::ifstream in(ToFsPath(path), std::ios::binary);
    if (!in) return false;
    std::string header;
    if (!std::getline(in, header) || header != kHeader) return false;
    // The entries are parsed into a local, so a half-read state never reaches the caller.
    MergeState read;
    try {
        if (!ParseEntry(in, "before-pc", "before-head", read.Before) ||
            !ParseEntry(in, "after-pc", "after-head", read.After))
            return false;
    } catch (const std::exception&) {
        return false;  // a hash that is no number
    }
    state = read;
    return true;
}

bool WriteMergeState(const std::string& path, const MergeState& state) {
    std::ostringstream out;
    out << kHeader << '\n';
    PrintEntry(out, "before-pc", "before-head", state.Before);
    PrintEntry(out, "after-pc", "after-head", state.After);
    return AtomicWriteFile(path, out.str());
}

CentralHead HeldHead(const MergeState& state, const PcMark& pcNow, const std::string& copy) {
    // With no PC file, no head counts as held, even for an entry whose Pc length is -1.
    if (pcNow.Bytes < 0) return {};
    for (const MergeStateEntry* e : {&state.After, &state.Before})
        if (e->Pc == pcNow && CopyBeginsWith(copy, e->Head)) return e->Head;
    return {};
}

}  // namespace chartlog
