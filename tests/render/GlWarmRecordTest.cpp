// The note that the driver's cache holds every warm state: beside that cache, for one renderer,
// and none while the cache is switched off.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/render/detail/GlWarmRecord.h"

using engine::GlWarmRecord;
namespace fs = std::filesystem;

namespace {

// MESA_SHADER_CACHE_DIR at a folder of the test's own, and the cache switched on.
struct DriverCache {
    fs::path dir = fs::temp_directory_path() / ("lanerush-record-" + std::to_string(::getpid()));
    std::optional<std::string> oldDir, oldOff;
    DriverCache() {
        if (const char* v = std::getenv("MESA_SHADER_CACHE_DIR")) oldDir = v;
        if (const char* v = std::getenv("MESA_SHADER_CACHE_DISABLE")) oldOff = v;
        ::setenv("MESA_SHADER_CACHE_DIR", dir.c_str(), 1);
        ::unsetenv("MESA_SHADER_CACHE_DISABLE");
    }
    ~DriverCache() {
        oldDir ? ::setenv("MESA_SHADER_CACHE_DIR", oldDir->c_str(), 1)
               : ::unsetenv("MESA_SHADER_CACHE_DIR");
        oldOff ? ::setenv("MESA_SHADER_CACHE_DISABLE", oldOff->c_str(), 1)
               : ::unsetenv("MESA_SHADER_CACHE_DISABLE");
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

}  // namespace

TEST(GlWarmRecord, NotedBesideTheDriversCacheForOneRenderer) {
    const DriverCache cache;
    const fs::path path = GlWarmRecord::Path();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.parent_path(), cache.dir / "lanerush");
    EXPECT_FALSE(GlWarmRecord::Renderer());

    GlWarmRecord::Write("llvmpipe (LLVM 15), GL 4.5");
    EXPECT_EQ(GlWarmRecord::Renderer(), "llvmpipe (LLVM 15), GL 4.5");
    EXPECT_TRUE(GlWarmRecord::Holds("llvmpipe (LLVM 15), GL 4.5"));
    EXPECT_FALSE(GlWarmRecord::Holds("llvmpipe (LLVM 16), GL 4.5")) << "another driver's build";

    std::ofstream(path, std::ios::trunc) << "";  // a damaged note is no note
    EXPECT_FALSE(GlWarmRecord::Renderer());

    ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    EXPECT_TRUE(GlWarmRecord::Path().empty()) << "no cache, no note";
    EXPECT_FALSE(GlWarmRecord::Renderer());
}
