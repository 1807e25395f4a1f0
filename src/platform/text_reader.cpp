/*
 * Loads a whole text file into memory and reads it with one forward-moving position. ReadInt may
 * cross line ends, while ReadString stops at them, so ReadLn is needed to move on to the next
 * line's text. ReadInt and StrToInt share one strict decimal parser and differ in the error they
 * raise.
 */
#include "platform/text_reader.h"

#include <limits>
#include <optional>

#include "platform/io_error.h"
#include "platform/paths.h"

namespace {

// Every control character counts as a blank between numbers, as in the classic run-time.
bool IsBlank(std::uint8_t c) {
    return c <= ' ';
}

// A whole token of an optional sign and decimal digits that fits in 32 bits.
std::optional<std::int32_t> ParseDecimal(const std::string& token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    // An empty token or a lone sign is no number.
    if (i == token.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return std::nullopt;
        value = value * 10 + (token[i] - '0');
        // One above the maximum is let through so that "-2147483648" can be negated below;
        // stopping here also keeps a long digit string from overflowing 64 bits.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // Rejects 2147483648 without a minus sign.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

TextReader::TextReader(const std::string& path) : path_(path), text_(ReadFileBytes(path)) {}

// Needs pos_ inside the text; callers test Eof first.
bool TextReader::AtLineEnd() const {
    return text_[pos_] == '\n' || text_[pos_] == '\r';
}

bool TextReader::Eoln() const {
    return Eof() || AtLineEnd();
}

std::int32_t TextReader::ReadInt() {
    while (!Eof() && IsBlank(text_[pos_])) ++pos_;
    if (Eof()) return 0;
    std::string token;
    while (!Eof() && !IsBlank(text_[pos_])) token.push_back(static_cast<char>(text_[pos_++]));
    const std::optional<std::int32_t> value = ParseDecimal(token);
    if (!value) RaiseInvalidNumber(path_);
    return *value;
}

// A short line gives a short result, without padding.
std::string TextReader::ReadString(std::size_t width) {
    std::string result;
    while (result.size() < width && !Eoln()) result.push_back(static_cast<char>(text_[pos_++]));
    return result;
}

void TextReader::ReadLn() {
    while (!Eoln()) ++pos_;
    if (Eof()) return;
    // A lone '\r' ends a line as well; a '\n' right after it belongs to the same line end.
    if (text_[pos_] == '\r') {
        ++pos_;
        if (!Eof() && text_[pos_] == '\n') ++pos_;
    } else {
        ++pos_;
    }
}

std::int32_t StrToInt(const std::string& text) {
    // Skips spaces only, so a leading tab or a trailing space is an error here.
    std::size_t start = 0;
    while (start < text.size() && text[start] == ' ') ++start;
    const std::optional<std::int32_t> value = ParseDecimal(text.substr(start));
    if (!value) throw ConvertError("'" + text + "' is not a valid integer value");
    return *value;
}
