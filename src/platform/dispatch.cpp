#include "platform/dispatch.h"

#include <cstdio>
#include <exception>
#include <string>

#include "platform/dialogs.h"

namespace {

void Report(const std::string& text) {
    // The box itself must not let anything escape either.
    try {
        ShowErrorBox(text);
    } catch (...) {
        std::fprintf(stderr, "[error] %s\n", text.c_str());
    }
}

}  // namespace

bool DispatchQuietly(const std::function<void()>& handler, std::string& error) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {  // IoError, RangeError, ConvertError and the rest
        error = e.what();
    } catch (...) {
        error = "Unknown error";
    }
    return false;
}

bool Dispatch(const std::function<void()>& handler) {
    std::string error;
    if (DispatchQuietly(handler, error)) return true;
    Report(error);
    return false;
}
