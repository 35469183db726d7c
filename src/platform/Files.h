// File helpers. Paths are UTF-8 texts, so that every name the system has
// can be held; they are converted for the operating system here and nowhere
// else. (Where a file of the program holds a path in Windows-1252, its
// reader and writer convert.)
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace chartlog {

#ifdef _WIN32
constexpr char kPathDelim = '\\';
#else
constexpr char kPathDelim = '/';
#endif

// On Windows the UTF-16 name; elsewhere the bytes as they stand, so that a
// name that is no UTF-8 still reaches its file.
std::filesystem::path ToFsPath(std::string_view path);
std::string FromFsPath(const std::filesystem::path& path);

bool FileExists(std::string_view path);
bool DeleteFile(std::string_view path);
bool RenameFile(std::string_view from, std::string_view to);  // replaces `to`
// -1 when the file cannot be read.
std::int64_t FileSize(std::string_view path);
// Folder part including its final separator ("" when there is none).
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
// File name without its extension.
std::string ChangeFileExt(std::string_view path, std::string_view ext);
// Joins folder and name with the native separator unless the folder ends
// with one already (or is empty).
std::string PathJoin(std::string_view folder, std::string_view name);
std::string IncludeTrailingPathDelimiter(std::string_view folder);

// Writes `content` to a temporary file beside `path`, flushes it and renames
// it over `path`. On failure the old file is untouched and false returned.
bool AtomicWriteFile(std::string_view path, std::string_view content);

// Called once at program start: a write past the process's file-size limit
// then fails like a full disk (and is cleaned up) instead of ending the
// program with the system's signal.
void PrepareFileWrites();

// The folder of the running program with its final separator ("" when the
// system does not tell).
std::string ProgramFolder();

// The program's arguments (argv[0] first) as UTF-8. Windows hands main()
// its arguments in the ANSI code page, which has no form for most names:
// there they are taken from the UTF-16 command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace chartlog
