// The history reader on any bytes through LoadHistory with a view of a few
// objects. The first byte picks German or English settings; its upper bits
// where the file is cut for a first load, so that the second one reads only
// what was appended, which must give the table of a whole load.
#include <cstring>

#include "FuzzSupport.h"
#include "model/HistoryReader.h"

using namespace chartlog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Workspace ws;
    ws.FmtSettings = (data[0] & 1) != 0 ? FormatSettings::English() : FormatSettings::German();
    for (const char* name : {"LICHT FLUR", "Heizung",
                             "AU\xDF"
                             "ENTEMPERATUR",
                             "Fenster K\xFC"
                             "che",
                             "THERMOSTAT BAD.ISTWERT"})
        ws.HistObjs.Add(std::make_unique<THistObj>(name));
    fuzz::NullPrompter prompter;
    const std::size_t cut = (size - 1) * (data[0] >> 1) / 127;
    ws.HistFile = fuzz::WriteScratch("history.hst", data + 1, cut);
    LoadHistory(ws, prompter);
    fuzz::WriteScratch("history.hst", data + 1, size - 1);
    const int count = LoadHistory(ws, prompter);
    if (count != ws.HistCount) fuzz::Fail("result differs from HistCount");
    if (count > 0) {
        if (static_cast<size_t>(count) > ws.Table.Room()) fuzz::Fail("HistCount beyond the table");
        for (int i = 0; i < count; ++i) {
            const THistEntry& e = ws.Table[static_cast<size_t>(i)];
            if (e.ObjIdx < 0 || e.ObjIdx >= ws.HistObjs.Count()) fuzz::Fail("ObjIdx out of range");
            if (e.Time == 0) fuzz::Fail("entry of day 0 stored");
        }
    }
    Workspace whole;
    whole.FmtSettings = ws.FmtSettings;
    for (const auto& o : ws.HistObjs) whole.HistObjs.Add(std::make_unique<THistObj>(o->Name));
    whole.HistFile = ws.HistFile;
    if (LoadHistory(whole, prompter) != count || whole.TimesRising != ws.TimesRising)
        fuzz::Fail("a reload differs from a whole load");
    for (int i = 0; i < count; ++i) {
        const THistEntry& a = ws.Table[static_cast<size_t>(i)];
        const THistEntry& b = whole.Table[static_cast<size_t>(i)];
        if (a.Time != b.Time || a.ObjIdx != b.ObjIdx || std::memcmp(&a.Value, &b.Value, 8) != 0)
            fuzz::Fail("a reload differs from a whole load");
    }
    return 0;
}
