// Runs a handler of a widget; an exception that escapes it is shown in an
// error box with its text and the program goes on, as the default error
// report of a desktop program does.
#pragma once

#include <exception>
#include <utility>

#include "platform/Prompter.h"

namespace chartlog {

template <class Handler>
void Guarded(Prompter& prompter, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& e) {
        prompter.ShowError(e.what());
    }
}

}  // namespace chartlog
