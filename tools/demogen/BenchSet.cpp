/*
 * Writes a benchmark data set into a folder: a project file of generated objects, a view file over
 * the first of them and, through WriteBenchFiles, a history file. BenchObject derives object i
 * from a room and a device kind. WriteBenchSet collects each object's name and state count, writes
 * the project, reads the objects back and turns the first viewObjects of them into view rows.
 * WriteBenchFiles names the history after its line count, writes the set, then hands those names
 * and state counts to WriteHistory.
 */
#include <filesystem>
#include <stdexcept>

#include "demogen/Demo.h"
#include "demogen/Generator.h"
#include "demogen/ProjectWriter.h"
#include "demogen/ViewRules.h"
#include "model/ViewFile.h"
#include "platform/Ansi.h"
#include "platform/Files.h"

namespace chartlog::gen {

namespace {

// 25 rooms x 8 kinds of device: 200 objects with names of everyday length.
const char* const kRooms[] = {
    "Wohnzimmer EG",     "Küche EG",     "Bad OG",         "Schlafzimmer OG", "Kinderzimmer OG",
    "Arbeitszimmer DG",  "Esszimmer EG", "Flur EG",        "Flur OG",         "Gäste-WC EG",
    "Hauswirtschaft KG", "Heizraum KG",  "Werkstatt KG",   "Garage",          "Dachboden DG",
    "Ankleide OG",       "Bad DG",       "Gästezimmer DG", "Wintergarten EG", "Hobbyraum KG",
    "Vorratsraum KG",    "Büro DG",      "Treppenhaus",    "Terrasse",        "Gartenhaus",
};
// 25 rooms, so one round of rooms times devices covers 200 objects.
constexpr int kRoomCount = sizeof(kRooms) / sizeof(kRooms[0]);
constexpr int kDeviceCount = 8;

ProjectObject BenchObject(int i) {
    // Past 200 objects the rooms repeat with a round suffix. For i = 437 this gives round 2 and
    // room index 437 / 8 % 25 = 4, so "Kinderzimmer OG 3"; device 437 % 8 = 5 makes it "Fenster
    // Kinderzimmer OG 3".
    const int round = i / (kRoomCount * kDeviceCount);
    std::string room = Utf8ToAnsi(kRooms[i / kDeviceCount % kRoomCount]);
    if (round > 0) {
        room += ' ';
        room += std::to_string(round + 1);
    }
    ProjectObject o;
    o.Number = 1000 + i;
    o.ExtraLines = {"OR=" + room};
    // Both lambdas fill the same object o: the name is "device room", and the description repeats
    // it.
    auto numeric = [&](const char* device, const char* type, int dataClass, int valueClass,
                       int decimals, int minVal, int maxVal) {
        o.Name = std::string(device) + " " + room;
        o.Descr = o.Name;
        o.TypeText = type;
        o.Kind = 'N';
        o.DataClass = dataClass;
        o.ValueClass = valueClass;
        o.Decimals = decimals;
        o.MinVal = minVal;
        o.MaxVal = maxVal;
    };
    auto states = [&](const char* device, const char* type, std::vector<std::string> texts) {
        o.Name = std::string(device) + " " + room;
        o.Descr = o.Name;
        o.TypeText = type;
        o.Kind = 'U';
        o.MinVal = 0;
        // MaxVal is the number of state texts, e.g. 3 for "zu", "gekippt", "offen".
        o.MaxVal = static_cast<int>(texts.size());
        o.States = std::move(texts);
    };
    switch (i % kDeviceCount) {
        case 0:
            numeric("Temperatur", "Temperatursensor", 0, 51, 1, -10, 40);
            break;
        case 1:
            numeric("Thermostat", "Raumthermostat", 10010, 51, 1, 6, 30);
            break;
        case 2:
            numeric("Ventil", "Stellantrieb", 1200, 0, 0, 0, 100);
            break;
        case 3:
            numeric("Rollladen", "Rollladenaktor", 1300, 0, 0, 0, 100);
            break;
        case 4:
            states("Licht", "Schaltaktor", {"aus", "ein"});
            break;
        case 5:
            states("Fenster", "Fensterkontakt", {"zu", "gekippt", "offen"});
            break;
        case 6:
            numeric("Leistung", "Energiezähler", 0, 180, 0, 0, 4000);
            break;
        default:
            numeric("Feuchte", "Feuchtesensor", 0, 53, 0, 0, 100);
            break;
    }
    return o;
}

}  // namespace

BenchSet WriteBenchSet(const std::string& dir, int objects, int viewObjects,
                       const std::string& historyFile) {
    std::filesystem::create_directories(ToFsPath(dir));
    BenchSet set;
    set.ProjectFile = PathJoin(dir, "Bench.SPG");
    set.ViewFile = PathJoin(dir, "Bench.HSV");
    std::vector<ProjectObject> project;
    for (int i = 0; i < objects; ++i) {
        project.push_back(BenchObject(i));
        set.ObjectNames.push_back(project.back().Name);
        // Numeric objects record 0, and state objects record their MaxVal (2 for lights, 3 for
        // windows); WriteHistory receives this list.
        set.States.push_back(project.back().Kind == 'U' ? project.back().MaxVal : 0);
    }
    // A failed write throws, so no view is written against a missing project.
    if (!AtomicWriteFile(set.ProjectFile, ProjectText({"@Projekt", "PN=Benchmark"}, project)))
        throw std::runtime_error("cannot write " + set.ProjectFile);

    Workspace ws;
    ws.SPGFileEd = set.ProjectFile;
    ws.HistFileEd = historyFile;
    // View rows come from the objects as parsed back, so the view matches what reading the project
    // yields.
    const std::vector<TObj> asRead = ObjectsAsRead(project);
    // viewObjects larger than the object count is capped at that count.
    for (int i = 0; i < viewObjects && i < static_cast<int>(asRead.size()); ++i) {
        THistObj h = ViewObjectOf(asRead[static_cast<size_t>(i)]);
        // Every draw type, the blank one (derived when read) included.
        if (h.DataClass == 1300) h.DrawType = DrawStyle::BlockAbove;
        // Only the window objects have more than 2 states. Their indices 5, 13, 21, 29 give i % 16
        // = 5, 13, 5, 13, so Fallback and Blank alternate.
        if (h.Kind == ObjKind::State && h.MaxVal > 2)
            h.DrawType = i % 16 < 8 ? DrawStyle::Fallback : DrawStyle::Blank;
        ws.HistObjs.Add(std::make_unique<THistObj>(h));
    }
    if (!SaveViewFile(ws, set.ViewFile)) throw std::runtime_error("cannot write " + set.ViewFile);
    return set;
}

std::string BenchHistoryName(long long lines) {
    return "history_" + std::to_string(lines) + ".hst";
}

BenchSet WriteBenchFiles(const std::string& dir, long long lines, int objects, int viewObjects,
                         std::string& historyPath) {
    // historyPath is filled in for the caller before anything is written; 1000000 lines gives
    // "history_1000000.hst".
    historyPath = PathJoin(dir, BenchHistoryName(lines));
    BenchSet set = WriteBenchSet(dir, objects, viewObjects, historyPath);
    HistorySpec spec;
    spec.Path = historyPath;
    spec.ObjectNames = set.ObjectNames;
    spec.States = set.States;
    spec.Lines = lines;
    // The period and seed are fixed, so every call passes WriteHistory the same inputs apart from
    // path and line count.
    spec.Start = EncodeDateTime(2026, 9, 1, 0, 0, 0);
    spec.End = EncodeDateTime(2026, 12, 31, 23, 59, 59);
    spec.Seed = 4711;
    WriteHistory(spec);
    return set;
}

}  // namespace chartlog::gen
