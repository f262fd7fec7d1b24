// GhostRun — the player's best race kept as a timeline of move codes, and its small file.
//
//     race::GhostRun run;                        // seed, character, distance, finish, moves
//     run.moves.push_back({step, '3'});          // fixed physics steps since the release
//     race::SaveGhost(race::GhostPath(), run, error);
//     auto ghost = race::LoadGhost(race::GhostPath());   // nothing when missing or unusable
//
// The file is JSON, written atomically (a crash leaves the old or the new file):
//     {"kind": "lanerush-ghost", "version": 1, "seed": 1, "character": "Player3",
//      "distance": 301.2, "finishTime": 66.5, "moves": [[12, "2"], [40, "3"], ...]}
// Moves are keyed to fixed physics steps counted from the race start's "GO", not to frames, so
// a replay at any frame rate makes every move after the same amount of simulated time. A file of
// another kind or version, or a damaged one (bad JSON, a move code outside "1".."4", steps out of
// order, an odd character name), is set aside as "<name>.bad" with a warning; the race then runs
// without a ghost.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace race {

inline constexpr const char* kGhostFileName = "ghost.json";
inline constexpr const char* kGhostKind = "lanerush-ghost";
inline constexpr int kGhostVersion = 1;

struct GhostMove {
    std::uint64_t step = 0;  // fixed steps since the release
    char code = '3';         // '1' .. '4'
    bool operator==(const GhostMove&) const = default;
};

struct GhostRun {
    std::uint64_t seed = 0;
    std::string character = "Player1";
    float distance = 0;       // race distance reached
    float finishTime = -1.f;  // seconds from the release to the finish; -1 when not finished
    std::vector<GhostMove> moves;
};

std::string ToJson(const GhostRun& run);
// Nothing (and the reason in `error`) for anything but a well-formed ghost of this version.
std::optional<GhostRun> FromJson(std::string_view text, std::string& error);

// The ghost file in the data folder.
std::filesystem::path GhostPath();
// The ghost at `path`; a missing file is no ghost, an unusable one is set aside with a warning.
std::optional<GhostRun> LoadGhost(const std::filesystem::path& path);
bool SaveGhost(const std::filesystem::path& path, const GhostRun& run, std::string& error);

// Whether `candidate` is a better race than `stored`: a finish beats no finish, an earlier finish
// a later one, and without finishes the longer distance wins.
bool Beats(const GhostRun& candidate, const std::optional<GhostRun>& stored);

}  // namespace race
