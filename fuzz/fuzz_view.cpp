// The view reader on any bytes. A view that reads without error must also
// survive the writer: saving it, reading that back and saving again gives
// a file that reads back to the same bytes (the format's fixed point).
#include "FuzzSupport.h"
#include "model/ViewFile.h"
#include "platform/Convert.h"

using namespace chartlog;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

ViewFileHooks Hooks() {
    ViewFileHooks hooks;
    hooks.TextWidth = [](const TFont& f, const std::string& t) {
        return static_cast<int>(t.size()) * (f.Size > 0 && f.Size < 100 ? f.Size : 8);
    };
    // The named project is not read: the input could name any file.
    hooks.ReadProject = [](const std::string&) {};
    hooks.FontsChanged = [] {};
    hooks.ViewLoaded = [] {};
    return hooks;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ViewFileHooks hooks = Hooks();
    Workspace ws;
    const std::string path = fuzz::WriteScratch("view.hsv", data, size);
    try {
        if (LoadViewFile(ws, path, hooks) != 1) fuzz::Fail("readable file not read");
    } catch (const ConvertError&) {
        return 0;  // a bad integer stops the reading with the system's message
    }
    if (ws.HistObjs.Count() > 200) return 0;  // keep the round trip cheap

    const std::string first = fuzz::ScratchFile("first.hsv");
    const std::string second = fuzz::ScratchFile("second.hsv");
    if (!SaveViewFile(ws, first)) fuzz::Fail("save failed");
    Workspace again;
    if (LoadViewFile(again, first, hooks) != 1) fuzz::Fail("saved view not read");
    if (again.HistObjs.Count() != ws.HistObjs.Count()) fuzz::Fail("objects lost in the round trip");
    if (!SaveViewFile(again, second)) fuzz::Fail("second save failed");
    const std::string secondText = ReadAll(second);
    Workspace third;
    LoadViewFile(third, second, hooks);
    if (!SaveViewFile(third, first)) fuzz::Fail("third save failed");
    if (ReadAll(first) != secondText) fuzz::Fail("saved view reads back differently");
    return 0;
}
