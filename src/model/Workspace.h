// The working state of the main window as a plain struct, so chart, model
// and central code run and are tested without a window. Start values are
// those the window has when it is created.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/ObjectList.h"
#include "model/Records.h"
#include "platform/DateTime.h"
#include "platform/Font.h"
#include "platform/FormatSettings.h"

namespace chartlog {

// What the readers return when a file cannot be opened for reading.
constexpr int kCannotOpen = -3;

// The history table: one contiguous, zeroed allocation of Room() entries
// (the first pass's count plus 2), HistCount of them valid.
class HistTable {
public:
    void Allocate(size_t room);
    void Release();
    bool Exists() const { return data_ != nullptr; }
    size_t Room() const { return room_; }
    THistEntry* Data() { return data_.get(); }
    const THistEntry* Data() const { return data_.get(); }
    THistEntry& operator[](size_t i) { return data_.get()[i]; }
    const THistEntry& operator[](size_t i) const { return data_.get()[i]; }
    // Counts every allocation and release, so whatever is built from the
    // entries knows when a load has replaced them.
    std::uint64_t Generation() const { return generation_; }

private:
    struct Free {
        void operator()(THistEntry* p) const;
    };
    std::unique_ptr<THistEntry, Free> data_;
    size_t room_ = 0;
    std::uint64_t generation_ = 0;
};

struct Workspace {
    // Lists: the project list sorted by name, the view list in row order.
    ObjectList<TObj> Objects{true};
    ObjectList<THistObj> HistObjs{false};
    // The view object the "Objekte" page edits, or none. Whoever frees a
    // view object resets it, so the page never writes into a freed record.
    THistObj* CurHistObj = nullptr;

    // History table.
    HistTable Table;
    int HistCount = 0;
    // True when the loaded times never fall from one entry to the next; the
    // repaint may then skip what cannot reach the visible window.
    bool TimesRising = false;

    // Files and folders (Windows-1252 paths).
    std::string AppDir;
    std::string DataDir;
    std::string ViewFile;
    std::string ViewName;
    std::string TempCentFile;
    std::string HistFile;
    // Texts of the edit boxes of the "Dateien" page.
    std::string SPGFileEd;
    std::string HistFileEd;
    std::string IPAdrEd;
    std::string IPPathCentEd;
    std::string NativePathCentEd;
    int AutoRefreshMins = 2;  // spin edit, 1..100000
    int RefreshMode = 0;      // radio group index 0..5
    int CentralType = 0;      // combo box index

    // Change flags.
    bool ViewChanged = false;
    bool ReloadNeeded = false;
    bool FileChoice = false;
    bool RedrawNeeded = false;
    bool FirstShow = true;

    // Time window.
    TDateTime PeriodStart = 0;
    TDateTime PeriodEnd = 0;
    TDateTime ViewStart = 0;
    TDateTime ViewEnd = 0;
    int HourZoom = 0;
    int HourOffset = 0;
    int HourStep = 0;
    double DayWidth = 0;

    // Layout.
    int TopRow = 0;
    int LastIndex = 0;
    int BottomRow = 0;
    int HeaderHeight = 0;
    int LineHeight = 0;
    int HalfLine = 0;
    int CharWidth = 0;
    int TimeAxisLeft = 0;

    int AllvUnitSecs = 10;
    long long DownloadBytes = 0;

    // Fonts: the chart's base font, the row labels and the value scales.
    TFont ChartFont;
    TFont DesFont;
    TFont SkalaFont{"Arial"};

    FormatSettings FmtSettings = FormatSettings::German();

    // Drawing row of view object i: the index of its main object when that
    // is in the view, else i itself.
    int DrawingRow(int i) const;
};

}  // namespace chartlog
