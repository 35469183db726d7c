// Runs a page's handler from a signal: an exception must not unwind through
// Qt's event loop, so it is shown in an error box and the program goes on.
#pragma once

#include <exception>

#include "platform/Prompter.h"

namespace chartlog {

template <class Fn>
void RunGuarded(Prompter& prompter, Fn&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        prompter.ShowError(e.what());
    }
}

}  // namespace chartlog
