// Feeds arbitrary files to the save-file loader. Each input is tried twice: as it is, and — when
// it holds a usable record — re-signed with the hash the game would have written, so the fuzzer
// also reaches the paths behind a passing check. Properties: nothing crashes; a correctly signed
// file passes and loads its values; whatever the input, the file the loader leaves behind passes
// its own check on the next load.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

using Json = nlohmann::ordered_json;

engine::MemoryLogSink& Log() {
    static const auto sink = [] {
        auto s = std::make_shared<engine::MemoryLogSink>();
        engine::LogRouter::Get().Add(s);
        return s;
    }();
    return *sink;
}

void WriteSaveFile(const std::string& bytes) {
    std::ofstream out(SaveLoadManager::GetFilePath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool LoadDetectsChanges() {
    Log().Clear();
    SaveData::Instance() = SaveData{};
    SaveLoadManager::LoadGame();
    return Log().Contains(engine::LogLevel::Warning, "Changes Detected");
}

// The input's record with the hash the game would give it, or nothing when it holds none.
std::optional<std::string> Resigned(const std::string& input, SaveData& record) {
    Json doc = Json::parse(input, nullptr, /*allow_exceptions=*/false);
    std::string error;
    if (!doc.is_object() || !record.ApplyJson(doc, error)) return std::nullopt;
    SaveData::Instance() = record;
    doc["hashedSaveData"] = SaveLoadManager::GetHashedData(SaveLoadManager::JsonConvertor());
    return doc.dump(2, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);

    WriteSaveFile(input);
    LoadDetectsChanges();
    if (LoadDetectsChanges()) fuzz::Fail("the file the loader left does not pass its own check");

    SaveData record;
    if (const auto signedFile = Resigned(input, record)) {
        WriteSaveFile(*signedFile);
        if (LoadDetectsChanges()) fuzz::Fail("a correctly signed file failed its check");
        const SaveData& live = SaveData::Instance();
        if (live.UserCoins != record.UserCoins || live.username != record.username ||
            live.isPlayerUnlocked != record.isPlayerUnlocked || !live.password.empty())
            fuzz::Fail("a correctly signed file loaded other values");
    }
    return 0;
}
