// An installation as the tests that read one whole use it: the benchmark
// installation of the demo generator with a history of their own, and the
// load of a view with its project and its history as the window does it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "demogen/Generator.h"
#include "model/HistoryReader.h"
#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "model/Workspace.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace chartlog::test {

struct GeneratedInstallation {
    gen::BenchSet Set;
    gen::HistorySpec History;  // as written
};

// Bench.SPG with `objects` objects and Bench.HSV with the first
// `viewObjects` of them in `dir`, the view naming the history
// `historyName` there; then that history as `spec` asks (its path, names
// and states are filled in here).
inline GeneratedInstallation WriteGeneratedInstallation(const TempDir& dir,
                                                        const std::string& historyName, int objects,
                                                        int viewObjects, gen::HistorySpec spec) {
    GeneratedInstallation made;
    spec.Path = dir.File(historyName);
    made.Set = gen::WriteBenchSet(dir.Path().string(), objects, viewObjects, spec.Path);
    spec.ObjectNames = made.Set.ObjectNames;
    spec.States = made.Set.States;
    gen::WriteHistory(spec);
    made.History = spec;
    return made;
}

// Reads `view` (and the project it names), then the history `history`, or
// the one the view names; text is measured at 6 pixels a character. Fails
// the test when the view cannot be read; what the readers say goes to
// `prompter`.
inline void LoadInstallation(Workspace& ws, ScriptedPrompter& prompter, const std::string& view,
                             const std::string& history = "") {
    ViewFileHooks hooks;
    hooks.TextWidth = [](const TFont&, const std::string& t) {
        return static_cast<int>(t.size()) * 6;
    };
    hooks.ReadProject = [&](const std::string& spg) { ReadProjectFile(ws, spg, prompter); };
    ASSERT_EQ(LoadViewFile(ws, view, hooks), 1);
    ws.HistFile = history.empty() ? ws.HistFileEd : history;
    LoadHistory(ws, prompter);
}

}  // namespace chartlog::test
