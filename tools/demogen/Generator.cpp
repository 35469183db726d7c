/*
 * Drives the generators. WriteHistory fills a benchmark history from a HistorySpec, and WriteDemo
 * writes the whole demo installation into a folder. WriteHistory chooses objects at random by
 * weight, walks their values and hands each line to HistoryFileWriter, which replaces the target
 * only at Commit. WriteDemo writes the project in plain and scrambled form, then the history, and
 * last the view, built from the objects passed through ObjectsAsRead.
 */
#include "demogen/Generator.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "demogen/Demo.h"
#include "demogen/HistoryWriter.h"
#include "demogen/ProjectWriter.h"
#include "demogen/Random.h"
#include "demogen/WallClock.h"
#include "model/ViewFile.h"
#include "platform/Files.h"

namespace chartlog::gen {

namespace {

// Creates the folder and its parents first, then returns its absolute normalized path, so the file
// paths stored in the view are absolute.
std::string AbsoluteFolder(const std::string& dir) {
    std::filesystem::create_directories(ToFsPath(dir));
    return FromFsPath(std::filesystem::absolute(ToFsPath(dir)).lexically_normal());
}

void WriteOrThrow(const std::string& path, const std::string& content) {
    if (!AtomicWriteFile(path, content)) throw std::runtime_error("cannot write " + path);
}

}  // namespace

void WriteHistory(const HistorySpec& spec) {
    HistoryFileWriter w(spec.Path, spec.Formats);
    const size_t objects = spec.ObjectNames.size();
    // This check comes after the writer has created its temporary file. On the throw, the writer's
    // destructor closes and deletes that file. With zero lines and no names, an empty history is
    // committed.
    if (spec.Lines > 0 && objects == 0) throw std::invalid_argument("no object names");
    Random rnd(spec.Seed);

    // Busy and quiet objects, as in a real installation.
    std::vector<double> cumulative;
    double total = 0;
    // Each object gets a weight in [0.2, 1.8), and cumulative holds the running sums: weights 0.5
    // and 1.0 give 0.5, 1.5, with a total of 1.5.
    for (size_t i = 0; i < objects; ++i) cumulative.push_back(total += rnd.Uniform(0.2, 1.8));
    std::vector<double> value(objects);
    std::vector<int> states(objects, 0);
    for (size_t i = 0; i < objects; ++i) {
        states[i] = i < spec.States.size() ? spec.States[i] : 0;
        // State objects start in state 0; numeric ones start at a random value in 5..60.
        value[i] = states[i] > 0 ? 0 : rnd.Uniform(5, 60);
    }

    const Seconds from = WallToUtc(DateTimeToWall(spec.Start));
    const Seconds to = std::max(from, WallToUtc(DateTimeToWall(spec.End)));
    // Dividing by Lines-1 puts the first line at from and the last at to. With a single line,
    // steps is 1 and that line sits at from.
    const long long steps = std::max(1LL, spec.Lines - 1);
    for (long long i = 0; i < spec.Lines; ++i) {
        const Seconds utc =
            from + static_cast<Seconds>(static_cast<double>(to - from) * static_cast<double>(i) /
                                        static_cast<double>(steps));
        // upper_bound on a uniform draw in [0, total) picks each object with the chance
        // weight/total; in the example above, a draw of 0.7 picks index 1.
        const size_t o = static_cast<size_t>(
            std::upper_bound(cumulative.begin(), cumulative.end(), rnd.Unit() * total) -
            cumulative.begin());
        const size_t k = std::min(o, objects - 1);
        if (states[k] > 0) {
            // Draws from states-1 values and skips the current one. With 3 states and current
            // state 1, a draw of 0 stays 0 and a draw of 1 becomes 2, so a line always shows a
            // change.
            int next = rnd.Int(0, states[k] - 2);
            if (states[k] > 1 && next >= value[k]) ++next;  // a state object logs changes only
            value[k] = next;
            w.State(UtcToWall(utc), spec.ObjectNames[k], next);
        } else {
            // Numeric objects take a random step with deviation 0.4, kept within -20..99.9.
            value[k] = std::clamp(value[k] + 0.4 * rnd.Gauss(), -20.0, 99.9);
            w.Numeric(UtcToWall(utc), spec.ObjectNames[k], value[k], 1);
        }
    }
    w.Commit();
}

void WriteDemo(const std::string& dir, TDateTime now, const FormatSettings& fs) {
    const std::string folder = AbsoluteFolder(dir);
    const std::vector<std::string> head = DemoHead();
    const std::vector<ProjectObject> objects = DemoObjects();
    const std::string project = PathJoin(folder, "Demo.SPG");
    const std::string history = PathJoin(folder, "history.hst");
    WriteOrThrow(project, ProjectText(head, objects));
    WriteOrThrow(PathJoin(folder, "Demo_scrambled.SPG"),
                 ScrambledProjectText(head, objects, kDemoScrambleKey));
    // The history ends at now, converted to UTC; its span is left to WriteDemoHistory.
    WriteDemoHistory(history, WallToUtc(DateTimeToWall(now)), fs);

    Workspace ws;
    ws.SPGFileEd = project;
    ws.HistFileEd = history;
    ws.DesFont = TFont{"Tahoma", 8, 0, clWindowText};
    ws.SkalaFont = TFont{"Arial", 8, 0, clGray};
    for (const THistObj& h : DemoViewObjects(ObjectsAsRead(objects)))
        ws.HistObjs.Add(std::make_unique<THistObj>(h));
    const std::string view = PathJoin(folder, "Demo.HSV");
    // SaveViewFile reports failure by returning false; this turns that into an exception, as
    // WriteOrThrow does for the other files.
    if (!SaveViewFile(ws, view)) throw std::runtime_error("cannot write " + view);
}

}  // namespace chartlog::gen
