#include <gtest/gtest.h>

#include "app/Cli.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace chartlog::test;

namespace {

ProgramResult Chartlog(const std::vector<std::string>& args) {
    return RunProgram(CHARTLOG_BINARY, args);
}

class CliTest : public ::testing::Test {
protected:
    CliTest() {
        WriteFile(dir.File("haus.SPG"),
                  "@Object Thermostat Bad\nOD=Heizung B\xE4"
                  "der\nOK=N\nOF=1\nMIV=5\nMAV=30\nHIS=1\n"
                  "OSV=Istwert&a&b&2&51\n"
                  "@Object Fenster\nOD=Fenster K\xFC"
                  "che\nOK=U\nOTI=1Z:zu;2Z:offen\n");
        WriteFile(dir.File("haus.HSV"),
                  "@SPG=" + dir.File("haus.SPG") +
                      "\r\n@OBJ=THERMOSTAT BAD.ISTWERT\r\nDES=Ist\r\nA=N\r\nF=1\r\n"
                      "@OBJ=FENSTER\r\nDES=Fenster\r\nA=U\r\nST=zu;offen;\r\n"
                      "@OBJ=THERMOSTAT BAD\r\nDES=Stell\r\nA=N\r\nMO=THERMOSTAT BAD.ISTWERT\r\n"
                      "@E\r\n@HIST=" +
                      dir.File("history.hst") + "\r\n");
        WriteFile(dir.File("history.hst"),
                  "05.03.2024 14:07:09;Thermostat Bad.Istwert;21.5;\n"
                  "05.03.2024 14:08:00;FENSTER;1;(1)\n"
                  "06.03.2024 00:00:00;Thermostat Bad;7;\n");
    }
    TempDir dir;
};

}  // namespace

TEST_F(CliTest, VersionAndHelp) {
    auto r = Chartlog({"--version"});
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Out, "1.41\n");
    EXPECT_NE(Chartlog({"--help"}).Out.find("--render"), std::string::npos);
    EXPECT_NE(Chartlog({"--bogus"}).ExitCode, 0);
    EXPECT_NE(Chartlog({"--objects"}).ExitCode, 0);  // missing value
}

TEST_F(CliTest, ObjectsOfAProject) {
    auto r = Chartlog({"--objects", dir.File("haus.SPG")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "FENSTER\tU\t\t0\t0\t0\t0,0\t100,0\t0\tFenster Küche\n"
              "THERMOSTAT BAD\tN\t\t0\t0\t1\t5,0\t30,0\t1\tHeizung Bäder\n"
              "THERMOSTAT BAD.ISTWERT\tN\tVAR\t0\t51\t1\t-10,0\t50,0\t1\tIstwert Heizung Bäder\n");
    auto missing = Chartlog({"--objects", dir.File("fehlt.SPG")});
    EXPECT_NE(missing.ExitCode, 0);
    EXPECT_NE(missing.Err.find("fehlt.SPG"), std::string::npos);
}

TEST_F(CliTest, ListingOfARow) {
    auto r = Chartlog({"--list", "thermostat bad.istwert", "--view", dir.File("haus.HSV")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out,
              "05.03.2024 14:07:09: 21,5\n"
              "06.03.2024:    7  [Stell]\n");
    auto states = Chartlog({"--list", "FENSTER", "--view", dir.File("haus.HSV")});
    EXPECT_EQ(states.Out, "05.03.2024 14:08:00: offen\n");

    WriteFile(dir.File("andere.hst"), "01.01.2025 10:00:00;FENSTER;0;(0)\n");
    auto other = Chartlog(
        {"--list", "FENSTER", "--view", dir.File("haus.HSV"), "--history", dir.File("andere.hst")});
    EXPECT_EQ(other.Out, "01.01.2025 10:00:00: zu\n");
}

TEST_F(CliTest, ListingErrors) {
    auto row = Chartlog({"--list", "GIBTS NICHT", "--view", dir.File("haus.HSV")});
    EXPECT_NE(row.ExitCode, 0);
    EXPECT_NE(row.Err.find("GIBTS NICHT"), std::string::npos);
    auto view = Chartlog({"--list", "FENSTER", "--view", dir.File("fehlt.HSV")});
    EXPECT_NE(view.ExitCode, 0);
    auto hist = Chartlog(
        {"--list", "FENSTER", "--view", dir.File("haus.HSV"), "--history", dir.File("fehlt.hst")});
    EXPECT_NE(hist.ExitCode, 0);
    EXPECT_NE(hist.Err.find("Datei nicht gefunden - "), std::string::npos);
}

TEST(CliStartTest, AViewFileAloneStartsTheWindowOnIt) {
    const struct {
        std::vector<std::string> Args;
        bool Handled;
        std::string View;
        std::string History;
    } cases[] = {
        {{}, false, "", ""},
        // As a double click passes it: the path alone, in UTF-8.
        {{"/home/k/K\xC3\xBC"
          "che.HSV"},
         false,
         "/home/k/K\xFC"
         "che.HSV",
         ""},
        {{"--view", "a.HSV", "--history", "b.HST"}, false, "a.HSV", "b.HST"},
        // More than a view file is no start of the window.
        {{"a.HSV", "b.HSV"}, true, "", ""},
        {{"a.HSV", "--history", "b.HST"}, true, "", ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"chartlog"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        bool handled = false;
        chartlog::WindowStart start;
        testing::internal::CaptureStderr();
        const int rc = chartlog::RunCli(static_cast<int>(argv.size()), argv.data(), handled, start);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(handled, c.Handled) << args.size();
        if (c.Handled) EXPECT_NE(rc, 0);
        EXPECT_EQ(start.View, c.View);
        EXPECT_EQ(start.History, c.History);
    }
}
