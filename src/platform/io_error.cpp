/*
 * Throws an IoError for each kind of failure, with the path added to a fixed text or the message
 * unchanged.
 */
#include "platform/io_error.h"

void RaiseFileNotFound(const std::string& path) {
    throw IoError("File not found: " + path);
}
void RaiseReadBeyondEnd(const std::string& path) {
    throw IoError("Read beyond end of file: " + path);
}
void RaiseInvalidNumber(const std::string& path) {
    throw IoError("Invalid numeric input: " + path);
}
void RaiseIoError(const std::string& message) {
    throw IoError(message);
}
