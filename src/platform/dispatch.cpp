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

bool Dispatch(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& e) {  // IoError, RangeError, ConvertError and the rest
        Report(e.what());
    } catch (...) {
        Report("Unknown error");
    }
    return false;
}
