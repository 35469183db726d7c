// The decision the live follow of the history file goes by.
#include "model/history/HistChange.h"

#include <gtest/gtest.h>

namespace chartlog::history {
namespace {

// Volume is always 1, so the cases differ only in size, index and write time; index 8 against 7
// stands for another file.
FileStamp Stamp(std::int64_t size, std::uint64_t index, std::int64_t written) {
    FileStamp s;
    s.Size = size;
    s.Volume = 1;
    s.Index = index;
    s.WrittenNs = written;
    return s;
}

// The loaded file has size 100, index 7 and write time 1000, and 100 bytes were read from it.
TEST(HistChange, Decision) {
    const FileStamp loaded = Stamp(100, 7, 1000);
    struct Case {
        const char* What;
        FileStamp Now;
        bool BytesSame;
        HistChange Expect;
        // The callback compares the loaded bytes with the file's; it runs only when the same file
        // is longer than, or as long as, the loaded one but was written since.
        bool Asked;  // whether the loaded bytes had to be read
    } cases[] = {
        {"as loaded", Stamp(100, 7, 1000), true, HistChange::Unchanged, false},
        {"written, same bytes", Stamp(100, 7, 2000), true, HistChange::Unchanged, true},
        {"written, other bytes", Stamp(100, 7, 2000), false, HistChange::Replaced, true},
        {"longer", Stamp(150, 7, 2000), true, HistChange::Grown, true},
        {"longer, other bytes", Stamp(150, 7, 2000), false, HistChange::Replaced, true},
        {"shorter", Stamp(50, 7, 2000), true, HistChange::Shortened, false},
        {"another file", Stamp(150, 8, 2000), true, HistChange::Replaced, false},
        {"another file, as long", Stamp(100, 8, 1000), true, HistChange::Replaced, false},
        {"gone", FileStamp{}, true, HistChange::Missing, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        EXPECT_EQ(ClassifyHistChange(loaded, 100, c.Now,
                                     [&] {
                                         asked = true;
                                         return c.BytesSame;
                                     }),
                  c.Expect)
            << c.What;
        // Shorter, replaced, missing and untouched files are decided from the stamp alone, without
        // reading.
        EXPECT_EQ(asked, c.Asked) << c.What;
    }
    // Nothing known of a load: whatever is there is read whole.
    EXPECT_EQ(ClassifyHistChange(FileStamp{}, 0, loaded, [] { return true; }),
              HistChange::Replaced);
}

}  // namespace
}  // namespace chartlog::history
