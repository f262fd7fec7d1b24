/*
 * Converts a ghost run to and from JSON, loads and saves it, and decides which of two runs is
 * better. Loading passes the text through FromJson, which checks the kind, version, character and
 * moves before a run is handed out. A file that fails those checks is renamed out of the way and
 * the caller gets no ghost. Failures come back as an empty result or false with a reason in
 * `error`, not as JSON exceptions.
 */
#include "race/GhostRun.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/FileIO.h"

namespace race {

namespace {

// Accepts "Player" followed by one to three digits: "Player7" passes, while "Player" (6
// characters) and "Player1234" (10) fail on length.
bool IsCharacterName(const std::string& name) {
    if (name.size() < 7 || name.size() > 9 || name.rfind("Player", 0) != 0) return false;
    for (std::size_t i = 6; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}

// Once the rename succeeds, the next load finds no file at the path and does not warn again. The
// error code overload keeps a failed rename from throwing; the file then stays and is reported
// again on the next load.
void SetAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path aside = path;
    aside += ".bad";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    engine::Debug::LogWarning("Ghost file '", path.string(), "' is unusable (", why, "); ",
                              ec ? "left in place" : "set aside as '" + aside.string() + "'",
                              "; racing without a ghost");
}

}  // namespace

std::string ToJson(const GhostRun& run) {
    nlohmann::ordered_json j;
    j["kind"] = kGhostKind;
    j["version"] = kGhostVersion;
    j["seed"] = run.seed;
    j["character"] = run.character;
    j["distance"] = run.distance;
    j["finishTime"] = run.finishTime;
    auto moves = nlohmann::ordered_json::array();
    // Each move becomes a pair such as [120,"3"]. The code is wrapped in a string because a bare
    // char would be written as a number.
    for (const GhostMove& m : run.moves) moves.push_back({m.step, std::string(1, m.code)});
    j["moves"] = std::move(moves);
    return j.dump() + "\n";
}

std::optional<GhostRun> FromJson(std::string_view text, std::string& error) {
    // With exceptions switched off the parser returns a discarded value for malformed text, which
    // the next test catches.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not JSON";
        return std::nullopt;
    }
    // A missing key read with at() or a value of the wrong type throws inside this block, and the
    // handler turns it into an error text.
    try {
        if (j.value("kind", std::string()) != kGhostKind) {
            error = "not a ghost file";
            return std::nullopt;
        }
        // A missing version reads as -1 and is refused like any other mismatch.
        if (j.value("version", -1) != kGhostVersion) {
            error = "version " + std::to_string(j.value("version", -1));
            return std::nullopt;
        }
        GhostRun run;
        run.seed = j.at("seed").get<std::uint64_t>();
        run.character = j.at("character").get<std::string>();
        run.distance = j.at("distance").get<float>();
        run.finishTime = j.at("finishTime").get<float>();
        if (!IsCharacterName(run.character)) {
            error = "character \"" + run.character + "\"";
            return std::nullopt;
        }
        std::uint64_t last = 0;
        for (const auto& m : j.at("moves")) {
            const auto step = m.at(0).get<std::uint64_t>();
            const auto code = m.at(1).get<std::string>();
            if (code.size() != 1 || code[0] < '1' || code[0] > '4') {
                error = "move code \"" + code + "\"";
                return std::nullopt;
            }
            // Equal steps are allowed, so 5, 5, 9 passes and 5, 4 is refused. GhostReplay relies
            // on this order: it stops at the first move that is not yet due and would hold back an
            // earlier one behind it.
            if (step < last) {
                error = "moves out of order";
                return std::nullopt;
            }
            last = step;
            run.moves.push_back({step, code[0]});
        }
        return run;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::filesystem::path GhostPath() {
    // Without the app's services (a bare test engine) there is no data folder and no ghost.
    if (!platform::ApplicationServices::currentOrNull()) return {};
    return std::filesystem::path(platform::Application::persistentDataPath()) / kGhostFileName;
}

// A missing file is normal and returns nothing silently. A file that cannot be read is logged but
// left alone; only one whose content is refused is set aside.
std::optional<GhostRun> LoadGhost(const std::filesystem::path& path) {
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const auto text = platform::ReadWholeFile(path);
    if (!text) {
        engine::Debug::LogWarning("Ghost file '", path.string(), "' cannot be read");
        return std::nullopt;
    }
    std::string error;
    auto run = FromJson(*text, error);
    if (!run) SetAside(path, error);
    return run;
}

bool SaveGhost(const std::filesystem::path& path, const GhostRun& run, std::string& error) {
    if (path.empty()) {
        error = "no data folder";
        return false;
    }
    return platform::WriteFileAtomically(path, ToJson(run), error);
}

// A negative finish time means the run did not finish. Ties keep the stored ghost, since both
// comparisons are strict.
bool Beats(const GhostRun& candidate, const std::optional<GhostRun>& stored) {
    if (!stored) return true;
    const bool done = candidate.finishTime >= 0, storedDone = stored->finishTime >= 0;
    // When just one of the two finished, that one wins whatever the distances: a finish in 90
    // beats an unfinished run of any length.
    if (done != storedDone) return done;
    if (done) return candidate.finishTime < stored->finishTime;
    return candidate.distance > stored->distance;
}

}  // namespace race
