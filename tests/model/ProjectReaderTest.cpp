/*
 * Tests ReadProjectFile, which fills the workspace's sorted object list from a project file and
 * reports each bad line through the prompter. The fixture writes the text to one file in a fresh
 * temporary folder, reads it, and then looks objects up by name. The cases cover object sections,
 * their keys and the sub-variables built from OSV lines. They also cover a missing file, a file
 * read over an earlier one, and a scrambled part after a marker line that must read the same as
 * plain text.
 */
#include <gtest/gtest.h>

#include "model/ProjectReader.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::ScriptedPrompter;
using chartlog::test::TempDir;
using chartlog::test::WriteFile;

namespace {

// A small installation: plain head lines, then object sections.
const char* const kBody =
    "@Object Thermostat Bad;extra\n"
    "OD=Heizung Bad\n"
    "OK=N\n"
    "ODC=10020\n"
    "OF=1\n"
    "MIV=5\n"
    "MAV=30\n"
    "ALLV=7.9\n"
    "BI=3\n"
    "HIS=1\n"
    "HIS=0\n"
    "OSV=Istwert&x&y&2&51;Sollwert&x&y&1&51;Ventil&x&y&6&53;Leer&x&y&3&0;;Danach&x&y&2&1\n"
    "@Object Fenster K\xFC"
    "che\n"
    "OD=Fenster\n"
    "OK=U\n"
    "OTI=1Z:zu;2Z:gekippt;4Z:offen\n"
    "OTI=1Z:nochmal\n"
    "@Object merker\n"
    "OD=weg\n"
    "OK=M\n"
    "OD=danach\n"
    "@Object Aussen\n"
    "MIV=5.5\n"
    "OF=zwei\n"
    "OVC=180\n"
    "@Ende\n"
    "OD=ausserhalb\n"
    "@Object\n"
    "OD=ohne Name\n";

class ProjectReaderTest : public ::testing::Test {
protected:
    // Each call rewrites the same file p.spg, so a later Read replaces the earlier content; the
    // result is the reader's return code.
    int Read(const std::string& content, int offset = kDefaultScrambleOffset) {
        WriteFile(dir.File("p.spg"), content);
        return ReadProjectFile(ws, dir.File("p.spg"), prompter, offset);
    }
    // The lookup ignores case: the tests pass lower-case names for upper-cased objects.
    const TObj& Obj(const char* name) {
        int i = ws.Objects.IndexOf(name);
        EXPECT_GE(i, 0) << name;
        return ws.Objects[i];
    }
    // In list order, which is sorted: the unnamed object comes first.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (const auto& o : ws.Objects) n.push_back(o->Name);
        return n;
    }

    TempDir dir;
    Workspace ws;
    ScriptedPrompter prompter;
};

}  // namespace

TEST_F(ProjectReaderTest, ReadsObjectsKeysAndSubVariables) {
    // The head line before the first "@Object" is skipped; 1 means the file was read.
    ASSERT_EQ(Read(std::string("Kopfzeile\n") + kBody), 1);
    // Names are upper-cased and cut at ';'. Of the six OSV entries only three become "parent.SUB"
    // objects. The section after "@Ende" still yields an object with an empty name.
    EXPECT_EQ(Names(), (std::vector<std::string>{"", "AUSSEN",
                                                 "FENSTER K\xDC"
                                                 "CHE",
                                                 "THERMOSTAT BAD", "THERMOSTAT BAD.ISTWERT",
                                                 "THERMOSTAT BAD.LEER", "THERMOSTAT BAD.VENTIL"}));
    const TObj& t = Obj("thermostat bad");
    EXPECT_EQ(t.Descr, "Heizung Bad");
    EXPECT_EQ(t.Kind, ObjKind::Numeric);
    EXPECT_EQ(t.DataClass, 10010);
    EXPECT_EQ(t.Decimals, 1);
    EXPECT_EQ(t.MinVal, 5.0);
    EXPECT_EQ(t.MaxVal, 30.0);
    EXPECT_EQ(t.Allv, 7);
    EXPECT_EQ(t.Bi, 3);
    EXPECT_TRUE(t.HistEnabled);  // a later "HIS=0" never clears it

    // A sub-variable's text is its own name, a space and the parent's text; its class comes from
    // the entry's fifth field.
    const TObj& ist = Obj("THERMOSTAT BAD.ISTWERT");
    EXPECT_EQ(ist.Descr, "Istwert Heizung Bad");
    EXPECT_EQ(ist.Kind, ObjKind::Numeric);
    EXPECT_EQ(ist.TypeText, "VAR");
    EXPECT_EQ(ist.ValueClass, 51);
    EXPECT_EQ(ist.Decimals, 1);
    EXPECT_EQ(ist.MinVal, 6.0);  // heating parent
    EXPECT_EQ(ist.MaxVal, 30.0);
    EXPECT_TRUE(ist.HistEnabled);
    // Class 53 gives the range 15..90, and class 0 gives a maximum of 100.
    EXPECT_EQ(Obj("THERMOSTAT BAD.VENTIL").MinVal, 15.0);
    EXPECT_EQ(Obj("THERMOSTAT BAD.VENTIL").MaxVal, 90.0);
    EXPECT_EQ(Obj("THERMOSTAT BAD.LEER").MaxVal, 100.0);

    // Both OTI lines add to one list, and the 4Z entry is not kept, as the expected text shows.
    EXPECT_EQ(Obj("FENSTER K\xDC"
                  "CHE")
                  .States,
              "zu;gekippt;nochmal;");
    EXPECT_EQ(ws.Objects.IndexOf("MERKER"), -1);  // kind M is dropped
    // Bad whole numbers: a message each, the field unchanged, reading goes on.
    const TObj& a = Obj("AUSSEN");
    EXPECT_EQ(a.MinVal, 0.0);
    EXPECT_EQ(a.ValueClass, 180);
    // One message for MIV=5.5 and one for OF=zwei; ALLV=7.9 gave no message above.
    EXPECT_EQ(prompter.Texts(), (std::vector<std::string>{"Error while loading ObjectAUSSEN",
                                                          "Error while loading ObjectAUSSEN"}));
}

