// Every event handler (timer, click, paint, activation, key) runs through Dispatch. An error
// that escapes the handler is shown in the default error box and the rest of that handler is
// abandoned; the program goes on. No exception ever reaches Qt's event loop.
#pragma once

#include <functional>

// Runs the handler; returns true when it ran to its end, false when an error abandoned it.
bool Dispatch(const std::function<void()>& handler);
