// The demo installation: a small house with heating, windows, lights and
// meters. Shared between the project, view and history parts of the demo.
#pragma once

#include <string>
#include <vector>

#include "demogen/ProjectWriter.h"
#include "demogen/WallClock.h"
#include "model/Records.h"
#include "platform/FormatSettings.h"

namespace chartlog::gen {

// Lines before the first object section (and before the scrambling marker).
std::vector<std::string> DemoHead();
std::vector<ProjectObject> DemoObjects();

// The project objects as the program holds them after reading the file:
// names in upper case, sub-variables added, kinds B, M and S left out.
std::vector<TObj> ObjectsAsRead(const std::vector<ProjectObject>& objects);

// The view rows of the demo, made from the project objects as the
// "Objekte" page makes them, then tuned by hand.
std::vector<THistObj> DemoViewObjects(const std::vector<TObj>& objects);

// Writes about 90 days of history ending at `endUtc` into `path`.
void WriteDemoHistory(const std::string& path, Seconds endUtc, const FormatSettings& fs);

// Key under which the demo's scrambled project is written.
constexpr int kDemoScrambleKey = 0xA7;

}  // namespace chartlog::gen