TEST_F(ProjectReaderTest, ABadSubVariableClassStopsThatLineOnly) {
    // The bad class "x" ends the OSV line after EINS, but the next key line is still read.
    Read("@Object P\nOSV=Eins&a&b&2&51;Zwei&a&b&2&x;Drei&a&b&2&51\nOD=weiter\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"P", "P.EINS"}));
    EXPECT_EQ(Obj("P").Descr, "weiter");
    EXPECT_EQ(Obj("P.EINS").MinVal, -10.0);  // parent without heating class
    EXPECT_EQ(prompter.Texts(), std::vector<std::string>{"Error while loading ObjectP"});
}

TEST_F(ProjectReaderTest, AnEmptyKindIsBlank) {
    // The key is the file's last bytes: nothing after it may be read.
    Read("@Object P\nOK=U\n@Object Q\nOK=");
    EXPECT_EQ(Obj("P").Kind, ObjKind::State);
    EXPECT_EQ(Obj("Q").Kind, ObjKind::Blank);
}

TEST_F(ProjectReaderTest, MissingFileLeavesTheListAlone) {
    Read("@Object A\n");
    EXPECT_EQ(ReadProjectFile(ws, dir.File("none.spg"), prompter), kCannotOpen);
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    Read("@Object B\n");  // a second file replaces the whole list
    EXPECT_EQ(Names(), std::vector<std::string>{"B"});
}

// The scrambled part reads like the plain file whatever key wrote it and
// whatever the fallback offset is set to.
TEST_F(ProjectReaderTest, ScrambledPartReadsAsPlain) {
    Read(kBody);
    std::vector<std::string> plain = Names();
    for (int key : {0, 1, 31, 32, 64, 95, 127, 128, 200, 255}) {
        for (int offset : {0, 17}) {
            std::string file = "@Object Kopf\nOD=vorher\n";
            // The byte after "Version 3" is the key plus the fallback offset, mod 256: key 255
            // with offset 17 gives 16.
            int markerChar = (key + offset) % 256;
            file += std::string("@KTV317 Version 3") + static_cast<char>(markerChar) + "x\n";
            std::string body = kBody;
            size_t p = 0;
            // Each body line is scrambled on its own and ends in CR LF, so the reader must drop
            // the CR.
            for (size_t lf; (lf = body.find('\n', p)) != std::string::npos; p = lf + 1)
                file += ScrambleLine(body.substr(p, lf - p), key) + "\r\n";
            // Cleared each round, so the two expected messages are the two AUSSEN errors.
            prompter.Messages.clear();
            Read(file, offset);
            std::vector<std::string> expected = plain;
            // KOPF comes from the plain part before the marker and sorts before THERMOSTAT.
            expected.insert(expected.begin() + 3, "KOPF");
            EXPECT_EQ(Names(), expected) << "key " << key << " offset " << offset;
            EXPECT_EQ(prompter.Messages.size(), 2u) << "key " << key;
        }
    }
}

TEST_F(ProjectReaderTest, DescramblingKeepsControlBytes) {
    // Bytes below 32, and bytes that would fall below 32, stay; then reversed.
    EXPECT_EQ(DescrambleLine(std::string("\x01\x02"
                                         "A",
                                         3),
                             0x41),
              std::string("A\x02\x01", 3));
    EXPECT_EQ(DescrambleLine("abc", 0), "abc");
    // A byte above 127 survives a round trip with key 77.
    EXPECT_EQ(DescrambleLine(ScrambleLine("OD=K\xFC"
                                          "che",
                                          77),
                             77),
              "OD=K\xFC"
              "che");
}
