// Feeds arbitrary files to the save-file loader. Properties: it never crashes, and whatever the
// input, the file it leaves behind passes its own check on the next load.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto log = std::make_shared<engine::MemoryLogSink>();
    static const bool added = (engine::LogRouter::Get().Add(log), true);
    (void)added;

    {
        std::ofstream out(SaveLoadManager::GetFilePath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveData::Instance() = SaveData{};
    SaveLoadManager::LoadGame();

    SaveData::Instance() = SaveData{};
    log->Clear();
    SaveLoadManager::LoadGame();
    if (log->Contains(engine::LogLevel::Warning, "Changes Detected"))
        fuzz::Fail("the file the loader left does not pass its own check");
    log->Clear();
    return 0;
}
