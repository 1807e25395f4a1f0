// The one failure the game's file and picture code raises. It carries the message the
// default error box shows; the dispatcher catches it and abandons the running handler.
#pragma once

#include <stdexcept>
#include <string>

class IoError : public std::runtime_error {
  public:
    explicit IoError(const std::string& message) : std::runtime_error(message) {}
};

// Messages in the style of the classic run-time library's input/output errors.
[[noreturn]] void RaiseFileNotFound(const std::string& path);
[[noreturn]] void RaiseReadBeyondEnd(const std::string& path);
[[noreturn]] void RaiseInvalidNumber(const std::string& path);
[[noreturn]] void RaiseIoError(const std::string& message);
