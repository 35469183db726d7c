// Texts from files are Windows-1252 bytes kept as they stand; messages,
// widgets and paths use UTF-8 / UTF-16. These are the only conversions
// between them, and the letter-case folding that knows the Windows-1252
// letters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace chartlog {

std::u16string AnsiToUtf16(std::string_view ansi);
// Characters without a Windows-1252 form become "?".
std::string Utf16ToAnsi(std::u16string_view text);
std::string AnsiToUtf8(std::string_view ansi);
std::string Utf8ToAnsi(std::string_view utf8);
// For what must not change on its way into a file (a path): false, and
// `ansi` untouched, when a character has no Windows-1252 form or `utf8` is
// not UTF-8.
bool TryUtf8ToAnsi(std::string_view utf8, std::string& ansi);
// Bytes that are not UTF-8 and halves of a surrogate pair become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view text);

// A text from a file as a message quotes it (UTF-8): at most `maxChars`
// characters, then "…"; control bytes written as \xHH, so that a line of a
// file can neither flood a message nor drive the terminal it is shown on.
std::string MessageQuote(std::string_view ansi, std::size_t maxChars = 40);

char AnsiUpperChar(char c);
// The 256-entry table behind AnsiUpperChar, for loops over many bytes.
const unsigned char* AnsiUpperTable();
char AnsiLowerChar(char c);
std::string AnsiUpperCase(std::string_view text);
std::string AnsiLowerCase(std::string_view text);
// Equal when they differ only in letter case.
bool AnsiSameText(std::string_view a, std::string_view b);
// Case-insensitive order (<0, 0, >0), as a sorted list box keeps its items.
int AnsiCompareText(std::string_view a, std::string_view b);

}  // namespace chartlog
