/*
 * Tests the text, number and date conversions under two FormatSettings. The German settings use a
 * decimal comma, day.month.year dates and a 24-hour clock. The English settings use a point,
 * month/day/year dates and AM/PM. The Try functions report failure as false. The throwing forms
 * raise ConvertError with a German message that quotes the input as UTF-8. Most tests are tables
 * of cases whose input text is printed when a check fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Convert.h"

using namespace chartlog;

namespace {

// Both settings are built once and shared by every test in the file.
const FormatSettings kDe = FormatSettings::German();
const FormatSettings kEn = FormatSettings::English();

struct DateCase {
    const char* Text;
    bool German;
    bool Valid;
    TDateTime Expected;
};

// A TDateTime counts days from 30.12.1899, which encodes as 0, and its fraction is the time of
// day, so 0.25 / 86400 is a quarter second.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return EncodeDateTime(y, mo, d, h, mi, s);
}

}  // namespace

TEST(ConvertTest, DateTimeTextInTheUsersConventions) {
    // Spaces around the text and one-digit fields are accepted, seconds may be left out,
    // milliseconds follow a point, and 12:00:00 AM is midnight. The other locale's order, 30
    // February, hour 24, minute 60, trailing text, a T separator and month 13 are all refused.
    const DateCase cases[] = {
        {"12.03.2019 14:05:00", true, true, At(2019, 3, 12, 14, 5, 0)},
        {"12.03.2019", true, true, At(2019, 3, 12)},
        {"  1.3.2024 7:05 ", true, true, At(2024, 3, 1, 7, 5, 0)},
        {"31.12.1899 00:00:01", true, true, At(1899, 12, 31, 0, 0, 1)},
        {"12.03.2019 14:05:00.250", true, true, At(2019, 3, 12, 14, 5, 0) + 0.25 / 86400},
        {"3/12/2019 2:05:00 PM", false, true, At(2019, 3, 12, 14, 5, 0)},
        {"3/12/2019 12:00:00 AM", false, true, At(2019, 3, 12)},
        {"12.03.2019", false, false, 0},
        {"3/12/2019", true, false, 0},
        {"Datum", true, false, 0},
        {"", true, false, 0},
        {"30.02.2019 10:00:00", true, false, 0},
        {"12.03.2019 24:00:00", true, false, 0},
        {"12.03.2019 14:60:00", true, false, 0},
        {"12.03.2019 14:05:00x", true, false, 0},
        {"12.03.2019T14:05:00", true, false, 0},
        {"12.13.2019 14:05:00", true, false, 0},
    };
    for (const auto& c : cases) {
        TDateTime t = -1;
        bool ok = TryStrToDateTime(c.Text, c.German ? kDe : kEn, t);
        EXPECT_EQ(ok, c.Valid) << c.Text;
        // Values are compared only for cases expected to parse; the output on failure is left
        // unchecked.
        if (ok && c.Valid) {
            EXPECT_NEAR(t, c.Expected, 1e-9) << c.Text;
        }
    }
}

TEST(ConvertTest, ConversionErrorsCarryTheSystemsText) {
    try {
        StrToDateTime("Datum", kDe);
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'Datum' ist keine gültige Datums- und Uhrzeitangabe");
    }
    try {
        StrToInt("12x");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'12x' ist kein gültiger Integerwert");
    }
    // File bytes are Windows-1252 and show as UTF-8 in the message.
    try {
        StrToInt("M\xE4rz");
        FAIL();
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'März' ist kein gültiger Integerwert");
    }
}

TEST(ConvertTest, WholeNumbersAreStrict) {
    const struct {
        const char* Text;
        bool Valid;
        int Value;
    } cases[] = {
        {"0", true, 0},
        {"-17", true, -17},
        {"+5", true, 5},
        {" 42", true, 42},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"42 ", false, 0},
        {"5.5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"0x10", false, 0},
        {"12x", false, 0},
    };
    for (const auto& c : cases) {
        int v = -99;
        EXPECT_EQ(TryStrToInt(c.Text, v), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_EQ(v, c.Value) << c.Text;
        }
    }
}

TEST(ConvertTest, FloatsUseTheDecimalSeparatorOfTheSettings) {
    const struct {
        const char* Text;
        bool German;
        bool Valid;
        double Value;
    } cases[] = {
        {"21,5", true, true, 21.5},
        {"21.5", true, false, 0},
        {"21.5", false, true, 21.5},
        {"21,5", false, false, 0},
        {"-0,25", true, true, -0.25},
        {" 7 ", true, true, 7},
        {"1,5E3", true, true, 1500},
        {"1e-2", false, true, 0.01},
        {"1.234,5", true, false, 0},
        {"", true, false, 0},
        {"abc", true, false, 0},
        {"inf", false, false, 0},
        {"0,1", true, true, 0.1},
        {"123456789012345678", false, true, 123456789012345678.0},
        {"1e999", false, false, 0},
        // Regression: more digits than the exact fast path holds overflowed it.
        {"20888888888888888888", true, true, 20888888888888888888.0},
        {"-0,00000000000000000001", true, true, -1e-20},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloat(c.Text, c.German ? kDe : kEn, v), c.Valid) << c.Text;
        if (c.Valid) {
            EXPECT_DOUBLE_EQ(v, c.Value) << c.Text;
        }
    }
    double v;
    // This overload takes ',' as the separator and also accepts '.', which is how MI=12.500000 in
    // a view file reads as 12.5.
    ASSERT_TRUE(TryStrToFloat("21.5", ',', '.', v));  // the readers' "." for ","
    EXPECT_EQ(v, 21.5);
}

TEST(ConvertTest, FixedPointTextRoundsToFiveSignificantDigits) {
    const struct {
        double Value;
        int Digits;
        bool German;
        const char* Text;
    } cases[] = {
        {21.5, 1, true, "21,5"},
        {21.46, 1, true, "21,5"},
        {7, 0, true, "7"},
        {1234.5, 1, true, "1234,5"},
        {1234.56, 2, true, "1234,60"},  // 5 digits, then padded   {99999.5, 0, true, "1E5"},
        {123456, 1, true, "1,2346E5"},
        {-3.14159, 3, false, "-3.142"},
        {0.04, 1, true, "0,0"},
        {0.05, 1, true, "0,1"},
        {-0.04, 1, true, "0,0"},
        {0, 2, true, "0,00"},
        {100, 1, true, "100,0"},
        {0.000123456, 7, false, "0.0001235"},
        {2.5, 0, true, "3"},
        {9.99, 1, true, "10,0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStrFixed(c.Value, 5, c.Digits, c.German ? kDe : kEn), c.Text)
            << c.Value << " " << c.Digits;
}

TEST(ConvertTest, StrictFloatsNameTheBadText) {
    EXPECT_EQ(StrToFloat("2,5", kDe), 2.5);
    // Spaces on both sides are trimmed before the value is parsed.
    EXPECT_EQ(StrToFloat(" -10 ", kDe), -10);
    for (const char* bad : {"", "2.5", "abc", "5x"}) {
        try {
            StrToFloat(bad, kDe);
            FAIL() << bad;
        } catch (const ConvertError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + std::string(bad) + "' ist kein gültiger Gleitkommawert");
        }
    }
}

TEST(ConvertTest, TruncToIntTruncatesTowardZeroWithinTheIntRange) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        double Value;
        int Expected;
    } cases[] = {
        {2.9, 2},    {-2.9, -2},   {-0.5, 0},    {2147483647.9, kMax}, {-2147483648.9, kMin},
        {3e9, kMax}, {-3e9, kMin}, {kInf, kMax}, {-kInf, kMin},        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TruncToInt(c.Value), c.Expected) << c.Value;
    // What a file reader passes on: "ALLV=" / "AV=" texts as ReadFloat gives
    // them, never NaN or an infinity.
    double v = 0;
    EXPECT_FALSE(TryStrToFloat("1E999", kDe, v));
    EXPECT_FALSE(TryStrToFloat("NaN", kDe, v));
}

TEST(ConvertTest, ShortestFloatText) {
    const struct {
        double Value;
        bool German;
        const char* Text;
    } cases[] = {
        {5, true, "5"},
        {2.5, true, "2,5"},
        {2.5, false, "2.5"},
        {-0.25, true, "-0,25"},
        {0, true, "0"},
        {-0.0, true, "0"},
        {0.1, true, "0,1"},  // 15 digits hide the binary rest
        {0.0001, true, "0,0001"},
        {0.00001, true, "1E-5"},
        {123456789012345, true, "123456789012345"},
        {1.5e20, true, "1,5E20"},
        {static_cast<double>(2.1f), true, "2,09999990463257"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToStr(c.Value, c.German ? kDe : kEn), c.Text) << c.Value;
}

TEST(ConvertTest, DateTimeTextLeavesOutMidnight) {
    // A time of exactly midnight is left out of the text. English times use a 12-hour clock with
    // no leading zero on the hour, and DateToStr drops even 23:59:59.
    EXPECT_EQ(DateTimeToStr(At(2024, 3, 5, 14, 7, 9), kDe), "05.03.2024 14:07:09");
    EXPECT_EQ(DateTimeToStr(At(2024, 3, 5), kDe), "05.03.2024");
    EXPECT_EQ(DateTimeToStr(At(2024, 3, 5, 14, 7, 9), kEn), "3/5/2024 2:07:09 PM");
    EXPECT_EQ(DateToStr(At(2024, 12, 31, 23, 59, 59), kDe), "31.12.2024");
    // A value a hair below the second still shows the second it means.
    EXPECT_EQ(TimeToStr(At(2019, 3, 12, 14, 5, 0) - 1e-12, kDe), "14:05:00");
}

TEST(ConvertTest, IsoWeeksAndWeekdays) {
    const struct {
        int Y, M, D, Week, Weekday;
    } cases[] = {
        {2024, 3, 4, 10, 1},   {2021, 1, 3, 53, 7}, {2024, 12, 30, 1, 1},
        {2020, 12, 31, 53, 4}, {2023, 1, 1, 52, 7}, {1899, 12, 30, 52, 6},
    };
    for (const auto& c : cases) {
        TDateTime t = EncodeDate(c.Y, c.M, c.D) + 0.5;
        EXPECT_EQ(WeekOfTheYear(t), c.Week) << c.Y << "-" << c.M << "-" << c.D;
        EXPECT_EQ(DayOfTheWeek(t), c.Weekday) << c.Y << "-" << c.M << "-" << c.D;
    }
    EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
    EXPECT_EQ(EncodeDate(2024, 3, 1) - EncodeDate(2024, 2, 1), 29);
    // Adding 0.99 of a day still decodes to the same date, so decoding ignores the time of day.
    DateParts p = DecodeDate(EncodeDate(2024, 2, 29) + 0.99);
    EXPECT_EQ(p.Year * 10000 + p.Month * 100 + p.Day, 20240229);
}
