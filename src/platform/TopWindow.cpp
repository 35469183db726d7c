#include "platform/TopWindow.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace chartlog {

bool BringTopWindowToFront(const std::string& title) {
#ifdef _WIN32
    HWND w = FindWindowA(nullptr, title.c_str());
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
