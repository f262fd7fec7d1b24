// Shared set-up of the fuzz targets: a quiet log and a scratch data folder.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "platform/Application.h"

namespace fuzz {

// Errors about bad input are the expected outcome of nearly every run; printing each one would
// slow the fuzzer to a crawl. A threshold above every level silences the stderr sink.
inline void SilenceLog() {
    engine::LogRouter::Get().SetStderrThreshold(static_cast<engine::LogLevel>(3));
}

// A data folder for the whole run, preferably in memory (/dev/shm) so that the durable writes do
// not wait for a disk. Installed as the application's data folder.
inline const std::filesystem::path& ScratchDataFolder() {
    static const std::filesystem::path folder = [] {
        const char* base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = std::string(base) + "/lanerush-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    static const bool cleanup = (std::atexit([] {
                                     std::error_code ec;
                                     std::filesystem::remove_all(folder, ec);
                                 }),
                                 true);
    (void)cleanup;
    static const auto services =
        std::make_unique<platform::ApplicationServices>(folder, platform::Settings{}, nullptr);
    return folder;
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
}

}  // namespace fuzz
