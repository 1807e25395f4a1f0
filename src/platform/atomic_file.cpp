#include "platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/io_error.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Closes and removes the temporary file unless it was renamed into place.
class TemporaryFile {
  public:
    TemporaryFile(fs::path path, int fd) : path_(std::move(path)), fd_(fd) {}
    ~TemporaryFile() {
        Close();
        if (!kept_) ::unlink(path_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int Fd() const { return fd_; }
    const fs::path& Path() const { return path_; }
    bool Close() {
        if (fd_ < 0) return true;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Keep() { kept_ = true; }

  private:
    fs::path path_;
    int fd_;
    bool kept_ = false;
};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    RaiseIoError(what + ": " + path + " (" + std::strerror(error) + ")");
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const fs::path target = ResolveGamePath(path);
    std::error_code ec;
    if (fs::is_directory(target, ec)) RaiseIoError("Access denied: " + path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");

    // Beside the target, so the rename stays on one file system; O_EXCL never reuses a file
    // someone else holds. The name is short, so any name the target may have still leaves room.
    int fd = -1;
    fs::path temporary;
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = folder / (".calderyn-" + std::to_string(::getpid()) + "-" +
                              std::to_string(attempt) + ".tmp");
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && (errno != EEXIST || attempt >= 100)) Fail("Cannot create file", path, errno);
    }
    TemporaryFile file(temporary, fd);

    if (!WriteAll(file.Fd(), bytes)) Fail("Disk write error", path, errno);
    if (::fsync(file.Fd()) != 0) Fail("Disk write error", path, errno);
    if (!file.Close()) Fail("Disk write error", path, errno);
    if (::rename(file.Path().c_str(), target.c_str()) != 0) Fail("Cannot create file", path, errno);
    file.Keep();

    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
