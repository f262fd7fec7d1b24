// FileBackup — keeps a damaged file out of the way under a numbered name that nothing overwrites.
//
//   auto kept = platform::KeepAsideByMove(file, ".damaged");   // prefs.json ->
//   prefs.json.damaged.3 auto kept = platform::KeepAsideCopy(file, ".damaged", bytesAsRead);
//
// The number is one above the highest already in the folder, so a second damage never replaces
// the copy of the first; only the newest kKeptAsideCount copies stay, older ones are removed.
// A copy is written atomically (see FileIO.h). Nothing here throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int kKeptAsideCount = 5;

struct KeptAside {
    bool ok = false;
    std::filesystem::path path;  // where the file went, when ok
    std::string error;           // why not, when not
};

// Renames `file` to the next numbered name.
KeptAside KeepAsideByMove(const std::filesystem::path& file, std::string_view suffix);
// Writes `contents` (the file's bytes as read) under the next numbered name; `file` stays.
KeptAside KeepAsideCopy(const std::filesystem::path& file, std::string_view suffix,
                        std::string_view contents);

// The numbered names already kept for `file`, oldest first.
std::vector<std::filesystem::path> KeptAsideFiles(const std::filesystem::path& file,
                                                  std::string_view suffix);

}  // namespace platform
