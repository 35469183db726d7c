// A chart taller than a printed page: where the pages break.
#include <gtest/gtest.h>

#include "ChartFixture.h"
#include "chart/PrintPages.h"
#include "chart/RowLayout.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

std::vector<std::pair<int, int>> Spans(const PrintPages& pages) {
    std::vector<std::pair<int, int>> out;
    for (const PrintPage& p : pages) out.emplace_back(p.From, p.To);
    return out;
}

}  // namespace

// Header 64 (0..64 with its base line); rows of 50 at 64, 115, 166, ...
// (each row's separator included: a row ends one below it). Pages after
// the first repeat the header, leaving room for 100 - 65 = 35 pixel rows.
TEST(PrintPagesTest, BreaksFallBetweenRowsAndEveryRowIsPrintedOnce) {
    struct Case {
        const char* Name;
        std::vector<int> Heights;
        int PageHeight;
        std::vector<std::pair<int, int>> Want;
    };
    const Case cases[] = {
        {"all on one page", {50, 50}, 400, {{0, 166}}},
        {"a break after each row that fits", {50, 50, 50, 50}, 200, {{0, 166}, {166, 268}}},
        {"a row taller than a page is cut", {300}, 200, {{0, 200}, {200, 335}, {335, 365}}},
        {"a page lower than its header", {50, 50}, 60, {{0, 60}, {60, 115}, {115, 166}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ChartFixture f(804, 100);
        for (size_t i = 0; i < c.Heights.size(); ++i)
            f.AddState("R" + std::to_string(i), 2, c.Heights[i]);
        f.Ws.TopRow = 0;
        const PaintBox box{804, HeightOfAllRows(f.Ws, 10000)};
        const PrintPages pages = PagesOf(f.Ws, box, c.PageHeight);
        EXPECT_EQ(Spans(pages), c.Want);
        // Together the pages hold the whole chart, each pixel row once.
        ASSERT_FALSE(pages.empty());
        EXPECT_EQ(pages.front().From, 0);
        EXPECT_EQ(pages.back().To, box.Height);
        for (size_t i = 1; i < pages.size(); ++i) EXPECT_EQ(pages[i].From, pages[i - 1].To);
    }
}
