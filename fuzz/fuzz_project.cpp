// The project reader on any bytes, plain or scrambled (the input decides:
// an "@KTV317" line in it starts the scrambled part). Also checks that
// scrambling a line and descrambling it gives the line back.
#include <string_view>

#include "FuzzSupport.h"
#include "model/ProjectReader.h"
#include "platform/Ansi.h"

using namespace chartlog;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const int key = data[0];
    const std::string_view line = text.substr(0, text.find('\n'));
    if (DescrambleLine(ScrambleLine(line, key), key) != line) fuzz::Fail("scramble round trip");

    Workspace ws;
    fuzz::NullPrompter prompter;
    const std::string path = fuzz::WriteScratch("project.spg", data, size);
    if (ReadProjectFile(ws, path, prompter, key) != 1) fuzz::Fail("readable file not read");
    for (int i = 0; i < ws.Objects.Count(); ++i) {
        const TObj& o = ws.Objects[i];
        if (o.Kind == ObjKind::SystemVariable || o.Kind == ObjKind::Message ||
            o.Kind == ObjKind::Scene)
            fuzz::Fail("dropped kind kept");
        if (o.Name != AnsiUpperCase(o.Name)) fuzz::Fail("name not in upper case");
        if (i > 0 && AnsiCompareText(ws.Objects[i - 1].Name, o.Name) > 0) fuzz::Fail("not sorted");
    }
    return 0;
}
