// The kind and draw type codes are the files' letters: a letter no code
// names is kept as read, so a file comes back byte for byte.
#include <gtest/gtest.h>

#include "model/ProjectReader.h"
#include "model/ViewFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::ReadFile;
using chartlog::test::ScriptedPrompter;
using chartlog::test::TempDir;
using chartlog::test::WriteFile;

// The view is loaded, saved, loaded and saved again, and the two saves must match byte for byte;
// then each object's block in the first save must still carry the letters it was written with, or
// "l" where "SF=" was left out.
TEST(CodeLettersTest, AViewKeepsEveryLetterItWasWrittenWith) {
    // Known and unknown letters, a Windows-1252 one among them; "SF=" left
    // out once, so the draw-type rule fills it in.
    const struct {
        const char* Name;
        const char* Kind;
        // A null DrawType leaves the block's "SF=" line out, so the draw-type rule supplies the
        // value on reading.
        const char* DrawType;
    } objects[] = {
        {"N", "N", "l"},       {"U", "U", "b"},     {"Q", "Q", "z"},
        {"A", "\xE4", "\xF6"}, {"R", "N", nullptr}, {"B", " ", "x"},
    };
    std::string text = "@SPG=p.spg\r\n";
    for (const auto& o : objects) {
        text += std::string("@OBJ=") + o.Name + "\r\nDES=\r\nT=\r\n";
        if (o.DrawType) text += std::string("SF=") + o.DrawType + "\r\n";
        // Within each block, "SF=" (when present) comes before "A=", and "@E" closes the block.
        text += std::string("A=") + o.Kind + "\r\nD=0\r\nF=0\r\nV=0\r\n@E\r\n";
    }
    TempDir dir;
    WriteFile(dir.File("v.hsv"), text);
    Workspace ws;
    // The empty braces pass default hooks; each load in these tests is expected to return 1.
    ASSERT_EQ(LoadViewFile(ws, dir.File("v.hsv"), {}), 1);
    ASSERT_EQ(ws.HistObjs.Count(), 6);
    // ObjKind{'Q'} and DrawStyle{'z'} build codes straight from their letters, so a letter is
    // compared whether or not a named code exists for it.
    EXPECT_EQ(ws.HistObjs[2].Kind, ObjKind{'Q'});
    EXPECT_EQ(ws.HistObjs[2].DrawType, DrawStyle{'z'});
    EXPECT_EQ(Letter(ws.HistObjs[3].Kind), '\xE4');
    EXPECT_EQ(Letter(ws.HistObjs[3].DrawType), '\xF6');
    // Row 4 ("R") was written without "SF=", so its DrawType comes only from the rule.
    EXPECT_EQ(ws.HistObjs[4].DrawType, DrawStyle::Linear);

    ASSERT_TRUE(SaveViewFile(ws, dir.File("w.hsv")));
    const std::string saved = ReadFile(dir.File("w.hsv"));
    Workspace again;
    ASSERT_EQ(LoadViewFile(again, dir.File("w.hsv"), {}), 1);
    ASSERT_TRUE(SaveViewFile(again, dir.File("x.hsv")));
    EXPECT_EQ(ReadFile(dir.File("x.hsv")), saved);
    for (const auto& o : objects) {
        const std::string block = std::string("@OBJ=") + o.Name + "\r\n";
        const size_t at = saved.find(block);
        ASSERT_NE(at, std::string::npos) << o.Name;
        // For the row without "SF=", the rule's Linear must be saved as "l".
        const std::string sf = std::string("SF=") + (o.DrawType ? o.DrawType : "l") + "\r\n";
        // Both finds start at the block's header, so equal positions prove that this block's first
        // "SF=" holds the expected letter, not some later block's.
        EXPECT_EQ(saved.find(sf, at), saved.find("SF=", at)) << o.Name;
        const std::string a = std::string("A=") + o.Kind + "\r\n";
        EXPECT_EQ(saved.find(a, at), saved.find("A=", at)) << o.Name;
    }
}

// Of five objects only "Eins" and "Fuenf" survive, looked up upper-cased, so the OK letters B, S
// and M are dropped, Z is kept as read, and U reads as ObjKind::State.
TEST(CodeLettersTest, TheProjectReaderKeepsUnknownKindsAndDropsTheThreeItLeavesOut) {
    TempDir dir;
    WriteFile(dir.File("p.spg"),
              "Kopf\n"
              "@Object Eins\nOK=Z\n"
              "@Object Zwei\nOK=B\n"
              "@Object Drei\nOK=S\n"
              "@Object Vier\nOK=M\n"
              "@Object Fuenf\nOK=U\n");
    Workspace ws;
    ScriptedPrompter prompter;
    ASSERT_EQ(ReadProjectFile(ws, dir.File("p.spg"), prompter), 1);
    ASSERT_EQ(ws.Objects.Count(), 2);
    EXPECT_EQ(ws.Objects[ws.Objects.IndexOf("EINS")].Kind, ObjKind{'Z'});
    EXPECT_EQ(ws.Objects[ws.Objects.IndexOf("FUENF")].Kind, ObjKind::State);
}
