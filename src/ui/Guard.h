// Runs a handler of a widget; an exception that escapes it is shown in an
// error box with its text and the program goes on, as the default error
// report of a desktop program does. Pages connect their handlers through
// Page::Connect and Page::Guard, dialogs through ConnectGuarded: no
// exception of a handler reaches Qt's event loop.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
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

// `handler` as a callable that runs it guarded, taking what the handler
// takes; when the handler threw, it returns a value-initialised result (a
// key not used, no readout).
template <class Handler>
auto GuardedHandler(Prompter& prompter, Handler handler) {
    return [&prompter, handler = std::move(handler)](
               auto&&... args) mutable -> std::invoke_result_t<Handler&, decltype(args)...> {
        using Result = std::invoke_result_t<Handler&, decltype(args)...>;
        if constexpr (std::is_void_v<Result>) {
            Guarded(prompter, [&] { std::invoke(handler, std::forward<decltype(args)>(args)...); });
        } else {
            Result result{};
            Guarded(prompter,
                    [&] { result = std::invoke(handler, std::forward<decltype(args)>(args)...); });
            return result;
        }
    };
}

// Connects `signal` of `sender` to `handler` run guarded, for as long as
// `context` lives.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Prompter& prompter, Sender* sender, Signal signal,
                                       const QObject* context, Handler handler) {
    return QObject::connect(sender, signal, context, GuardedHandler(prompter, std::move(handler)));
}

}  // namespace chartlog
