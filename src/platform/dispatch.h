// Every event handler (timer, click, paint, activation, key) runs through Dispatch. An error
// that escapes the handler is shown in the default error box and the rest of that handler is
// abandoned; the program goes on. No exception ever reaches Qt's event loop.
#pragma once

#include <functional>
#include <string>

// Runs the handler; returns true when it ran to its end, false when an error abandoned it.
bool Dispatch(const std::function<void()>& handler);

// The same without the box: an error's text goes to `error` and the caller decides whether to
// show it (the window layer shows a repeated paint error only once).
bool DispatchQuietly(const std::function<void()>& handler, std::string& error);
