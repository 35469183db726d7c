#include <gtest/gtest.h>

#include "platform/Ansi.h"
#include "platform/Files.h"
#include "support/TempDir.h"

using namespace chartlog;
using chartlog::test::TempDir;

TEST(AnsiTest, Windows1252RoundTripsThroughUtf8AndUtf16) {
    std::string all;
    for (int c = 1; c < 256; ++c)
        if (c < 0x80 || c >= 0xA0 ||
            (c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D))
            all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
    EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
    EXPECT_EQ(AnsiToUtf8("\x80 \xE4\xF6\xFC\xDF"), "€ äöüß");
    EXPECT_EQ(Utf8ToAnsi("Ω"), "?");         // no Windows-1252 form
    EXPECT_EQ(Utf8ToAnsi("a\xFFz"), "a?z");  // not UTF-8
}

// The checked conversion for paths that go into a file: a text with a
// letter Windows-1252 lacks must be refused, not stored with a "?" that
// names another file.
TEST(AnsiTest, TryUtf8ToAnsiRefusesWhatWindows1252Cannot) {
    const struct {
        const char* Utf8;
        const char* Ansi;  // nullptr: refused
    } cases[] = {
        {"", ""},
        {"C:\\Daten\\Häuser €.hst", "C:\\Daten\\H\xE4user \x80.hst"},
        {"Œ Ÿ ‰ …", "\x8C \x9F \x89 \x85"},
        {"wer?.hst", "wer?.hst"},  // a "?" of its own is no failure
        {"/daten/Dvořák/h.hst", nullptr},
        {"/daten/日本/h.hst", nullptr},
        {"😀", nullptr},       // beyond the 16-bit plane
        {"a\xFFz", nullptr},  // not UTF-8
        {"\xC3", nullptr},    // cut off in a character
    };
    for (const auto& c : cases) {
        std::string ansi = "untouched";
        const bool ok = TryUtf8ToAnsi(c.Utf8, ansi);
        EXPECT_EQ(ok, c.Ansi != nullptr) << c.Utf8;
        EXPECT_EQ(ansi, c.Ansi ? c.Ansi : "untouched") << c.Utf8;
        if (ok) {
            EXPECT_EQ(AnsiToUtf8(ansi), c.Utf8);
        }
    }
}

