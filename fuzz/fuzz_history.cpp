// The history reader on any bytes: both passes through LoadHistory with a
// view of a few objects. The first byte picks German or English settings.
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
    ws.HistFile = fuzz::WriteScratch("history.hst", data + 1, size - 1);
    fuzz::NullPrompter prompter;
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
    return 0;
}
