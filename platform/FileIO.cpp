/*
 * Reads whole files into memory and replaces files by way of a temporary neighbour. A write has
 * four steps whose order matters: fill the temporary file, sync it, rename it, sync the folder.
 * Failure messages are built from errno, so they are composed before a cleanup call can overwrite
 * it. Descriptors belong to a small scope guard, which lets the functions return early without
 * leaking them.
 */
#include "platform/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Closes a POSIX descriptor when it goes out of scope.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() {
        // Forgets the descriptor before closing it, so the destructor does not close the same
        // number again, when it may already belong to another file.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

// Reads errno itself, so call it straight after the failing call, before unlink or anything else
// that can change errno.
std::string Describe(std::string_view what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    // write may take only part of the data: with 10 bytes given and 4 taken, the view shrinks to
    // the last 6 and the loop goes round again.
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes a completed rename durable. Some file systems refuse fsync on folders (EINVAL); the rename
// has happened either way, so only real I/O errors count as failure.
bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) {
        error = Describe("cannot open folder", folder);
        return false;
    }
    if (::fsync(dir.get()) != 0 && errno != EINVAL && errno != EROFS) {
        error = Describe("cannot sync folder", folder);
        return false;
    }
    return true;
}

}  // namespace

// Appends to the file name, so save.json becomes save.json.tmp in the same folder; rename cannot
// move a file across file systems.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    return tmp;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the failure flag on text, not on in, so it comes back as an empty string
    // and not as nothing.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

FileRead ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes) {
    FileRead out;
    const auto fail = [&](ReadStatus status, std::string why) {
        out.status = status;
        out.contents.clear();
        out.error = "cannot read " + path.string() + ": " + why;
        return out;
    };
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        const int err = errno;
        if (err == ENOENT) return fail(ReadStatus::Missing, "no such file");
        if (err == EACCES || err == EPERM) return fail(ReadStatus::NoAccess, std::strerror(err));
        return fail(ReadStatus::Failed, std::strerror(err));
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return fail(ReadStatus::Failed, std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return fail(ReadStatus::NotAFile, "it is a folder, not a file");
    const std::string limit = std::to_string(maxBytes) + " bytes";
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > maxBytes)
        return fail(ReadStatus::TooLarge, "larger than the limit of " + limit);
    // Pipes and devices have no size up front: read until the limit and one byte past it.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            if (err == EISDIR) return fail(ReadStatus::NotAFile, "it is a folder, not a file");
            return fail(ReadStatus::Failed, std::strerror(err));
        }
        // Checked before appending, so contents never exceeds maxBytes. With a limit of 100000, a
        // first chunk of 65536 is kept and a second of 34465 is refused, since the sum is 100001;
        // exactly 100000 passes.
        if (out.contents.size() + static_cast<std::size_t>(n) > maxBytes)
            return fail(ReadStatus::TooLarge, "larger than the limit of " + limit);
        out.contents.append(chunk, static_cast<std::size_t>(n));
    }
    out.status = ReadStatus::Ok;
    return out;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error) {
    const std::filesystem::path tmp = TemporaryPathFor(path);
    FileDescriptor fd(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        error = Describe("cannot create", tmp);
        return false;
    }
    const bool written = WriteAll(fd.get(), contents);
    // Stops at the first step that fails. The sync must come before the rename, or a power cut
    // could leave the final name on incomplete data.
    if (!written || ::fsync(fd.get()) != 0 || !fd.Close()) {
        error = Describe("cannot write", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path);
        ::unlink(tmp.c_str());
        return false;
    }
    std::filesystem::path folder = path.parent_path();
    // A bare name such as save.json has an empty parent, and opening an empty path fails, so the
    // current folder is synced.
    if (folder.empty()) folder = ".";
    return SyncFolder(folder, error);
}

}  // namespace platform
