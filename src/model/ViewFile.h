// The view file (*.HSV): project and history file, the two fonts and the
// view objects with their display settings.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "model/Workspace.h"
#include "platform/Convert.h"

namespace chartlog {

class Canvas;
class Prompter;

// What reading a view file does beyond the workspace.
struct ViewFileHooks {
    // Measures text on the paint box canvas with the given font.
    std::function<int(const TFont&, const std::string&)> TextWidth;
    // Reads the project file named by "@SPG=".
    std::function<void(const std::string&)> ReadProject;
    // The font labels of the "Darstellung" page changed.
    std::function<void()> FontsChanged;
    // The end of a successful read: refill the main-object list, set the
    // vertical scroll bar's maximum.
    std::function<void()> ViewLoaded;
};

// A bad value in a view file: the system's conversion message, and the
// line it stands in (from 1) for those who can show where.
class ViewFileError : public ConvertError {
public:
    ViewFileError(const std::string& message, long line) : ConvertError(message), line_(line) {}
    long Line() const { return line_; }

private:
    long line_;
};

// Reads the view; 1, or kCannotOpen (-3) with nothing changed. Throws
// ViewFileError on a bad integer (what was read before stays). The file's
// paths ("@SPG=", "@HIST=") are Windows-1252 and come into the workspace
// as UTF-8.
int LoadViewFile(Workspace& ws, const std::string& path, const ViewFileHooks& hooks);

// What a save did. Without Saved nothing was written and no flag changed:
// either a path of the view has no Windows-1252 form (Unstorable names it;
// stored as "?" it would name another file), or the file could not be
// written.
struct ViewSaveResult {
    bool Saved = false;
    std::string Unstorable;  // UTF-8
    explicit operator bool() const { return Saved; }
};

// Writes the view atomically.
ViewSaveResult SaveViewFile(Workspace& ws, const std::string& path);

// What a save would write now; nullopt when a path of the view has no
// Windows-1252 form (`unstorable`, when given, names it).
std::optional<std::string> ViewFileText(const Workspace& ws, std::string* unstorable = nullptr);
// Takes what a save would write now as the saved state of the view.
void MarkViewSaved(Workspace& ws);
// Whether a save would write something else than the last read or save of
// the view did: a change made and taken back again is none.
bool ViewUnsaved(const Workspace& ws);

// Fills a blank draw type from kind, data class and value class.
void ApplyDrawTypeRule(THistObj& obj);

void ClearView(Workspace& ws);

}  // namespace chartlog
