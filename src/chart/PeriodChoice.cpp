/*
 * Copies the dialog's dates into the workspace period and swaps them when reversed. It then caps
 * the length at kMaxPeriodDays after the start and reports the cut through the prompter.
 */
#include "chart/PeriodChoice.h"

#include <utility>

#include "model/Texts.h"
#include "model/Workspace.h"
#include "platform/Prompter.h"

namespace chartlog {

void TakeChosenPeriod(Workspace& ws, TDateTime from, TDateTime to, Prompter& prompter) {
    ws.PeriodStart = from;
    ws.PeriodEnd = to;
    if (ws.PeriodStart > ws.PeriodEnd) std::swap(ws.PeriodStart, ws.PeriodEnd);
    if (ws.PeriodEnd - ws.PeriodStart > kMaxPeriodDays) {
        ws.PeriodEnd = ws.PeriodStart + kMaxPeriodDays;
        prompter.ShowError(text::PeriodTooLong);
    }
}

}  // namespace chartlog
