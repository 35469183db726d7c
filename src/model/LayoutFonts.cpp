#include "model/LayoutFonts.h"

#include "platform/Prompter.h"

namespace chartlog {

bool ChooseChartFont(Workspace& ws, Prompter& prompter, TFont& font) {
    TFont chosen = font;
    if (!prompter.FontDialog(chosen)) return false;
    // A dialog that shows effects anyway must not change what this one
    // does not offer.
    constexpr std::uint8_t kOffered = fsBold | fsItalic;
    font.Name = chosen.Name;
    font.Size = chosen.Size;
    font.Style = static_cast<std::uint8_t>((chosen.Style & kOffered) | (font.Style & ~kOffered));
    ws.RedrawNeeded = true;
    return true;
}

bool FontDesBtClick(Workspace& ws, Prompter& prompter) {
    return ChooseChartFont(ws, prompter, ws.DesFont);
}

bool FontSkalaBtClick(Workspace& ws, Prompter& prompter) {
    return ChooseChartFont(ws, prompter, ws.SkalaFont);
}

}  // namespace chartlog
