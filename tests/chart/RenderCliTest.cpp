// chartlog --render: PNG, SVG and the call log, headless, with its options
// and its errors.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

#include "ChartFixture.h"
#include "demogen/Generator.h"
#include "support/PdfText.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

// A fixed "now" for every render, the same moment SetUp writes the demo for, so the default period
// always lands on the demo's data.
const char* const kNow = "15.06.2026 12:00:00";

// Each test gets a fresh temporary directory holding the demo installation. Render runs the real
// binary against its view file, Lines splits the file the render wrote, and HasText searches that
// call log.
class RenderCliTest : public ::testing::Test {
protected:
    void SetUp() override {
        gen::WriteDemo(dir_.Path().string(), EncodeDate(2026, 6, 15) + EncodeTime(12, 0, 0));
    }
    // The output path comes first and the test's own options are appended after the view. The
    // tests change only the file's extension to get the call log, PNG, SVG or PDF.
    ProgramResult Render(const std::string& out, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--render", out, "--view", dir_.File("Demo.HSV")};
        args.insert(args.end(), more.begin(), more.end());
#ifndef _WIN32
        // No display, no platform chosen: the program finds its own way.
        args.insert(args.begin(), {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u",
                                   "QT_QPA_PLATFORM", CHARTLOG_BINARY});
        // On POSIX the binary is started through env, whose -u pairs strip the display variables
        // and QT_QPA_PLATFORM from its environment. The program path follows the pairs and
        // precedes the program's own arguments.
        return RunProgram("/usr/bin/env", args);
#else
        // On Windows the binary runs directly, with the environment unchanged.
        return RunProgram(CHARTLOG_BINARY, args);
#endif
    }
    // Splits at each '\n' and drops the terminator. A trailing fragment without a line feed is not
    // returned; the expectation below reports it instead.
    std::vector<std::string> Lines(const std::string& path) {
        std::vector<std::string> out;
        std::string all = ReadFile(path), line;
        for (char ch : all) {
            if (ch == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += ch;
            }
        }
        EXPECT_TRUE(line.empty()) << "the log ends with a line feed";
        return out;
    }
    // Only records starting with "Text\t" count; rfind at position 0 is a prefix test. The match
    // is against the whole last tab-separated field, not a substring.
    static bool HasText(const std::vector<std::string>& log, const std::string& text) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return l.rfind("Text\t", 0) == 0 && Fields(l).back() == text;
        });
    }
    // Owned by the fixture. Every output is written into it beside Demo.HSV and goes away with it.
    TempDir dir_;
};

}  // namespace

TEST_F(RenderCliTest, CallLogOfTheInitialPeriod) {
    const std::string out = dir_.File("day.calls");
    auto r = Render(out, {"--now", kNow});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto log = Lines(out);
    ASSERT_FALSE(log.empty());
    // Without --size the height fits every row: the last row's separator is
    // the last pixel row but one (the default 700 cut the demo's rows).
    const auto fill = Fields(log.front());
    ASSERT_EQ(fill.size(), 6u);
    EXPECT_EQ(fill[3], "1200");
    const int height = std::stoi(fill[4]);
    EXPECT_GT(height, 700);
    // This is an exact record, so the colour, width and style fields must match as well as the
    // coordinates.
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Line\t0\t" + std::to_string(height - 1) + "\t1200\t" +
                            std::to_string(height - 1) + "\t12632256\t1\tsolid"),
              log.end());
    // Expected field counts per call kind, with the kind's name included. Any record of another
    // kind fails the ASSERT before its count is checked.
    const std::map<std::string, size_t> fields = {
        {"Fill", 6}, {"Line", 8}, {"Rect", 9}, {"Text", 8}};
    for (const auto& l : log) {
        const auto f = Fields(l);
        ASSERT_TRUE(fields.count(f[0])) << l;
        EXPECT_EQ(f.size(), fields.at(f[0])) << l;
    }
    // Yesterday and today, bold, with the chart font's fixed metrics.
    EXPECT_NE(std::find(log.begin(), log.end(), "Text\t5\t6\tTahoma\t8\t1\t-16777208\t14.06.2026"),
              log.end());
    // The header's separator line at y 64, across the full 1200 width.
    EXPECT_NE(std::find(log.begin(), log.end(), "Line\t0\t64\t1200\t64\t12632256\t1\tsolid"),
              log.end());
    EXPECT_TRUE(HasText(log,
                        "Au\xC3\x9F"
                        "entemperatur Garten"));  // row labels in UTF-8
    // At least one Rect call, so value bars or strips were drawn from the demo's history.
    EXPECT_GT(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.rfind("Rect", 0) == 0; }),
              0);
}

