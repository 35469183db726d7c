// Finding another program's top-level window by its title and bringing it
// to the front. Only Windows offers this; elsewhere no window is found.
#pragma once

#include <string>

namespace chartlog {

// True when a window titled `title` (UTF-8) exists; it is then
// brought to the front.
bool BringTopWindowToFront(const std::string& title);

}  // namespace chartlog
