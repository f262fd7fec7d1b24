/*
 * Keeps one secret in a file. Save restricts the temporary file before the secret is written, then
 * restricts the final file as well; Load reads it back, and Clear removes both names.
 */
#include "platform/CredentialStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "platform/FileIO.h"

namespace platform {
namespace {

// Creates (or narrows) a file so that only its owner may read it, before any secret goes in.
bool OwnerOnly(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    // The mode passed to open applies only to a file it creates, so fchmod is what narrows one
    // left from earlier.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

bool FileCredentialStore::Save(const std::string& secret) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    std::string error;
    if (!OwnerOnly(TemporaryPathFor(path_)) || !WriteFileAtomically(path_, secret, error)) {
        engine::Debug::LogError("Could not keep the sign-in credential: ", error);
        return false;
    }
    return OwnerOnly(path_);
}

std::optional<std::string> FileCredentialStore::Load() {
    auto text = ReadWholeFile(path_);
    // An empty file counts as no credential, the same as an unreadable one.
    if (!text || text->empty()) return std::nullopt;
    return text;
}

void FileCredentialStore::Clear() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    std::filesystem::remove(TemporaryPathFor(path_), ec);
}

}  // namespace platform