TEST_F(RenderCliTest, OptionsChooseTheWindowTheRowsAndTheSize) {
    const std::string out = dir_.File("hour.calls");
    auto r = Render(out, {"--now", kNow, "--from", "10.06.2026", "--hour-zoom", "5",
                          "--hour-offset", "11", "--size", "800x500", "--top-row", "2"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto log = Lines(out);
    // With --size, the first fill is exactly the requested 800x500.
    EXPECT_EQ(log.front(), "Fill\t0\t0\t800\t500\t16777215");
    EXPECT_TRUE(HasText(log, "Mittwoch,10.06.2026 - 11:00"));
    // --top-row 2 scrolls the first rows out, so the first row's label is not drawn.
    EXPECT_FALSE(HasText(log,
                         "Au\xC3\x9F"
                         "entemperatur Garten"));  // scrolled away

    // This render reuses the same output path. Each render overwrites it, so Lines reads only the
    // latest render.
    auto days = Render(out, {"--now", kNow, "--from", "01.06.2026", "--to", "10.06.2026"});
    ASSERT_EQ(days.ExitCode, 0) << days.Err;
    const auto log2 = Lines(out);
    EXPECT_TRUE(HasText(log2, "01.06.2026"));
    EXPECT_TRUE(HasText(log2, "10.06.2026"));

    // An end chosen while the hours are shown stays in the header.
    auto hours = Render(out, {"--now", kNow, "--from", "10.06.2026", "--to", "12.06.2026",
                              "--hour-zoom", "2", "--hour-offset", "8"});
    ASSERT_EQ(hours.ExitCode, 0) << hours.Err;
    const auto log3 = Lines(out);
    EXPECT_TRUE(HasText(log3, "Mittwoch,10.06.2026"));
    EXPECT_TRUE(HasText(log3, "12.06.2026"));
    // Without --to, the period ends where the hour zoom puts it, so 12.06.2026 is not in the
    // header.
    auto inferred = Render(out, {"--now", kNow, "--from", "10.06.2026", "--hour-zoom", "2"});
    ASSERT_EQ(inferred.ExitCode, 0) << inferred.Err;
    EXPECT_FALSE(HasText(Lines(out), "12.06.2026"));
}

TEST_F(RenderCliTest, PngAndSvgWithoutADisplay) {
    const std::string png = dir_.File("chart.png");
    auto r = Render(png, {"--now", kNow, "--size", "640x480"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), QSize(640, 480));
    // The OR sets the alpha byte so that only the colour is compared with white. (639, 479) is the
    // last pixel of the 640x480 image.
    EXPECT_EQ(img.pixel(639, 479) | 0xFF000000u, 0xFFFFFFFFu);  // white below the rows

    const std::string svg = dir_.File("chart.svg");
    r = Render(svg, {"--now", kNow, "--hour-zoom", "1"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string text = ReadFile(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("Au\xC3\x9F"
                        "entemperatur"),
              std::string::npos);
}

// --overlay lays the two days before under the chart: every call of the
// picture without it stays, in its order, and thin lines and strips come
// in addition.
TEST_F(RenderCliTest, OverlayAddsThePreviousPeriod) {
    const std::string plain = dir_.File("plain.calls"), over = dir_.File("over.calls");
    // The check runs once in the default day view and once in a three-hour view starting at 8.
    for (const auto& more :
         {std::vector<std::string>{}, {"--hour-zoom", "3", "--hour-offset", "8"}}) {
        std::vector<std::string> args = {"--now", kNow};
        args.insert(args.end(), more.begin(), more.end());
        auto r = Render(plain, args);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        args.push_back("--overlay");
        r = Render(over, args);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        const auto without = Lines(plain), with = Lines(over);
        ASSERT_GT(with.size(), without.size());
        // This is an ordered subsequence test. It walks `with` once and advances `matched` only
        // when the next plain line appears. The plain calls must therefore keep their order, while
        // new calls may come between them.
        size_t matched = 0;
        for (const auto& l : with)
            if (matched < without.size() && l == without[matched]) ++matched;
        EXPECT_EQ(matched, without.size());
        // Solid lines of width 1 (fields 6 and 7) in the overlay render, minus those in the plain
        // render. More than 20 extra lines are expected.
        const auto added =
            std::count_if(with.begin(), with.end(),
                          [](const std::string& l) {
                              return l.rfind("Line", 0) == 0 && Fields(l)[6] == "1" &&
                                     Fields(l)[7] == "solid";
                          }) -
            std::count_if(without.begin(), without.end(), [](const std::string& l) {
                return l.rfind("Line", 0) == 0 && Fields(l)[6] == "1" && Fields(l)[7] == "solid";
            });
        EXPECT_GT(added, 20);
    }
    // --overlay takes no value, so "ja" is a stray argument. It is refused with exit code 2, the
    // same code the bad-option test expects.
    const auto wrong = Render(over, {"--now", kNow, "--overlay", "ja"});
    EXPECT_EQ(wrong.ExitCode, 2);
}

// One page of the chart's size (in points at 96 dots per inch) with the
// header's dates as text.
TEST_F(RenderCliTest, PdfWithoutADisplay) {
    // 800x500 pixels at 96 dots per inch is 600x375 points (800 * 72 / 96 = 600), hence the
    // MediaBox that begins "[0 0 600".
    const std::string pdf = dir_.File("chart.pdf");
    auto r = Render(
        pdf, {"--now", kNow, "--size", "800x500", "--from", "01.06.2026", "--to", "03.06.2026"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string bytes = ReadFile(pdf);
    // A prefix test: the file must begin with the PDF header.
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("/MediaBox [0 0 600"), std::string::npos);
    const PdfContent content = ReadPdf(QByteArray::fromStdString(bytes));
    EXPECT_EQ(content.Pages, 1);
    EXPECT_TRUE(content.Texts.contains(QStringLiteral("01.06.2026"))) << content.Texts.size();
    EXPECT_TRUE(content.Texts.contains(QStringLiteral("bis")));
    EXPECT_TRUE(content.Texts.contains(QStringLiteral("03.06.2026")));
    EXPECT_FALSE(content.Texts.filter(QStringLiteral("Au\u00DFentemperatur")).isEmpty());
}

TEST_F(RenderCliTest, HistoryOptionReplacesTheViewsFile) {
    const std::string hst = dir_.File("other.hst");
    // The history line is written in Latin-1 (a single 0xDF byte), while the log and PDF checks
    // use UTF-8.
    WriteFile(hst,
              "15.06.2026 08:00:00;Au\xDF"
              "entemperatur;12.5;\n");
    const std::string out = dir_.File("other.calls");
    auto r = Render(out, {"--now", kNow, "--history", hst});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const auto full = Lines(out);
    auto r2 = Render(out, {"--now", kNow});
    ASSERT_EQ(r2.ExitCode, 0);
    // One entry draws far less than the view's own history, so the log must be more than 100 calls
    // shorter than the default render's.
    EXPECT_LT(full.size() + 100, Lines(out).size());

    // A history that is not there: the message, the chart without values.
    auto missing = Render(out, {"--now", kNow, "--history", dir_.File("nirgends.hst")});
    // A missing history exits 1 with the message on stderr, yet the call log is still written.
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_NE(missing.Err.find("Datei nicht gefunden"), std::string::npos);
    EXPECT_FALSE(Lines(out).empty());
}

// A picture's history is read while Qt starts, and read again (or only
// what was appended) by the paint: whatever the load finds is said once.
TEST_F(RenderCliTest, APicturesHistoryMessagesComeOnce) {
    const std::string bad = dir_.File("kaputt.hst");
    // One valid line followed by a line whose date field is not a date.
    WriteFile(bad,
              "15.06.2026 08:00:00;Au\xDF"
              "entemperatur;12.5;\nDatum;Au\xDF"
              "entemperatur;1;\n");
    struct Case {
        std::string History;
        int ExitCode;
        std::string Message;
    };
    // The bad line still renders (exit 0) with a message naming it; the missing file exits 1.
    const Case cases[] = {
        {bad, 0, "'Datum' ist keine g\xC3\xBCltige Datums- und Uhrzeitangabe (1 Zeile"},
        {dir_.File("nirgends.hst"), 1, "Datei nicht gefunden - "},
    };
    for (const Case& c : cases) {
        for (const char* out : {"chart.png", "chart.svg"}) {
            SCOPED_TRACE(c.History + " " + out);
            auto r = Render(dir_.File(out), {"--now", kNow, "--history", c.History});
            EXPECT_EQ(r.ExitCode, c.ExitCode) << r.Err;
            const size_t at = r.Err.find(c.Message);
            ASSERT_NE(at, std::string::npos) << r.Err;
            // A second search from one past the first hit must fail, so a message reported twice
            // fails the case.
            EXPECT_EQ(r.Err.find(c.Message, at + 1), std::string::npos) << r.Err;
        }
    }
}

#ifndef _WIN32
// Under a file-size limit the system ended the program in the middle of
// the write and left the temporary file beside the target (a POSIX limit,
// set through the shell).
TEST_F(RenderCliTest, AFileSizeLimitFailsLikeAFullDisk) {
    const std::string out = dir_.File("gross.png");
    // "ulimit -f 10" caps the size of files the shell's child may write, and exec keeps that cap
    // for the binary. A 2000x2000 picture is made to exceed it. Each path is single-quoted for the
    // shell.
    std::string cmd = "ulimit -f 10; exec '" + std::string(CHARTLOG_BINARY) + "' --render '" + out +
                      "' --view '" + dir_.File("Demo.HSV") + "' --now '" + kNow +
                      "' --size 2000x2000";
    auto r = RunProgram("/bin/sh", {"-c", cmd});
    EXPECT_EQ(r.ExitCode, 1) << r.Err;
    EXPECT_NE(r.Err.find("cannot write"), std::string::npos) << r.Err;
    // No file whose name contains "gross.png" may remain, neither the target nor a temporary
    // beside it.
    for (const auto& e : std::filesystem::directory_iterator(dir_.Path()))
        EXPECT_EQ(e.path().filename().string().find("gross.png"), std::string::npos) << e.path();
}
#endif

TEST_F(RenderCliTest, BadOptionsAreRefusedWithAMessage) {
    const std::string out = dir_.File("x.calls");
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "wide"},
        {"--size", "0x100"},
        {"--hour-zoom", "7"},
        {"--hour-offset", "3"},
        {"--now", "gestern"},
        {"--from", "31.02.2026"},
        {"--hour-zoom", "2", "--hour-offset", "24"},
        {"--top-row", "-1"},
    };
    // Each bad option set exits 2 with a message prefixed "chartlog: ".
    for (const auto& opts : bad) {
        auto r = Render(out, opts);
        EXPECT_EQ(r.ExitCode, 2) << opts[0] << " " << opts[1];
        EXPECT_NE(r.Err.find("chartlog: "), std::string::npos);
    }
    // Checked after every refused run: none of them created the output file.
    EXPECT_FALSE(std::filesystem::exists(out));
    // An unsupported extension is refused with the usage exit code 2.
    auto ext = Render(dir_.File("x.bmp"));
    EXPECT_EQ(ext.ExitCode, 2);
    // Run directly, without the env wrapper: --render without --view is refused with 2.
    auto noView = RunProgram(CHARTLOG_BINARY, {"--render", out});
    EXPECT_EQ(noView.ExitCode, 2);
    auto missing = RunProgram(CHARTLOG_BINARY, {"--render", out, "--view", dir_.File("fehlt.HSV")});
    // A view file that does not exist is a runtime failure (1), not a usage error (2), and still
    // writes no output.
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(out));
}
