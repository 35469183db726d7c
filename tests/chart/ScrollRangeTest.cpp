// The vertical bar's maximum after the view's rows changed.
#include <gtest/gtest.h>

#include <memory>

#include "chart/ScrollRange.h"
#include "model/Workspace.h"

using namespace chartlog;

namespace {

// A view of `own` objects with a row of their own and `sub` drawn in the
// first one's row.
Workspace View(int own, int sub = 0) {
    Workspace ws;
    for (int i = 0; i < own + sub; ++i) {
        auto o = std::make_unique<THistObj>("O" + std::to_string(i));
        if (i >= own) o->MainObj = "O0";
        ws.HistObjs.Add(std::move(o));
    }
    return ws;
}

}  // namespace

TEST(ScrollRange, MaximumFollowsTheOwnRowsAsTheyChanged) {
    struct Case {
        int Own, Sub;
        RowsChange Change;
        int Max;
    };
    const Case cases[] = {
        // Three own rows and one added: 3; one of three removed: 2.
        {4, 0, RowsChange::Added, 3},
        {2, 0, RowsChange::Removed, 2},
        // The first object of an empty view: the count is at least 2.
        {1, 0, RowsChange::Added, 1},
        {0, 0, RowsChange::Removed, 2},
        // A read view; objects drawn in another's row add no row.
        {3, 2, RowsChange::ViewRead, 2},
        {0, 0, RowsChange::ViewRead, 1},
    };
    for (const Case& c : cases) {
        const Workspace ws = View(c.Own, c.Sub);
        EXPECT_EQ(VScrollMaxAfter(ws, c.Change), c.Max)
            << c.Own << " own, " << c.Sub << " sub, change " << static_cast<int>(c.Change);
    }
}
