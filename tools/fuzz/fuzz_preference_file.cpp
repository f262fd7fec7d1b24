// Feeds arbitrary files to the preference-store loader. Properties: it never crashes; a file it
// rejects in whole or in part is kept aside byte for byte; what it keeps saves and reloads to the
// same values, and the game's own file is never rejected.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/FileBackup.h"
#include "platform/FileIO.h"
#include "platform/PreferenceStore.h"
#include "tools/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    fuzz::ScratchDataFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::ScratchDataFolder() / "prefs.json";
    const auto keptAside = [&] {
        return platform::KeptAsideFiles(file, platform::PreferenceStore::kDamagedSuffix);
    };
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& old : keptAside()) std::filesystem::remove(old, ec);
    { std::ofstream(file, std::ios::binary | std::ios::trunc) << input; }

    platform::PreferenceStore store(file);
    const auto kept = keptAside();
    if (kept.size() > 1) fuzz::Fail("one damage kept more than once");
    if (kept.size() == 1 && platform::ReadWholeFile(kept[0]) != input)
        fuzz::Fail("damaged copy differs");
    // Re-save everything it read (a write marks the store changed), reload, save again: the two
    // files must be identical, i.e. every value survived its round trip.
    const auto resave = [](platform::PreferenceStore& s) {
        s.SetInt("__fuzz_marker", 1);
        s.DeleteKey("__fuzz_marker");
        if (!s.Save()) fuzz::Fail("save failed");
    };
    resave(store);
    const std::string first = platform::ReadWholeFile(file).value_or("<unreadable>");
    platform::PreferenceStore reloaded(file);
    if (keptAside().size() != kept.size()) fuzz::Fail("own file rejected");
    resave(reloaded);
    if (platform::ReadWholeFile(file) != first) fuzz::Fail("values changed in a round trip");
    return 0;
}
