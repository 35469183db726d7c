// Fast writer of history lines ("dd.mm.yyyy hh:nn:ss;NAME;value;" with
// "(n)" in field 4 for state objects, CR LF line ends). The date is written
// in the short date of the given conventions, as the control program writes
// it on a machine with those settings; times are 24-hour. Writes a temporary
// file beside the target and renames it over the target only when complete,
// so a cut-off run never leaves half a file that looks whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "demogen/WallClock.h"
#include "platform/FormatSettings.h"

namespace chartlog::gen {

// Appends `value` rounded to `decimals` places with "." as the decimal point.
void AppendFixed(std::string& out, double value, int decimals);

class HistoryFileWriter {
public:
    // Throws std::runtime_error when the temporary file cannot be created.
    explicit HistoryFileWriter(std::string path,
                               const FormatSettings& fs = FormatSettings::German());
    ~HistoryFileWriter();
    HistoryFileWriter(const HistoryFileWriter&) = delete;
    HistoryFileWriter& operator=(const HistoryFileWriter&) = delete;

    void Numeric(Seconds wall, std::string_view name, double value, int decimals);
    void State(Seconds wall, std::string_view name, int state);
    long long Lines() const { return lines_; }
    // Flushes, closes and renames over the target; throws when that fails.
    void Commit();

private:
    void Begin(Seconds wall, std::string_view name);
    void Flush();

    FormatSettings fs_;
    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    std::string buf_;
    Seconds day_ = -1;
    std::string dayText_;
    long long lines_ = 0;
};

}  // namespace chartlog::gen
