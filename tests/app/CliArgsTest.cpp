/*
 * Tests CliArgs::Parse and its value readers against a table of two commands. Parse errors and
 * value-reading errors must both surface as UsageError with exact messages. Accepted values,
 * flags, numbers and dates must come back as given.
 */
#include "app/cli/CliArgs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using chartlog::CliArgs;
using chartlog::CliCommand;
using chartlog::UsageError;

// As the tests below bear out, draw takes a value of its own and has quiet as a flag, while stamp
// takes no value; the other options take values.
const std::vector<CliCommand> kCommands = {
    {"draw", true, {{"view"}, {"size"}, {"quiet", false}}},
    {"stamp", false, {{"day"}, {"at"}, {"count"}}},
};

// Every wrong command line ends in a UsageError that says what is wrong,
// whether the parser finds it or a command reading a value.
TEST(CliArgsTest, WrongCommandLinesSayWhatIsWrong) {
    const struct {
        std::vector<std::string> Args;
        std::function<void(const CliArgs&)> Read;  // what the command reads
        const char* Message;
    } cases[] = {
        {{"draw"}, {}, "unexpected argument 'draw'"},
        {{"--"}, {}, "unexpected argument '--'"},
        {{"x.png"}, {}, "unexpected argument 'x.png'"},
        {{"--paint", "x"}, {}, "unknown command --paint"},
        {{"--draw"}, {}, "option --draw needs a value"},
        {{"--draw", "x", "--view"}, {}, "option --view needs a value"},
        {{"--draw", "x", "--view", "a", "b"}, {}, "unexpected argument 'b'"},
        {{"--draw", "x", "--day", "1"}, {}, "--draw has no option --day"},
        {{"--draw", "x", "--draw", "y"}, {}, "--draw has no option --draw"},
        {{"--draw", "x", "--view", "a", "--view", "b"}, {}, "option --view is given twice"},
        {{"--draw", "x", "--quiet", "--quiet"}, {}, "option --quiet is given twice"},
        {{"--stamp", "--at"}, {}, "option --at needs a value"},
        {{"--stamp", "1"}, {}, "unexpected argument '1'"},
        {{"--draw", "x"},
         [](const CliArgs& a) { a.Required("view", "VIEW.HSV"); },
         "--draw needs --view VIEW.HSV"},
        {{"--stamp", "--count", "x"},
         [](const CliArgs& a) { a.Int("count", 1, 5); },
         "--count needs a whole number from 1 to 5, not 'x'"},
        {{"--stamp", "--count", "6"},
         [](const CliArgs& a) { a.Int("count", 1, 5); },
         "--count needs a whole number from 1 to 5, not '6'"},
        {{"--stamp", "--count", ""},
         [](const CliArgs& a) { a.Int("count", 1, 5); },
         "--count needs a whole number from 1 to 5, not ''"},
        {{"--stamp", "--day", "31.02.2026"},
         [](const CliArgs& a) { a.Date("day"); },
         "--day needs DD.MM.YYYY, not '31.02.2026'"},
        {{"--stamp", "--at", "gestern"},
         [](const CliArgs& a) { a.DateTime("at"); },
         "--at needs \"DD.MM.YYYY HH:MM:SS\", not 'gestern'"},
    };
    // A case that parses and reads without throwing leaves message empty, so it fails the
    // comparison.
    for (const auto& c : cases) {
        std::string message;
        try {
            const CliArgs args = CliArgs::Parse(c.Args, kCommands);
            if (c.Read) c.Read(args);
        } catch (const UsageError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, c.Message);
    }
}

TEST(CliArgsTest, ValuesAndFlagsAsGiven) {
    const CliArgs draw = CliArgs::Parse(
        {"--draw", "--x.png", "--quiet", "--view", "--not-an-option.HSV"}, kCommands);
    EXPECT_STREQ(draw.Command().Name, "draw");
    EXPECT_EQ(draw.Get("draw"), "--x.png");  // a value may look like an option
    EXPECT_EQ(draw.Get("view"), "--not-an-option.HSV");
    EXPECT_TRUE(draw.Has("quiet"));
    EXPECT_EQ(draw.Get("quiet"), "");
    // An option not given reads as empty, and Int on it gives nothing rather than an error.
    EXPECT_FALSE(draw.Get("size"));
    EXPECT_FALSE(draw.Int("size", 1, 2));

    // Each of stamp's three options is read by its own reader: a number, a date and a date with
    // time.
    const CliArgs stamp = CliArgs::Parse(
        {"--stamp", "--count", " -0", "--day", "05.03.2024", "--at", "05.03.2024 14:07:09"},
        kCommands);
    EXPECT_STREQ(stamp.Command().Name, "stamp");
    EXPECT_EQ(stamp.Get("stamp"), "");
    // The value " -0", with its space and sign, reads as 0 and fits the range 0 to 0.
    EXPECT_EQ(stamp.Int("count", 0, 0), 0);
    EXPECT_EQ(stamp.Date("day"), 45356.0);
    // The time of day is added as a fraction of a day: 14:07:09 is 50829 s, and 50829 / 86400 ≈
    // 0.5883, on top of the date's 45356.
    EXPECT_DOUBLE_EQ(*stamp.DateTime("at"), 45356.0 + (14 * 3600 + 7 * 60 + 9) / 86400.0);
}

}  // namespace
