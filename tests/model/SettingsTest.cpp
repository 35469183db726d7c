#include <gtest/gtest.h>

#include "model/Settings.h"
#include "platform/Files.h"
#include "support/MemorySettingsStore.h"

using namespace chartlog;
using chartlog::test::MemorySettingsStore;

TEST(SettingsTest, FirstStartWithNoSettingsAtAll) {
    MemorySettingsStore store;
    Workspace ws;
    WindowBounds b;
    ReadSettings(ws, store, b);
    EXPECT_FALSE(b.FromSettings);
    // No data folder is known: no history file is made up (a root folder's
    // "history.hst" would be reported missing and stored at close).
    EXPECT_EQ(ws.HistFileEd, "");
    EXPECT_EQ(ws.DataDir, "");
    EXPECT_EQ(ws.RefreshMode, 0);
    EXPECT_EQ(ws.AutoRefreshMins, 2);
    EXPECT_FALSE(TimerRunsInMode(ws.RefreshMode));
}

TEST(SettingsTest, ControlProgramsGiveTheDefaults) {
    MemorySettingsStore store;
    store.Keys[kControlKeyQZ] = {{"SAVECENTIP", std::string("10.0.0.9")}};
    store.Keys[kControlKeyKT] = {{"DIRDAT", std::string("daten")},
                                 {"SAVECENTIP", std::string("ccu")},
                                 {"LOADFILE", std::string("haus.SPG")}};
    Workspace ws;
    WindowBounds b;
    ReadSettings(ws, store, b);
    // No data folder from the first: the second replaces all three.
    EXPECT_EQ(ws.DataDir, "daten");
    EXPECT_EQ(ws.IPAdrEd, "ccu");
    EXPECT_EQ(ws.SPGFileEd, "haus.SPG");
    EXPECT_EQ(ws.HistFileEd, PathJoin("daten", "history.hst"));
}

TEST(SettingsTest, StoredValuesAndTheirLimits) {
    MemorySettingsStore store;
    store.Keys[kProgramKey] = {{"TOP", 5},
                               {"WIDTH", 300},
                               {"SPGFILE", std::string("x") + kPathDelim + "haus.SPG"},
                               {"REFRESHMODE", 3},
                               {"REFRESHMINS", 0},
                               {"LASTFILE", std::string("a.hsv")}};
    // The program's key without a project folder: still no made-up file.
    MemorySettingsStore bare;
    bare.Keys[kProgramKey] = {{"REFRESHMINS", 100000}};
    Workspace none;
    WindowBounds nb;
    ReadSettings(none, bare, nb);
    EXPECT_EQ(none.HistFileEd, "");
    // The timer holds no longer interval than this.
    EXPECT_EQ(none.AutoRefreshMins, kMaxRefreshMins);
    EXPECT_FALSE(none.PrevPeriod);
    Workspace ws;
    WindowBounds b;
    ReadSettings(ws, store, b);
    EXPECT_EQ(b.Top, 5);
    EXPECT_EQ(b.Width, kMinWidth);
    EXPECT_EQ(b.Height, kMinHeight);
    EXPECT_EQ(ws.DataDir, std::string("x") + kPathDelim);
    EXPECT_EQ(ws.ViewFile, "a.hsv");
    EXPECT_EQ(ws.AutoRefreshMins, 1);
    EXPECT_TRUE(TimerRunsInMode(ws.RefreshMode));
    EXPECT_FALSE(TimerRunsInMode(2));
}

TEST(SettingsTest, WritingKeepsStoredTextsForEmptyFields) {
    MemorySettingsStore store;
    store.Keys[kProgramKey] = {{"IPCENT", std::string("192.0.2.1")}};
    Workspace ws;
    ws.IPAdrEd = "";
    ws.HistFileEd = "h.hst";
    ws.RefreshMode = 4;
    WriteSettings(ws, store, WindowBounds{1, 2, 900, 500, true});
    auto& k = store.Keys[kProgramKey];
    EXPECT_EQ(std::get<std::string>(k["IPCENT"]), "192.0.2.1");
    EXPECT_EQ(std::get<std::string>(k["HISTFILE"]), "h.hst");
    EXPECT_EQ(k.count("LASTFILE"), 0u);
    EXPECT_EQ(std::get<int>(k["REFRESHMODE"]), 4);
    EXPECT_EQ(std::get<int>(k["WIDTH"]), 900);
    EXPECT_EQ(std::get<int>(k["CENTRALTYPE"]), 0);
}

// The store keeps texts in UTF-8: the paths go in as they are, so that a
// folder Windows-1252 cannot name is found again at the next start; the
// central unit's texts, Windows-1252 in the program, are converted.
TEST(SettingsTest, PathsKeepTheirNamesAcrossAStart) {
    MemorySettingsStore store;
    Workspace ws;
    ws.SPGFileEd = "/daten/Dvořák/haus.SPG";
    ws.HistFileEd = "/daten/日本/history.hst";
    ws.ViewFile = "/daten/Ansichten/Küche.HSV";
    ws.NativePathCentEd = "/media/Bad\xE4";
    ws.PrevPeriod = true;
    WriteSettings(ws, store, WindowBounds{});
    auto& k = store.Keys[kProgramKey];
    EXPECT_EQ(std::get<std::string>(k["HISTFILE"]), "/daten/日本/history.hst");
    EXPECT_EQ(std::get<std::string>(k["NATPATHCENT"]), "/media/Badä");

    Workspace next;
    WindowBounds b;
    ReadSettings(next, store, b);
    EXPECT_EQ(next.SPGFileEd, ws.SPGFileEd);
    EXPECT_EQ(next.HistFileEd, ws.HistFileEd);
    EXPECT_EQ(next.ViewFile, ws.ViewFile);
    EXPECT_EQ(next.DataDir, "/daten/Dvořák/");
    EXPECT_EQ(next.NativePathCentEd, ws.NativePathCentEd);
    EXPECT_TRUE(next.PrevPeriod);
}

// "Anzeige sofort nachführen" is off until the user switches it on, and
// stays as the user left it.
TEST(SettingsTest, FollowingTheHistoryIsRemembered) {
    MemorySettingsStore store;
    Workspace first;
    WindowBounds b;
    ReadSettings(first, store, b);
    EXPECT_FALSE(first.FollowHistory);
    for (bool on : {true, false}) {
        first.FollowHistory = on;
        WriteSettings(first, store, b);
        Workspace next;
        ReadSettings(next, store, b);
        EXPECT_EQ(next.FollowHistory, on);
    }
}
