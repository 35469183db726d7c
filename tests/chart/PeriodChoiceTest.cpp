/*
 * Checks TakeChosenPeriod across dialog dates given in either order. The dates are put in order
 * and a span longer than 120 days is cut to 120 days from the start, with one error message. Zoom
 * and offset stay as they were.
 */
#include <gtest/gtest.h>

#include "chart/PeriodChoice.h"
#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/DateTime.h"
#include "support/ScriptedPrompter.h"

using namespace chartlog;

namespace {

// From and To are the dialog's dates, Start and End the expected period, and Cut whether the error
// message is expected.
struct PeriodCase {
    const char* Name;
    DateParts From, To;
    DateParts Start, End;
    bool Cut;
};

class PeriodChoiceTest : public ::testing::TestWithParam<PeriodCase> {};

TDateTime Day(DateParts d) {
    return EncodeDate(d.Year, d.Month, d.Day);
}

TEST_P(PeriodChoiceTest, TakesTheDialogsDates) {
    const PeriodCase& c = GetParam();
    Workspace ws;
    // Non-default zoom and offset, so the checks below can show that taking a period leaves them
    // alone.
    ws.HourZoom = 3;
    ws.HourOffset = 10;
    test::ScriptedPrompter prompter;
    TakeChosenPeriod(ws, Day(c.From), Day(c.To), prompter);
    EXPECT_EQ(ws.PeriodStart, Day(c.Start));
    EXPECT_EQ(ws.PeriodEnd, Day(c.End));
    EXPECT_EQ(ws.HourZoom, 3);
    EXPECT_EQ(ws.HourOffset, 10);
    if (c.Cut) {
        ASSERT_EQ(prompter.Messages.size(), 1u);
        EXPECT_EQ(prompter.Messages[0].Type, MsgType::Error);
        EXPECT_EQ(prompter.Messages[0].Text, text::PeriodTooLong);
    } else {
        EXPECT_TRUE(prompter.Messages.empty());
    }
}

// Each case's Name becomes the test name's suffix, such as
// Cases/PeriodChoiceTest.TakesTheDialogsDates/LongerIsCut.
INSTANTIATE_TEST_SUITE_P(
    Cases, PeriodChoiceTest,
    ::testing::Values(
        PeriodCase{"AsPicked", {2024, 3, 1}, {2024, 3, 3}, {2024, 3, 1}, {2024, 3, 3}, false},
        PeriodCase{
            "ReversedIsTurned", {2024, 3, 10}, {2024, 3, 1}, {2024, 3, 1}, {2024, 3, 10}, false},
        PeriodCase{
            "Exactly120Stays", {2023, 1, 1}, {2023, 5, 1}, {2023, 1, 1}, {2023, 5, 1}, false},
        PeriodCase{"LongerIsCut", {2023, 1, 1}, {2023, 5, 31}, {2023, 1, 1}, {2023, 5, 1}, true},
        PeriodCase{"ReversedAndLongerIsTurnedThenCut",
                   {2023, 5, 31},
                   {2023, 1, 1},
                   {2023, 1, 1},
                   {2023, 5, 1},
                   true}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
