// A reload of a history file that only grew reads just the appended lines;
// its table must be the one a whole load gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "HistReference.h"
#include "model/HistoryReader.h"
#include "platform/AddressSpace.h"
#include "platform/Files.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

class HistoryReloadTest : public HistoryFixture {
protected:
    void SetUp() override {
        AddReferenceView(ws);
        ws.HistFile = dir.File("history.hst");
        std::mt19937 rng(11);
        text = GenerateHistory(rng, 1500u << 10);
    }
    // Writes the first `bytes` of the text, reloads and compares.
    void ReloadAt(size_t bytes, bool appended) {
        SCOPED_TRACE(bytes);
        const std::string part = text.substr(0, bytes);
        WriteFile(ws.HistFile, part);
        const size_t shown = prompter.Messages.size();
        LoadHistory(ws, prompter);
        EXPECT_EQ(ws.Table.Mark.Appended, appended);
        ExpectTable(ReadLineByLine(part, ws), shown);
    }
    // Where the n-th line feed from `from` is.
    size_t LineEnd(size_t from, int n = 1) const {
        size_t p = from;
        for (int i = 0; i < n; ++i) p = text.find('\n', p) + 1;
        return p;
    }

    std::string text;
};

}  // namespace

TEST_F(HistoryReloadTest, AppendsGiveTheTableOfAWholeLoad) {
    const size_t crlf = text.find("\r\n", 1000);
    ASSERT_NE(crlf, std::string::npos);
    ReloadAt(LineEnd(0, 3), false);
    ReloadAt(LineEnd(0, 3), true);       // nothing new
    ReloadAt(LineEnd(0, 3) + 7, true);   // a line begun, not yet ended
    ReloadAt(LineEnd(0, 40) - 3, true);  // ended, and another begun
    ReloadAt(crlf + 1, true);            // between the CR and its line feed
    ReloadAt(crlf + 2, true);
    ReloadAt(LineEnd(crlf, 1000), true);  // about a thousand lines
    ReloadAt(text.size() - 20, true);     // a megabyte: several chunks
    ReloadAt(text.size(), true);          // the last line has no line feed
    EXPECT_GE(ws.Table.Room(), static_cast<size_t>(ws.HistCount));
}

TEST_F(HistoryReloadTest, ReplacedOrShortenedFileIsLoadedWhole) {
    const size_t at = LineEnd(0, 2000);
    ReloadAt(at, false);
    // The same length and more, but a byte before the old end changed.
    std::string changed = text.substr(0, LineEnd(at, 50));
    changed[at - 30] = changed[at - 30] == '1' ? '2' : '1';
    text = changed;
    ReloadAt(text.size(), false);
    ReloadAt(LineEnd(0, 1500), false);  // shortened
    ReloadAt(LineEnd(0, 1500), true);
}

TEST_F(HistoryReloadTest, ViewOrConventionChangeLoadsWhole) {
    const size_t at = LineEnd(0, 2000);
    ReloadAt(at, false);
    // A view object added without the flag: positions and matches change.
    ws.HistObjs.Add(std::make_unique<THistObj>("THERMOSTAT BAX.ISTWERT"));
    ReloadAt(LineEnd(at, 10), false);
    ws.ReloadNeeded = true;
    ReloadAt(LineEnd(at, 20), false);
    ws.ReloadNeeded = false;
    ws.FmtSettings.DecimalSeparator = '.';
    ReloadAt(LineEnd(at, 30), false);
    ReloadAt(LineEnd(at, 40), true);
}

TEST_F(HistoryReloadTest, FileGoneOrChangedBetweenLoads) {
    ReloadAt(LineEnd(0, 100), false);
    ws.HistFile = dir.File("other.hst");
    ReloadAt(LineEnd(0, 200), false);
    DeleteFile(ws.HistFile);
    EXPECT_EQ(LoadHistory(ws, prompter), kCannotOpen);
    EXPECT_FALSE(ws.Table.Exists());
    ReloadAt(LineEnd(0, 100), false);
}

TEST(HistTableTest, GrowsInPlaceAndGivesBackWhatItDoesNotHold) {
    HistTable table;
    ASSERT_TRUE(table.Reserve(1 << 20));
    ASSERT_TRUE(table.Grow(10));
    const THistEntry* data = table.Data();
    for (size_t i = 0; i < 10; ++i) table[i] = {1.0 + static_cast<double>(i), 2, 3.0};
    ASSERT_TRUE(table.Grow(500000));
    table[400000].Value = 7;
    table.Shrink(10);
    EXPECT_LT(table.Room() * sizeof(THistEntry), 2 * MemoryPageSize());
    ASSERT_TRUE(table.Grow(500000));
    EXPECT_EQ(table.Data(), data);
    EXPECT_EQ(table[9].Time, 10.0);
    EXPECT_EQ(table[400000].Value, 0.0);  // given back, so zero again
    EXPECT_FALSE(table.Grow(table.Capacity() + 1));
    // All of the reservation, which starts on a boundary of its commit unit.
    EXPECT_EQ(
        reinterpret_cast<std::uintptr_t>(data) % CommitUnit(table.Capacity() * sizeof(THistEntry)),
        0u);
    ASSERT_TRUE(table.Grow(table.Capacity()));
    table[table.Capacity() - 1].Value = 5;
    HistTable moved = std::move(table);
    EXPECT_FALSE(table.Exists());
    EXPECT_EQ(moved.Data(), data);
}
