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

// The longest refresh interval the timer holds in milliseconds (a signed
// 32-bit count): 35791 minutes. The interval field offers no more.
constexpr int kMaxRefreshMins = 35791;

// What the history load read into the table, so that the next load can
// read only what the control program appended since.
struct HistLoadMark {
    std::string File;               // the history file as it was read
    std::int64_t Size = 0;          // its length then
    std::int64_t ReadEnd = 0;       // just after its last line feed
    std::uint64_t TailHash = 0;     // of its last bytes up to Size
    std::vector<std::string> View;  // the view's names in row order, upper case
    FormatSettings Fmt;             // the conventions the texts were read with
    long long Lines = 0;            // non-empty lines read
    long long BadDateLines = 0;     // and of those, lines skipped for their date
    std::string FirstBadDate;
    int Count = 0;          // entries stored
    bool Appended = false;  // the last load read only the new lines
};

// The history table: one reservation of address space for Capacity()
// entries, the first Room() of them committed (zero until written), so it
// fills and grows in place and its entries never move. The pages of the
// reservation beyond Room() cost no memory.
class HistTable {
public:
    HistTable() = default;
    HistTable(HistTable&& other) noexcept { Swap(other); }
    HistTable& operator=(HistTable&& other) noexcept {
        if (this != &other) {
            Release();
            Swap(other);
        }
        return *this;
    }
    ~HistTable();

    // A zeroed table of `room` entries (reserve and commit them at once).
    void Allocate(size_t room);
    // Reserves room for up to `capacity` entries and commits none; false
    // when the system has no address space for it.
    bool Reserve(size_t capacity);
    // Commits entries up to at least `entries` (at most Capacity()); false
    // when memory is short.
    bool Grow(size_t entries);
    // Gives back the committed pages that lie wholly past `entries`.
    void Shrink(size_t entries);
    void Release();
    // The process is ending: forget the table without giving it back, as
    // the system takes a whole address space back faster than page by page.
    void LeaveToExit();
    // From now on every table is left to the process's exit when destroyed
    // (for commands that end the program once done).
    static void LeaveAllToExit();

    bool Exists() const { return data_ != nullptr; }
    size_t Capacity() const { return capacity_; }
    size_t Room() const { return room_; }
    THistEntry* Data() { return data_; }
    const THistEntry* Data() const { return data_; }
    THistEntry& operator[](size_t i) { return data_[i]; }
    const THistEntry& operator[](size_t i) const { return data_[i]; }

    // Set by the history load; reset with the table.
    HistLoadMark Mark;
    // Changes whenever the entries are replaced (reserved, released or
    // swapped), so whatever is built from them knows to build again; an
    // appending load changes HistCount instead.
    std::uint64_t Generation() const { return generation_; }

private:
    void Swap(HistTable& other) noexcept;

    THistEntry* data_ = nullptr;
    size_t capacity_ = 0;  // entries reserved
    size_t room_ = 0;      // entries committed
    size_t bytes_ = 0;     // the reservation's size
    size_t unit_ = 0;      // committed in whole ones of these bytes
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

    // Files and folders: UTF-8 paths, so that every name the system has is
    // kept (the view file holds its two paths in Windows-1252; its reader
    // and writer convert).
    std::string AppDir;
    std::string DataDir;
    std::string ViewFile;
    std::string ViewName;
    std::string TempCentFile;
    std::string HistFile;
    // The project file in use: named by the settings, a view or a choice.
    std::string SPGFile;
    // Texts of the edit boxes of the "Dateien" page: the two file paths in
    // UTF-8, the central unit's texts in Windows-1252 as it takes them.
    std::string SPGFileEd;
    std::string HistFileEd;
    std::string IPAdrEd;
    std::string IPPathCentEd;
    std::string NativePathCentEd;
    int AutoRefreshMins = 2;  // spin edit, 1..kMaxRefreshMins
    int RefreshMode = 0;      // radio group index 0..5
    int CentralType = 0;      // combo box index
    // "Anzeige sofort nachführen": what is appended to the shown history
    // file is read and shown at once, not only at the timer.
    bool FollowHistory = false;

    // The view file's text as of the last read or save of the view (or the
    // start of a new one): the view has unsaved changes exactly when what a
    // save would write differs from it. Empty: nothing to compare with yet.
    std::string SavedView;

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
    // "Vorperiode einblenden": the rows also show the period just before
    // the shown one (a user setting).
    bool PrevPeriod = false;

    // Layout: TopRow chosen by scrolling, LineHeight and CharWidth measured
    // when the window shows; the rest as the chart's last layout left them.
    int TopRow = 0;
    int LastIndex = 0;
    int BottomRow = 0;
    int HeaderHeight = 0;
    int LineHeight = 0;
    int CharWidth = 0;
    int TimeAxisLeft = 0;
    // The vertical scroll bar's maximum: as designed until a view is read,
    // then as the rows changed (chart/ScrollRange).
    int VScrollMax = 280;
    // Top y of each view object's row (by index) as the last layout placed
    // it, for the clicks and keys between paints.
    std::vector<int> RowTops;
    // -1: no row of its own then, or view objects added or removed since.
    int RowTop(int i) const {
        const size_t n = RowTops.size();
        return n == static_cast<size_t>(HistObjs.Count()) && i >= 0 && static_cast<size_t>(i) < n
                   ? RowTops[static_cast<size_t>(i)]
                   : -1;
    }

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
