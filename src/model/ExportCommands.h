// The file side of the export commands: choosing the file, the question
// before an existing file is replaced, the atomic write and its error box.
// What is written comes from the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "model/Workspace.h"

namespace chartlog {

class Prompter;

enum class ImageKind { Png, Svg, Pdf, Unknown };
// By the file's extension, in any letter case.
ImageKind ImageKindOf(std::string_view path);

// Asks for the file in the save dialog (starting at the view's name with
// `ext` in the data folder) and, when it exists, whether to replace it.
// False when the user cancels either.
bool ChooseExportFile(const Workspace& ws, Prompter& prompter, const std::string& filter,
                      const std::string& ext, std::string& path);

// Writes `content` atomically; an error box when it cannot.
bool WriteExportFile(Prompter& prompter, const std::string& path, std::string_view content);

// "&Daten als CSV...": the view's entries inside the visible window.
bool ExportCsvMpClick(const Workspace& ws, Prompter& prompter);

}  // namespace chartlog
