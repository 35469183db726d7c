// For the history reader's tests: generated history files with the lines a
// real file holds now and then, and a plain line-by-line reading of them to
// compare the reader's table with.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "model/HistoryReader.h"
#include "model/Workspace.h"
#include "platform/Ansi.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace chartlog::test {

struct ReferenceLoad {
    std::vector<THistEntry> Entries;
    long long Lines = 0;  // non-empty lines
    long long BadDates = 0;
    std::string FirstBadDate;
    bool Rising = true;
};

// Reads `text` one line at a time, the simplest way the file format allows.
ReferenceLoad ReadLineByLine(const std::string& text, const Workspace& ws);

// The view the generated files are written for.
void AddReferenceView(Workspace& ws);

// About `bytes` of history in German conventions from 26.10.2024 over the
// autumn clock change: names of the view in mixed case, names outside it
// (some sharing a view name's first and last eight bytes), slash-joined and
// unpadded times, bad and empty dates (the first line has none), day 0,
// bracketed and unreadable values, empty,
// CR-only and over-long lines, and a last line without a line feed.
std::string GenerateHistory(std::mt19937& rng, size_t bytes);

// A workspace whose history file is written by the test.
class HistoryFixture : public ::testing::Test {
protected:
    void View(std::initializer_list<const char*> names) {
        for (auto n : names) ws.HistObjs.Add(std::make_unique<THistObj>(n));
    }
    int Load(const std::string& content) {
        ws.HistFile = dir.File("history.hst");
        WriteFile(ws.HistFile, content);
        return LoadHistory(ws, prompter);
    }
    const THistEntry& At(int i) const { return ws.Table[static_cast<size_t>(i)]; }
    // The table, the flag and the message a line-by-line reading gives;
    // `shown` is the number of messages before the load.
    void ExpectTable(const ReferenceLoad& ref, size_t shown) {
        ASSERT_EQ(ws.HistCount, static_cast<int>(ref.Entries.size()));
        for (size_t i = 0; i < ref.Entries.size(); ++i) {
            ASSERT_EQ(ws.Table[i].Time, ref.Entries[i].Time) << i;
            ASSERT_EQ(ws.Table[i].ObjIdx, ref.Entries[i].ObjIdx) << i;
            ASSERT_EQ(ws.Table[i].Value, ref.Entries[i].Value) << i;
        }
        EXPECT_EQ(ws.TimesRising, ref.Rising);
        ASSERT_EQ(prompter.Messages.size(), shown + (ref.BadDates > 0 ? 1 : 0));
        if (ref.BadDates > 0) {
            EXPECT_EQ(prompter.Messages.back().Text,
                      "'" + MessageQuote(ref.FirstBadDate) +
                          "' ist keine gültige Datums- und Uhrzeitangabe (" +
                          std::to_string(ref.BadDates) +
                          (ref.BadDates == 1 ? " Zeile" : " Zeilen") + " übersprungen)");
        }
    }

    TempDir dir;
    Workspace ws;
    ScriptedPrompter prompter;
};

}  // namespace chartlog::test
