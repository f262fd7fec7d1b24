// FileIO — whole-file reads and crash-safe whole-file writes.
//
// WriteFileAtomically(path, contents, error) replaces `path` so that, whatever happens to the
// process or the machine, a reader later finds either the old file or the complete new one:
// the bytes go to "<path>.tmp" first, are synced to disk, the temporary file is renamed over
// `path`, and the folder is synced so the rename itself survives a power cut. A stale "<path>.tmp"
// left by a killed writer is simply overwritten by the next write.
//
// ReadWholeFile(path) returns the file's bytes, or nothing when it cannot be opened or read.
// ReadFileBounded(path, maxBytes) says why a read failed: the file is absent, is a folder, cannot
// be opened for lack of permission, is larger than `maxBytes` (a device such as /dev/zero counts
// as endless), or failed in the middle. Callers that must tell "damaged" from "cannot be read"
// (the player's files) and callers that take a file from the command line use it.
// None of these calls throws; failures come back as a false / empty result with a readable
// message.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

enum class ReadStatus { Ok, Missing, NotAFile, NoAccess, TooLarge, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string contents;  // the bytes, when status is Ok
    std::string error;     // "cannot read <path>: <why>", when it is not
    bool ok() const { return status == ReadStatus::Ok; }
};

FileRead ReadFileBounded(const std::filesystem::path& path, std::size_t maxBytes);

// Returns true when the new contents are durably in place; otherwise fills `error` and leaves the
// old file untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                         std::string& error);

// The temporary name WriteFileAtomically writes to before the rename.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

}  // namespace platform
