#include "platform/display_probe.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>

namespace {

std::string_view Env(const char* name) {
    const char* v = std::getenv(name);
    return v == nullptr ? std::string_view() : std::string_view(v);
}

// Opens and closes one connection to the X display through the X client library that Qt's own
// X support loads anyway. Unknown when the library is missing: Qt then reports for itself.
enum class Reach { Yes, No, Unknown };

Reach CanConnectToX() {
    void* xcb = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (xcb == nullptr) return Reach::Unknown;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    Reach reach = Reach::Unknown;
    if (connect != nullptr && hasError != nullptr && disconnect != nullptr) {
        void* c = connect(nullptr, nullptr);
        reach = c != nullptr && hasError(c) == 0 ? Reach::Yes : Reach::No;
        if (c != nullptr) disconnect(c);
    }
    dlclose(xcb);
    return reach;
}

}  // namespace

std::string MissingDisplayMessage() {
    const std::string_view platform = Env("QT_QPA_PLATFORM");
    // Another window system chosen on purpose (offscreen, wayland, vnc...) answers for itself.
    if (!platform.empty() && platform.substr(0, 3) != "xcb") return {};
    if (platform.empty() && !Env("WAYLAND_DISPLAY").empty()) return {};
    if (!Env("DISPLAY").empty() && CanConnectToX() != Reach::No) return {};
    return "calderyn: no display found (DISPLAY is " +
           (Env("DISPLAY").empty()
                ? std::string("not set")
                : "\"" + std::string(Env("DISPLAY")) + "\", which cannot be reached") +
           "); to run it without one: xvfb-run -s \"-screen 0 1024x768x24\" ./play";
}
