/*
 * End-to-end tests that run the built program as a child process and check its exit code, standard
 * output, standard error and written files. A fixture writes a small project file, a view file
 * pointing at that project and at a history file, and the history itself into a fresh temporary
 * folder for each test. Usage errors are expected to exit 2 with nothing on standard output;
 * failures while reading or writing files exit 1. The last test calls RunCli in-process to see
 * which command lines start the window instead.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/cli/Cli.h"
#include "platform/Ansi.h"
#include "platform/Files.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace chartlog::test;
using chartlog::PathJoin;

namespace {

// Runs the binary named by CHARTLOG_BINARY with args and returns its exit code and captured
// output.
ProgramResult Chartlog(const std::vector<std::string>& args) {
    return RunProgram(CHARTLOG_BINARY, args);
}

class CliTest : public ::testing::Test {
protected:
    // dir is a member, so it already exists when this body writes into it.
    CliTest() {
        // The project has two objects; the numeric one also carries an OSV line, which the objects
        // test shows as a third object named under its owner.
        WriteFile(dir.File("haus.SPG"),
                  "@Object Thermostat Bad\nOD=Heizung B\xE4"
                  "der\nOK=N\nOF=1\nMIV=5\nMAV=30\nHIS=1\n"
                  "OSV=Istwert&a&b&2&51\n"
                  "@Object Fenster\nOD=Fenster K\xFC"
                  "che\nOK=U\nOTI=1Z:zu;2Z:offen\n");
        // The view has CRLF lines and full paths to the project and the history. Its third entry,
        // Stell, names THERMOSTAT BAD and draws into the Istwert row through MO=, so listings and
        // statistics of Istwert also show Stell.
        WriteFile(dir.File("haus.HSV"),
                  "@SPG=" + dir.File("haus.SPG") +
                      "\r\n@OBJ=THERMOSTAT BAD.ISTWERT\r\nDES=Ist\r\nA=N\r\nF=1\r\n"
                      "@OBJ=FENSTER\r\nDES=Fenster\r\nA=U\r\nST=zu;offen;\r\n"
                      "@OBJ=THERMOSTAT BAD\r\nDES=Stell\r\nA=N\r\nMO=THERMOSTAT BAD.ISTWERT\r\n"
                      "@E\r\n@HIST=" +
                      dir.File("history.hst") + "\r\n");
        // Names here differ in case from the view's; the three entries cover both days the
        // statistics test counts.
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
    EXPECT_NE(Chartlog({"--help"}).Out.find("0 CCU3 - USB-Stick"), std::string::npos);
}

// Options a command does not know were ignored: a misspelt --hourzoom
// rendered the default day view and exited 0.
TEST_F(CliTest, UnknownCommandsAndOptionsAreRefused) {
    const struct {
        std::vector<std::string> Args;
        const char* Message;
    } cases[] = {
        {{"--bogus"}, "unknown command --bogus"},
        {{"a.HSV", "b.HSV"}, "unexpected argument 'a.HSV'"},
        {{"--objects"}, "option --objects needs a value"},
        {{"--render", "x.png", "--view", "v.HSV", "--hourzoom", "3"},
         "--render has no option --hourzoom"},
        {{"--list", "A", "--view", "v.HSV", "--histroy", "h.hst"},
         "--list has no option --histroy"},
        {{"--version", "--foo"}, "--version has no option --foo"},
        {{"--render", "x.png", "--view", "a", "--view", "b"}, "option --view is given twice"},
        {{"--view", "v.HSV", "--size", "10x10"}, "--view has no option --size"},
    };
    // Each refused line must exit 2, name the problem on standard error and print nothing on
    // standard output.
    for (const auto& c : cases) {
        auto r = Chartlog(c.Args);
        EXPECT_EQ(r.ExitCode, 2) << c.Message;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

#ifndef _WIN32
// The demo written under another locale could not be read back: the
// generator wrote German dates, and "/" dates were taken for joins. (Linux
// locales; the Windows tests run under the system's conventions.)
TEST_F(CliTest, TheDemoReadsBackInEveryLocale) {
    // For each locale the demo is generated and rendered with the same LC_ALL and LANG, set for
    // the child alone through env.
    for (const char* locale : {"C", "C.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"}) {
        const std::string lc = std::string("LC_ALL=") + locale,
                          lang = std::string("LANG=") + locale;
        TempDir demo;
        auto gen =
            RunProgram("/usr/bin/env", {lc, lang, CHARTLOG_DEMOGEN, "--demo", demo.File("d")});
        ASSERT_EQ(gen.ExitCode, 0) << locale << gen.Err;
        // Rendering to a .calls file writes text the test can search; rendering to .png writes an
        // image, as the folder test checks.
        const std::string out = demo.File("chart.calls");
        auto r = RunProgram("/usr/bin/env", {lc, lang, CHARTLOG_BINARY, "--render", out, "--view",
                                             demo.File("d/Demo.HSV")});
        EXPECT_EQ(r.ExitCode, 0) << locale;
        EXPECT_EQ(r.Err, "") << locale;
        // Values were drawn: rectangles of the state rows.
        EXPECT_NE(ReadFile(out).find("\nRect\t"), std::string::npos) << locale;
    }
}
#endif

TEST_F(CliTest, ObjectsOfAProject) {
    auto r = Chartlog({"--objects", dir.File("haus.SPG")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Objects come out sorted by upper-cased name, tab-separated, with decimal commas. THERMOSTAT
    // BAD.ISTWERT comes from the OSV line, and its description puts the OSV name before the
    // owner's description.
    EXPECT_EQ(r.Out,
              "FENSTER\tU\t\t0\t0\t0\t0,0\t100,0\t0\tFenster Küche\n"
              "THERMOSTAT BAD\tN\t\t0\t0\t1\t5,0\t30,0\t1\tHeizung Bäder\n"
              "THERMOSTAT BAD.ISTWERT\tN\tVAR\t0\t51\t1\t-10,0\t50,0\t1\tIstwert Heizung Bäder\n");
    // A missing project fails and names the file on standard error.
    auto missing = Chartlog({"--objects", dir.File("fehlt.SPG")});
    EXPECT_NE(missing.ExitCode, 0);
    EXPECT_NE(missing.Err.find("fehlt.SPG"), std::string::npos);
}

TEST_F(CliTest, ListingOfARow) {
    // The row name matches regardless of case.
    auto r = Chartlog({"--list", "thermostat bad.istwert", "--view", dir.File("haus.HSV")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Values print with a decimal comma, and the midnight entry shows its date alone. Entries of
    // the object drawn into the row carry its description in brackets.
    EXPECT_EQ(r.Out,
              "05.03.2024 14:07:09: 21,5\n"
              "06.03.2024:    7  [Stell]\n");
    auto states = Chartlog({"--list", "FENSTER", "--view", dir.File("haus.HSV")});
    // A state row prints the state name for the value: 1 picks offen, the second name of
    // ST=zu;offen;.
    EXPECT_EQ(states.Out, "05.03.2024 14:08:00: offen\n");

    // --history replaces the history the view names, so only this file's entry, value 0 and so zu,
    // is listed.
    WriteFile(dir.File("andere.hst"), "01.01.2025 10:00:00;FENSTER;0;(0)\n");
    auto other = Chartlog(
        {"--list", "FENSTER", "--view", dir.File("haus.HSV"), "--history", dir.File("andere.hst")});
    EXPECT_EQ(other.Out, "01.01.2025 10:00:00: zu\n");
}

// A bad number in a view file named neither the file nor the line.
TEST_F(CliTest, AViewFileErrorSaysWhere) {
    WriteFile(dir.File("kaputt.HSV"), "@OBJ=A\r\nDES=a\r\n@OBJ=B\r\nD=12x\r\n");
    auto r = Chartlog({"--list", "A", "--view", dir.File("kaputt.HSV")});
    // Exit 1, since the command line was fine and the file was not; the message names the file and
    // the line holding 12x.
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(
        r.Err.find(dir.File("kaputt.HSV") + ", line 4: '12x' ist kein g\xC3\xBCltiger Integerwert"),
        std::string::npos)
        << r.Err;
}

TEST_F(CliTest, ListingErrors) {
    // An unknown row, a missing view and a missing history each fail; the history message uses the
    // program's own not-found text.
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

// The file the "E&xport" menu writes for the same view and days: entries of
// the window in time order (the clock went back once), UTF-8 with a BOM.
TEST_F(CliTest, ExportCsvOfThePeriod) {
    // The same rows as the fixture's view, with descriptions the CSV must carry over, and a
    // history of its own.
    WriteFile(dir.File("export.HSV"),
              "@SPG=" + dir.File("haus.SPG") +
                  "\r\n@OBJ=THERMOSTAT BAD.ISTWERT\r\nDES=Ist B\xE4"
                  "der\r\nA=N\r\nF=1\r\n"
                  "@OBJ=FENSTER\r\nDES=Fenster K\xFC"
                  "che\r\nA=U\r\nST=zu;offen;\r\n"
                  "@OBJ=THERMOSTAT BAD\r\nDES=Stell\r\nA=N\r\nMO=THERMOSTAT BAD.ISTWERT\r\n"
                  "@E\r\n@HIST=" +
                  dir.File("export.hst") + "\r\n");
    // Two entries lie outside 05.03 to 06.03, and the 14:05:00 entry is written after a later
    // time.
    WriteFile(dir.File("export.hst"),
              "04.03.2024 23:59:59;Thermostat Bad.Istwert;20;\n"
              "05.03.2024 14:07:09;Thermostat Bad.Istwert;21.5;\n"
              "05.03.2024 14:08:00;FENSTER;1;(1)\n"
              "05.03.2024 14:05:00;Thermostat Bad;7;\n"
              "06.03.2024 23:59:59;FENSTER;0;(0)\n"
              "07.03.2024 00:00:00;Thermostat Bad;8;\n");
    const std::string out = dir.File("daten.csv");
    auto r = Chartlog({"--export-csv", out, "--view", dir.File("export.HSV"), "--from",
                       "05.03.2024", "--to", "06.03.2024"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Expected: BOM, CRLF lines and entries sorted by time, so 14:05:00 comes first. 04.03
    // 23:59:59 and 07.03 00:00:00 are left out while 06.03 23:59:59 stays, so --to takes in its
    // whole day. State rows get their state name; numeric rows leave the last field empty.
    EXPECT_EQ(ReadFile(out),
              "\xEF\xBB\xBFZeit;Objekt;Bezeichnung;Wert;Zustand\r\n"
              "05.03.2024 14:05:00;THERMOSTAT BAD;Stell;7;\r\n"
              "05.03.2024 14:07:09;THERMOSTAT BAD.ISTWERT;Ist B\xC3\xA4"
              "der;21,5;\r\n"
              "05.03.2024 14:08:00;FENSTER;Fenster K\xC3\xBC"
              "che;1;offen\r\n"
              "06.03.2024 23:59:59;FENSTER;Fenster K\xC3\xBC"
              "che;0;zu\r\n");

    // --history replaces the view's file; a day without entries gives the
    // first line alone.
    r = Chartlog({"--export-csv", out, "--view", dir.File("export.HSV"), "--history",
                  dir.File("history.hst"), "--from", "06.03.2024", "--to", "06.03.2024"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The day's midnight entry counts as inside it.
    EXPECT_EQ(ReadFile(out),
              "\xEF\xBB\xBFZeit;Objekt;Bezeichnung;Wert;Zustand\r\n"
              "06.03.2024 00:00:00;THERMOSTAT BAD;Stell;7;\r\n");
}

TEST_F(CliTest, ExportCsvErrors) {
    const std::string out = dir.File("daten.csv");
    // No view is a usage error (2), as is a date like 5.3.; a view file that does not exist is a
    // failure (1).
    EXPECT_EQ(Chartlog({"--export-csv", out}).ExitCode, 2);
    EXPECT_EQ(
        Chartlog({"--export-csv", out, "--view", dir.File("haus.HSV"), "--from", "5.3."}).ExitCode,
        2);
    EXPECT_EQ(Chartlog({"--export-csv", out, "--view", dir.File("fehlt.HSV")}).ExitCode, 1);
    // A history that cannot be read leaves the file as it was.
    WriteFile(out, "alt");
    auto r = Chartlog(
        {"--export-csv", out, "--view", dir.File("haus.HSV"), "--history", dir.File("fehlt.hst")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("Datei nicht gefunden - "), std::string::npos);
    EXPECT_EQ(ReadFile(out), "alt");
    EXPECT_NE(Chartlog({"--help"}).Out.find("--export-csv OUT.csv"), std::string::npos);
}

// The statistics of every row over the period up to --now, as a table and
// as the CSV file of the "E&xport" menu: the window counts from 14:08 on,
// its time before the first entry is "ohne Wert"; the numeric row's object
// drawn into it (Stell) has its own line.
TEST_F(CliTest, StatisticsOfThePeriod) {
    // The period runs from 05.03.2024 00:00 to --now at 06.03.2024 12:00: 36 h or 129600 s, shown
    // as 1 d 12 h.
    const std::vector<std::string> period = {
        "--view", dir.File("haus.HSV"), "--from", "05.03.2024",
        "--to",   "06.03.2024",         "--now",  "06.03.2024 12:00:00"};
    std::vector<std::string> args = {"--stats"};
    args.insert(args.end(), period.begin(), period.end());
    auto r = Chartlog(args);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Fenster has no value until its 14:08 entry: 14 h 8 min = 50880 s, 39 %. offen holds from
    // then to 12:00 the next day: 21 h 52 min = 78720 s, 61 %. zu never occurs, so 0 min. Stell
    // sits under Ist as the object drawn into that row.
    EXPECT_EQ(r.Out,
              "Zeitraum: 05.03.2024 \xE2\x80\x93 06.03.2024 12:00:00 (1 d 12 h)\n"
              "\n"
              "Bezeichnung  Minimum  Maximum  Mittelwert  Letzter Wert  Eintr\xC3\xA4ge\n"
              "Ist             21,5     21,5       21,50          21,5         1\n"
              "Stell              7        7         7,0             7         1\n"
              "\n"
              "Bezeichnung  Zustand          Dauer  Anteil  Eintritte\n"
              "Fenster      zu               0 min     0 %          0\n"
              "             offen      21 h 52 min    61 %          1\n"
              "             ohne Wert   14 h 8 min    39 %\n");

    const std::string out = dir.File("statistik.csv");
    args = {"--stats-csv", out};
    args.insert(args.end(), period.begin(), period.end());
    r = Chartlog(args);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Each line with the period counted.
    auto line = [](const std::string& head, const std::string& tail) {
        return head + ";05.03.2024 00:00:00;06.03.2024 12:00:00;" + tail + "\r\n";
    };
    // The CSV gives the shares to one decimal, 78720 / 129600 = 60.7 % and 50880 / 129600 = 39.3
    // %, and the durations also in seconds. Numeric columns stay empty on state lines, and state
    // columns on numeric lines.
    EXPECT_EQ(ReadFile(out),
              "\xEF\xBB\xBFZeile;Objekt;Bezeichnung;Von;Bis;Minimum;Maximum;Mittelwert;"
              "Letzter Wert;Eintr\xC3\xA4ge;Zustand;Dauer;Dauer (s);Anteil (%);Eintritte\r\n" +
                  line("Ist;THERMOSTAT BAD.ISTWERT;Ist", "21,5;21,5;21,50;21,5;1;;;;;") +
                  line("Ist;THERMOSTAT BAD;Stell", "7;7;7,0;7;1;;;;;") +
                  line("Fenster;FENSTER;Fenster", ";;;;1;zu;0 min;0;0,0;0") +
                  line("Fenster;FENSTER;Fenster", ";;;;1;offen;21 h 52 min;78720;60,7;1") +
                  line("Fenster;FENSTER;Fenster", ";;;;1;ohne Wert;14 h 8 min;50880;39,3;"));

    // Wrong options are usage errors; a history that cannot be read leaves
    // the file as it was.
    EXPECT_EQ(Chartlog({"--stats"}).ExitCode, 2);
    // morgen is no date and time, so --now refuses it.
    EXPECT_EQ(Chartlog({"--stats", "--view", dir.File("haus.HSV"), "--now", "morgen"}).ExitCode, 2);
    // --hour-zoom is no option of --stats-csv.
    EXPECT_EQ(
        Chartlog({"--stats-csv", out, "--view", dir.File("haus.HSV"), "--hour-zoom", "1"}).ExitCode,
        2);
    r = Chartlog(
        {"--stats-csv", out, "--view", dir.File("haus.HSV"), "--history", dir.File("fehlt.hst")});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("Datei nicht gefunden - "), std::string::npos);
    // The file still holds the header written by the earlier successful run.
    EXPECT_NE(ReadFile(out).find("Eintritte"), std::string::npos);
    EXPECT_NE(Chartlog({"--help"}).Out.find("--stats-csv OUT.csv"), std::string::npos);
}

// Paths were taken in Windows-1252: folders named "Dvořák" and "日本" became
// "Dvo?ák" and "??", so nothing was found or written there and the messages
// named the wrong file. Every command takes its files by their real names;
// the view file names its own history in Windows-1252 ("ä").
TEST_F(CliTest, FilesInFoldersOfAnyScript) {
    // Folder names in three scripts; each must be created, found and named exactly in messages.
    const std::string dvorak = dir.File("Dvořák"), japan = dir.File("日本"),
                      haeuser = dir.File("Häuser");
    for (const std::string& folder : {dvorak, japan, haeuser})
        ASSERT_TRUE(std::filesystem::create_directory(chartlog::ToFsPath(folder)));
    const std::string project = PathJoin(dvorak, "haus.SPG"), view = PathJoin(dvorak, "haus.HSV"),
                      own = PathJoin(haeuser, "h.hst"), other = PathJoin(japan, "h.hst");
    WriteFile(project, ReadFile(dir.File("haus.SPG")));
    // The view file names its own history in Windows-1252, so that history lies in Häuser, a name
    // that encoding can hold.
    WriteFile(view, "@OBJ=FENSTER\r\nDES=Fenster\r\nA=U\r\nST=zu;offen;\r\n@E\r\n@HIST=" +
                        chartlog::Utf8ToAnsi(own) + "\r\n");
    WriteFile(own, "05.03.2024 14:08:00;FENSTER;1;(1)\n");
    WriteFile(other, "06.03.2024 10:00:00;FENSTER;0;(0)\n");
    // The CSV goes to the 日本 folder, the PNG next to the view.
    const std::string csv = PathJoin(japan, "o.csv"), png = PathJoin(dvorak, "o.png");

    const struct {
        std::vector<std::string> Args;
        int ExitCode;
        std::string Out;  // found in standard output
        std::string Err;  // found in standard error; "": none
    } cases[] = {
        {{"--objects", project}, 0, "FENSTER\tU", ""},
        {{"--list", "FENSTER", "--view", view}, 0, "05.03.2024 14:08:00: offen\n", ""},
        {{"--list", "FENSTER", "--view", view, "--history", other},
         0,
         "06.03.2024 10:00:00: zu\n",
         ""},
        {{"--export-csv", csv, "--view", view, "--history", other, "--from", "06.03.2024", "--to",
          "06.03.2024"},
         0,
         "",
         ""},
        {{"--render", png, "--view", view, "--history", other}, 0, "", ""},
        {{"--list", "FENSTER", "--view", view, "--history", PathJoin(japan, "fehlt.hst")},
         1,
         "",
         "Datei nicht gefunden - " + PathJoin(japan, "fehlt.hst")},
        {{"--list", "FENSTER", "--view", PathJoin(japan, "fehlt.HSV")},
         1,
         "",
         "cannot open the view file " + PathJoin(japan, "fehlt.HSV")},
        {{"--objects", PathJoin(japan, "fehlt.SPG")},
         1,
         "",
         "cannot open the project file " + PathJoin(japan, "fehlt.SPG")},
        {{"--render", PathJoin(japan, "fehlt/o.calls"), "--view", view},
         1,
         "",
         "cannot write " + PathJoin(japan, "fehlt/o.calls")},
        {{"--export-csv", PathJoin(dvorak, "fehlt/o.csv"), "--view", view},
         1,
         "",
         "cannot write " + PathJoin(dvorak, "fehlt/o.csv")},
    };
    // Standard output must contain the expected text, and an empty one always matches. Standard
    // error must be empty or contain the expected message.
    for (const auto& c : cases) {
        auto r = Chartlog(c.Args);
        EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Args[1] << "\n" << r.Err;
        EXPECT_NE(r.Out.find(c.Out), std::string::npos) << c.Args[1] << "\n" << r.Out;
        if (c.Err.empty())
            EXPECT_EQ(r.Err, "") << c.Args[1];
        else
            EXPECT_NE(r.Err.find(c.Err), std::string::npos) << c.Args[1] << "\n" << r.Err;
    }
    // The export and render cases wrote their files under those names: the CSV holds the other
    // history's entry, and the PNG starts with the PNG signature.
    EXPECT_NE(ReadFile(csv).find("06.03.2024 10:00:00;FENSTER;Fenster;0;zu"), std::string::npos);
    EXPECT_TRUE(ReadFile(png).starts_with("\x89PNG"));
}

// Calls RunCli in-process. A lone view path, or --view with --history, is left unhandled and fills
// start for the window. More than that is handled as an error with a nonzero return.
TEST(CliStartTest, AViewFileAloneStartsTheWindowOnIt) {
    const struct {
        std::vector<std::string> Args;
        bool Handled;
        std::string View;
        std::string History;
    } cases[] = {
        {{}, false, "", ""},
        // As a double click passes it: the path alone, in UTF-8, kept as
        // it is.
        {{"/home/k/Küche.HSV"}, false, "/home/k/Küche.HSV", ""},
        {{"--view", "/home/Dvořák/a.HSV", "--history", "/home/日本/b.HST"},
         false,
         "/home/Dvořák/a.HSV",
         "/home/日本/b.HST"},
        {{"--view", "a.HSV", "--history", "b.HST"}, false, "a.HSV", "b.HST"},
        // More than a view file is no start of the window.
        {{"a.HSV", "b.HSV"}, true, "", ""},
        {{"a.HSV", "--history", "b.HST"}, true, "", ""},
    };
    for (const auto& c : cases) {
        // argv gets a program name first and points into args, which lives until after the call.
        std::vector<std::string> args = {"chartlog"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        bool handled = false;
        chartlog::WindowStart start;
        // Standard error is captured and dropped, so the refused lines' messages do not reach the
        // test output.
        testing::internal::CaptureStderr();
        const int rc = chartlog::RunCli(static_cast<int>(argv.size()), argv.data(), handled, start);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(handled, c.Handled) << args.size();
        // Only handled lines must fail; for unhandled ones rc is not checked.
        if (c.Handled) {
            EXPECT_NE(rc, 0);
        }
        EXPECT_EQ(start.View, c.View);
        EXPECT_EQ(start.History, c.History);
    }
}
