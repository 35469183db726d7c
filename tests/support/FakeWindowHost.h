// Test double for WindowHost: records what the pages ask of the window and
// measures text with fixed metrics (6 pixels a character).
#pragma once

#include <string>
#include <vector>

#include "ui/WindowHost.h"

namespace chartlog::test {

class FakeWindowHost : public WindowHost {
public:
    int Repaints = 0;
    int Refills = 0;
    RefreshTimerState Timer;
    // Hooks handed to view reads; set them to observe or change the defaults.
    ViewFileHooks Hooks;

    void RepaintChart() override { ++Repaints; }
    void ApplyRefreshTimer(const RefreshTimerState& state) override { Timer = state; }
    void SetRefreshInterval(int intervalMs) override { Timer.IntervalMs = intervalMs; }
    int TextWidth(const TFont&, const std::string& text) override {
        return 6 * static_cast<int>(text.size());
    }
    ViewFileHooks ViewHooks() override {
        ViewFileHooks h = Hooks;
        if (!h.TextWidth)
            h.TextWidth = [this](const TFont& f, const std::string& t) { return TextWidth(f, t); };
        return h;
    }
    void RefillPages() override { ++Refills; }
};

}  // namespace chartlog::test
