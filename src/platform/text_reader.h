// Reading of the game's text data files the way the classic Pascal Read and ReadLn read text:
// numbers are blank-separated and read across line ends, strings are fixed-width and stop at the
// line end. CRLF and LF line ends both work.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class TextReader {
  public:
    // Opens a file by a game path; a missing or unreadable file raises IoError.
    explicit TextReader(const std::string& path);

    // Skips blanks and line ends, then reads a decimal integer with an optional sign. At the end
    // of the file it reads 0; anything else that is not a number raises IoError.
    std::int32_t ReadInt();
    // Up to `width` characters, stopping before the line end (which stays unread).
    std::string ReadString(std::size_t width);
    // Skips the rest of the line and its line end.
    void ReadLn();

    bool Eof() const { return pos_ >= text_.size(); }
    // At a line end, or at the end of the file.
    bool Eoln() const;

    const std::string& path() const { return path_; }

  private:
    bool AtLineEnd() const;

    std::string path_;
    std::vector<std::uint8_t> text_;
    std::size_t pos_ = 0;
};

// The conversion error of a text that is not a whole decimal integer.
class ConvertError : public std::runtime_error {
  public:
    explicit ConvertError(const std::string& message) : std::runtime_error(message) {}
};

// A decimal integer with optional leading blanks and sign, nothing after it; anything else
// raises ConvertError.
std::int32_t StrToInt(const std::string& text);