// Windows names files in UTF-16: every path must get there and back whole.
TEST(AnsiTest, Utf8AndUtf16RoundTrip) {
    for (const char* text : {"", "Küche", "Dvořák", "日本", "a😀b", "€‰"}) {
        const std::u16string wide = Utf8ToUtf16(text);
        EXPECT_EQ(Utf16ToUtf8(wide), text);
    }
    EXPECT_EQ(Utf8ToUtf16("a😀"), u"a\U0001F600");
    EXPECT_EQ(Utf8ToUtf16("ř日"), u"\u0159\u65E5");
    // What cannot be read becomes U+FFFD instead of being dropped.
    EXPECT_EQ(Utf8ToUtf16("a\xFFz"), u"a\uFFFDz");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

TEST(AnsiTest, LetterCaseKnowsTheWindows1252Letters) {
    EXPECT_EQ(AnsiUpperCase("licht b\xE4"
                            "der \x9a"),
              "LICHT B\xC4"
              "DER \x8A");
    EXPECT_EQ(AnsiLowerCase("\xC4\xD6\xDC"), "\xE4\xF6\xFC");
    EXPECT_EQ(AnsiUpperCase("\xDF\xF7"), "\xDF\xF7");  // ß and ÷ have no capital here
    EXPECT_TRUE(
        AnsiSameText("T\xFC"
                     "r Bad",
                     "T\xDC"
                     "R BAD"));
    EXPECT_FALSE(AnsiSameText("Tur",
                              "T\xFC"
                              "r"));
    // Sorted as people read it: Ä with A, before B; case ignored.
    EXPECT_LT(AnsiCompareText("\xC4rger", "Bad"), 0);
    EXPECT_LT(AnsiCompareText("abc", "ABD"), 0);
    EXPECT_EQ(AnsiCompareText("abc", "ABC"), 0);
    EXPECT_LT(AnsiCompareText("ab", "abc"), 0);
}

TEST(FilesTest, PathParts) {
    const std::string d(1, kPathDelim);
    EXPECT_EQ(ExtractFilePath("a" + d + "b" + d + "c.hsv"), "a" + d + "b" + d);
    EXPECT_EQ(ExtractFilePath("c.hsv"), "");
    EXPECT_EQ(ExtractFileName("a" + d + "c.hsv"), "c.hsv");
    EXPECT_EQ(PathJoin("a", "b"), "a" + d + "b");
    EXPECT_EQ(PathJoin("a" + d, "b"), "a" + d + "b");
    EXPECT_EQ(PathJoin("", "b"), "b");
    EXPECT_EQ(ChangeFileExt("x" + d + "v.HSV", ".bak"), "x" + d + "v.bak");
}

TEST(FilesTest, AtomicWriteReplacesWholeOrNotAtAll) {
    TempDir dir;
    std::string f = dir.File("view.hsv");
    ASSERT_TRUE(AtomicWriteFile(f, "old"));
    ASSERT_TRUE(AtomicWriteFile(f, "new content"));
    EXPECT_EQ(test::ReadFile(f), "new content");
    EXPECT_EQ(FileSize(f), 11);
    // A folder that does not exist: nothing written, nothing left behind.
    EXPECT_FALSE(AtomicWriteFile(dir.File("missing/view.hsv"), "x"));
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
    // Names in UTF-8 are real files of those names, also with letters that
    // neither Windows-1252 nor the system's ANSI code page has (the Windows
    // tests run with the Cyrillic one): replaced whole, renamed over
    // another, deleted.
    std::string u = dir.File("Ansicht_Ä€_Dvořák_日本");
    ASSERT_TRUE(AtomicWriteFile(u, "x"));
    ASSERT_TRUE(AtomicWriteFile(u, "yz"));
    EXPECT_EQ(test::ReadFile(u), "yz");
    EXPECT_TRUE(
        std::filesystem::exists(dir.Path() / std::filesystem::u8path("Ansicht_Ä€_Dvořák_日本")));
    std::string k = dir.File("Küche");
    ASSERT_TRUE(AtomicWriteFile(k, "old"));
    ASSERT_TRUE(RenameFile(u, k));
    EXPECT_FALSE(FileExists(u));
    EXPECT_EQ(test::ReadFile(k), "yz");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / std::filesystem::u8path("Küche")));
    EXPECT_TRUE(DeleteFile(k));
    EXPECT_FALSE(FileExists(k));
}

// A folder the system names in any script comes back as the same UTF-8
// text, so that a path taken from the system reaches its file again.
TEST(FilesTest, PathsRoundTripThroughTheSystem) {
    TempDir dir;
    const std::string folder = dir.File("日本 Dvořák €");
    ASSERT_TRUE(std::filesystem::create_directory(ToFsPath(folder)));
    const std::string file = PathJoin(folder, "h.hst");
    test::WriteFile(file, "x");
    const auto found = std::filesystem::directory_iterator(ToFsPath(folder))->path();
    EXPECT_EQ(FromFsPath(found), file);
    EXPECT_EQ(FromFsPath(found.parent_path().filename()), "日本 Dvořák €");
    EXPECT_EQ(FileSize(FromFsPath(found)), 1);
}

TEST(FilesTest, ProgramFolderHoldsTheRunningProgram) {
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), kPathDelim);
    EXPECT_TRUE(ToFsPath(folder).is_absolute()) << folder;
    EXPECT_TRUE(FileExists(folder + "test_platform") || FileExists(folder + "test_platform.exe"))
        << folder;
}
