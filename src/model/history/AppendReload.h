// The reload that reads only the lines appended to the history file since
// the table was loaded from it, and the parts of the table's load mark
// (HistLoadMark) that tell whether the file only grew; the whole load
// writes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/Workspace.h"

namespace chartlog::history {

// The view's names in row order, upper case: the mark's View.
std::vector<std::string> ViewKey(const Workspace& ws);
// The hash of the block before `size` that tells an appended file from a
// replaced one: the mark's TailHash; `ok` false when it cannot be read.
std::uint64_t TailHash(const std::string& path, std::int64_t size, bool& ok);

// Reads only what was appended to the file since the last load, when the
// table holds exactly that load: same file, same view, same conventions,
// and the file still holds the bytes it had then. False when a whole load
// is needed.
bool AppendHistory(Workspace& ws);

}  // namespace chartlog::history
