// ReplayShelf — the replays the result page saved, kept in a folder of the data folder.
//
//     app::ReplayShelf shelf(dataFolder / app::ReplayShelf::kFolderName);
//     std::string error;
//     if (auto file = shelf.Put(replayText, distance, error)) ... saved as *file
//
// Each replay is a file "run-<number>-<distance>m.replay", numbered in the order of saving. After
// a save the shelf keeps the kKeepLatest latest and the one of the longest distance (the earlier
// of equals); every other replay of that name pattern is removed. Files of any other name are
// never touched, so nothing of the player's is lost to a mistaken pattern.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class ReplayShelf {
  public:
    static constexpr const char* kFolderName = "replays";
    static constexpr std::size_t kKeepLatest = 5;

    struct Entry {
        std::filesystem::path file;
        std::uint64_t number = 0;
        int distance = 0;
    };

    explicit ReplayShelf(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // Writes the replay (creating the folder when needed) and prunes the shelf; the new file's
    // path, or nothing with `error` set when it could not be written.
    std::optional<std::filesystem::path> Put(const std::string& contents, int distance,
                                             std::string& error) const;
    // The shelf's replays, oldest first.
    std::vector<Entry> entries() const;

  private:
    void prune() const;
    std::filesystem::path folder_;
};

}  // namespace app
