#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/io_error.h"

namespace fs = std::filesystem;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The longest leading part of the path, up to a separator, that names an existing folder as
// written and holds a "\\": on Linux that is a character of a folder name (the game folder may
// be called so), not a separator.
std::size_t LiteralFolderPrefix(const std::string& path) {
    std::size_t longest = 0;
    std::error_code ec;
    for (std::size_t i = path.find('\\'); i != std::string::npos && i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '\\' && path[i] != '/') continue;
        const std::string prefix = path.substr(0, i);
        if (prefix.find('\\') != std::string::npos && fs::is_directory(prefix, ec)) longest = i;
    }
    return longest;
}

}  // namespace

std::string CurrentDirectory() {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return ec ? std::string(".") : here.string();
}

fs::path ResolveGamePath(const std::string& path) {
    const std::size_t literal = LiteralFolderPrefix(path);
    std::string text = path.substr(literal);
    std::replace(text.begin(), text.end(), '\\', '/');

    fs::path result;
    if (literal > 0) {
        result = fs::path(path.substr(0, literal));
    } else if (!text.empty() && text.front() == '/') {
        result = fs::path("/");
    }
    bool matching = true;  // once a component is missing, the rest is kept as written
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos) slash = text.size();
        std::string part = text.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            result /= part;
            continue;
        }
        std::error_code ec;
        fs::path exact = result / part;
        if (matching && !fs::exists(exact, ec)) {
            matching = false;
            fs::path dir = result.empty() ? fs::path(".") : result;
            for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
                if (SameIgnoringCase(it->path().filename().string(), part)) {
                    exact = result / it->path().filename();
                    matching = true;
                    break;
                }
            }
        }
        result = exact;
    }
    return result;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    fs::path resolved = ResolveGamePath(path);
    std::error_code ec;
    // A folder opens like a file on Linux, and reading it fails inside the stream library
    // with its own exception: refuse it here as the input/output error.
    if (fs::is_directory(resolved, ec)) RaiseIoError("Access denied: " + path);
    std::ifstream in(resolved, std::ios::binary);
    if (!in) RaiseFileNotFound(path);
    std::vector<std::uint8_t> bytes;
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        RaiseIoError("Read error: " + path);
    }
    if (in.bad()) RaiseIoError("Read error: " + path);
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    fs::path resolved = ResolveGamePath(path);
    std::ofstream out(resolved, std::ios::binary | std::ios::trunc);
    if (!out) RaiseIoError("Cannot create file: " + path);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) RaiseIoError("Disk write error: " + path);
}

bool GameFileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(ResolveGamePath(path), ec);
}
