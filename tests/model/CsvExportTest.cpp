// The CSV of the visible entries and the file side of the export commands:
// the dialog, the question before a file is replaced, the atomic write.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/CsvExport.h"
#include "model/ExportCommands.h"
#include "model/Texts.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

using namespace chartlog;
using namespace chartlog::test;

namespace {

class CsvExportTest : public ::testing::Test {
protected:
    CsvExportTest() {
        Add("TEMP",
            "Temperatur \"au\xDF"
            "en\"",
            'N', 2, "");
        Add("FENSTER",
            "Fenster; K\xFC"
            "che",
            'U', 0, "");
        Add("ZAEHLER", "Z\xE4hler", 'N', 1, "TEMP");
        ws.HistObjs[1].States = "zu;offen;";
        SetEntries({
            {T(9, 59, 59), 0, 1},  // before the window
            {T(10, 0, 0), 0, 21.456},
            {0, 0, 5},  // no valid time
            {T(10, 30, 0), 1, 1},
            {T(10, 15, 0), 2, 123456789.25},  // the clock went back
            {T(10, 30, 0), 0, -0.004},        // same second: file order
            {T(10, 40, 0), 7, 3},             // not a view object
            {T(11, 0, 0), 1, 0},              // the window's last moment
            {T(11, 0, 1), 0, 2},
        });
    }
    static TDateTime T(int h, int m, int s) { return EncodeDateTime(2024, 3, 5, h, m, s); }
    void Add(const char* name, const char* descr, char kind, int decimals, const char* main) {
        auto o = std::make_unique<THistObj>(name);
        o->Descr = descr;
        o->Kind = ObjKind{kind};
        o->Decimals = decimals;
        o->MainObj = main;
        ws.HistObjs.Add(std::move(o));
    }
    void SetEntries(const std::vector<THistEntry>& entries) {
        ws.Table.Allocate(entries.size() + 2);
        std::copy(entries.begin(), entries.end(), ws.Table.Data());
        ws.HistCount = static_cast<int>(entries.size());
    }
    Workspace ws;
};

}  // namespace

TEST_F(CsvExportTest, EntriesOfTheWindowByteForByte) {
    const std::string head = "\xEF\xBB\xBFZeit;Objekt;Bezeichnung;Wert;Zustand\r\n";
    EXPECT_EQ(BuildCsv(ws, T(10, 0, 0), T(11, 0, 0)),
              head +
                  "05.03.2024 10:00:00;TEMP;\"Temperatur \"\"au\xC3\x9F"
                  "en\"\"\";21,46;\r\n"
                  "05.03.2024 10:15:00;ZAEHLER;Z\xC3\xA4hler;123456789,3;\r\n"
                  "05.03.2024 10:30:00;FENSTER;\"Fenster; K\xC3\xBC"
                  "che\";1;offen\r\n"
                  "05.03.2024 10:30:00;TEMP;\"Temperatur \"\"au\xC3\x9F"
                  "en\"\"\";0,00;\r\n"
                  "05.03.2024 11:00:00;FENSTER;\"Fenster; K\xC3\xBC"
                  "che\";0;zu\r\n");
    // The user's decimal separator; no thousands separator.
    ws.FmtSettings = FormatSettings::English();
    const std::string english = BuildCsv(ws, T(10, 15, 0), T(10, 15, 0));
    EXPECT_EQ(english, head + "05.03.2024 10:15:00;ZAEHLER;Z\xC3\xA4hler;123456789.3;\r\n");
    // The chart's window; an empty table gives the first line alone.
    ws.ViewStart = T(11, 0, 0);
    ws.ViewEnd = T(12, 0, 0);
    EXPECT_EQ(BuildViewCsv(ws).size(), BuildCsv(ws, T(11, 0, 0), T(12, 0, 0)).size());
    ws.Table.Release();
    ws.HistCount = 0;
    EXPECT_EQ(BuildViewCsv(ws), head);
}

TEST_F(CsvExportTest, ImageKindByExtension) {
    EXPECT_EQ(ImageKindOf("/a/b.png"), ImageKind::Png);
    EXPECT_EQ(ImageKindOf("B.SVG"), ImageKind::Svg);
    EXPECT_EQ(ImageKindOf("x.Pdf"), ImageKind::Pdf);
    EXPECT_EQ(ImageKindOf("x.jpg"), ImageKind::Unknown);
    EXPECT_EQ(ImageKindOf("/a.png/b"), ImageKind::Unknown);
    EXPECT_EQ(ImageKindOf(".png"), ImageKind::Unknown);
}

// The menu command: cancelling writes nothing; an existing file is replaced
// only after "Ja"; a file that cannot be written gives an error box.
TEST_F(CsvExportTest, MenuCommandAsksBeforeReplacing) {
    TempDir dir;
    ws.DataDir = dir.Path().string();
    ws.ViewName = "Haus.HSV";
    ws.ViewStart = T(10, 0, 0);
    ws.ViewEnd = T(11, 0, 0);
    const std::string path = dir.File("daten.csv");
    ScriptedPrompter p;

    EXPECT_FALSE(ExportCsvMpClick(ws, p));  // dialog cancelled
    EXPECT_EQ(p.DialogsShown, std::vector<std::string>{"save:" + std::string(text::CsvFilter)});
    EXPECT_FALSE(std::filesystem::exists(path));

    p.FileAnswers = {path};
    EXPECT_TRUE(ExportCsvMpClick(ws, p));
    EXPECT_EQ(ReadFile(path), BuildViewCsv(ws));
    EXPECT_TRUE(p.Messages.empty());

    WriteFile(path, "alt");
    p.FileAnswers = {path};
    p.Answers = {ModalResult::No};
    EXPECT_FALSE(ExportCsvMpClick(ws, p));
    EXPECT_EQ(ReadFile(path), "alt");
    ASSERT_EQ(p.Messages.size(), 1u);
    EXPECT_EQ(p.Messages[0].Text, text::ReplaceFile(path));
    EXPECT_EQ(p.Messages[0].Buttons, mbYesNo);

    p.FileAnswers = {path};
    p.Answers = {ModalResult::Yes};
    EXPECT_TRUE(ExportCsvMpClick(ws, p));
    EXPECT_EQ(ReadFile(path), BuildViewCsv(ws));

    const std::string nowhere = dir.File("fehlt/daten.csv");
    p.FileAnswers = {nowhere};
    EXPECT_FALSE(ExportCsvMpClick(ws, p));
    EXPECT_EQ(p.Messages.back().Text, text::CannotWriteFile(nowhere));
}
