#include <gtest/gtest.h>

#include "model/Listing.h"

using namespace chartlog;

namespace {

class ListingTest : public ::testing::Test {
protected:
    ListingTest() {
        Add("TEMP", "Temperatur", 'N', 1, "");
        Add("HEIZ", "Heizung Bad", 'N', 1, "TEMP");
        Add("FENSTER", "Fenster", 'U', 0, "");
        Add("VENTIL", "Ventil", 'N', 0, "TEMP");
        ws.RowTops = {50, -1, 70, -1};
    }
    void Add(const char* name, const char* descr, char kind, int decimals, const char* main) {
        auto o = std::make_unique<THistObj>(name);
        o->Descr = descr;
        o->Kind = ObjKind{kind};
        o->Decimals = decimals;
        o->MainObj = main;
        o->States = "Aus;Ein;";
        ws.HistObjs.Add(std::move(o));
    }
    Workspace ws;
};

TDateTime T(int h, int m, int s) {
    return EncodeDateTime(2024, 3, 5, h, m, s);
}

}  // namespace

TEST_F(ListingTest, RowClickFindsTheRowStrictlyInside) {
    ShowObjects objs;
    EXPECT_FALSE(RowClickObjects(ws, 50, objs));  // top line
    EXPECT_FALSE(RowClickObjects(ws, 70, objs));  // bottom boundary
    ASSERT_TRUE(RowClickObjects(ws, 51, objs));
    EXPECT_EQ(objs[0].ObjIdx, 0);
    EXPECT_EQ(objs[1].ObjIdx, 1);  // partners in list order
    EXPECT_EQ(objs[2].ObjIdx, 3);
    EXPECT_EQ(objs[3].ObjIdx, -2);
    ASSERT_TRUE(RowClickObjects(ws, 89, objs));
    EXPECT_EQ(objs[0].ObjIdx, 2);
}

// An object that is not laid out (or drawn into another row) keeps RowTop
// -1, so "RowTop < y < RowTop + Height" held for every y above its height:
// a click into the first row listed a row that is not even shown.
TEST_F(ListingTest, ObjectsWithoutARowOfTheirOwnNeverMatch) {
    ws.HistObjs[1].Height = 120;  // a partner, RowTop -1
    ws.RowTops[2] = -1;           // scrolled away
    ws.HistObjs[2].Height = 120;
    ShowObjects objs;
    EXPECT_FALSE(RowClickObjects(ws, 10, objs));
    EXPECT_FALSE(RowClickObjects(ws, 50, objs));
    ASSERT_TRUE(RowClickObjects(ws, 60, objs));
    EXPECT_EQ(objs[0].ObjIdx, 0);
}

TEST_F(ListingTest, LinesOfARowAndItsPartners) {
    std::vector<THistEntry> table = {
        {T(14, 7, 9), 0, 21.5},
        {0, 0, 99},
        {T(14, 8, 0), 1, 1.0},
        {T(14, 9, 0), 2, 1.0},
        {T(14, 10, 0), 3, 7},
        {T(14, 11, 0), 0, 1234.5},
        {EncodeDate(2024, 3, 6), 0, -3.25},
    };
    Listing l = BuildListing(ShowObjectsFor(ws, 0), table.data(), static_cast<int>(table.size()),
                             T(14, 8, 0), FormatSettings::German());
    EXPECT_EQ(l.Caption, "Temperatur");
    EXPECT_EQ(l.Lines, (std::vector<std::string>{
                           "05.03.2024 14:07:09: 21,5",
                           "05.03.2024 14:08:00:  1,0  [Heizung Bad]",
                           "05.03.2024 14:10:00:    7  [Ventil]",
                           "05.03.2024 14:11:00: 1234,5",
                           "06.03.2024: -3,3",
                       }));
    EXPECT_EQ(l.Selected, 2);  // first entry later than the left edge

    Listing s = BuildListing(ShowObjectsFor(ws, 2), table.data(), static_cast<int>(table.size()),
                             T(20, 0, 0), FormatSettings::German());
    EXPECT_EQ(s.Lines, std::vector<std::string>{"05.03.2024 14:09:00: Ein"});
    EXPECT_EQ(s.Selected, -1);
    EXPECT_TRUE(
        BuildListing(ShowObjectsFor(ws, 0), nullptr, 0, 0, FormatSettings::German()).Lines.empty());
}
