#include "platform/TopWindow.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/Ansi.h"
#endif

namespace chartlog {

bool BringTopWindowToFront(const std::string& title) {
#ifdef _WIN32
    // By its UTF-16 title: the ANSI code page has no form for most names.
    const std::u16string wide = Utf8ToUtf16(title);
    HWND w = FindWindowW(nullptr, reinterpret_cast<const wchar_t*>(wide.c_str()));
    if (!w) return false;
    if (IsIconic(w)) ShowWindow(w, SW_RESTORE);
    SetForegroundWindow(w);
    BringWindowToTop(w);
    return true;
#else
    (void)title;
    return false;
#endif
}

}  // namespace chartlog
