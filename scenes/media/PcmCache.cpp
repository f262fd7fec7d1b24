/*
 * Keeps rendered sound samples as files in a per-user cache folder, so that they can be read back
 * instead of made again. KeyFor turns a description into a file name, Store writes header and
 * samples under it, and Load gives them back only if format, size and digest all match. Anything
 * else counts as a miss, never as an error. Store fills a temporary file and renames it into
 * place, so a reader finds either no file or a complete one.
 */
#include "scenes/media/PcmCache.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

#include "platform/Crypto.h"
#include "platform/DataFolder.h"
#include "platform/FileIO.h"

namespace media {
namespace {

namespace fs = std::filesystem;

// File layout, in this machine's byte order (a cache never leaves the machine; the order mark
// turns a foreign file into a miss):
//   8  magic "LRPCM001"
//   4  byte-order mark 0x01020304      4  channels      4  sample rate      4  zero
//   8  frames
//  32  SHA-256 of the samples
//   .. the float samples, interleaved
constexpr char kMagic[8] = {'L', 'R', 'P', 'C', 'M', '0', '0', '1'};
constexpr std::uint32_t kOrderMark = 0x01020304u;
// The 8 magic bytes plus the 56 bytes of Header; the samples start here. Load reads the fields at
// fixed offsets (8, 12, 16, 24, 32), so a change of layout must be made there and in Store
// together.
constexpr std::size_t kHeaderSize = 64;

struct Header {
    std::uint32_t order = kOrderMark;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t zero = 0;
    std::uint64_t frames = 0;
    platform::Sha256Digest digest{};
};

// Copies the raw bytes of the value, so T must be a plain type without pointers.
template <class T>
void Put(std::string& out, const T& v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}
// Copies instead of casting the pointer, as the bytes need not be aligned for T. It checks no
// bounds: the caller must know that `at` plus the size of T fits.
template <class T>
T Get(std::string_view in, std::size_t at) {
    T v;
    std::memcpy(&v, in.data() + at, sizeof v);
    return v;
}

std::string_view AsBytes(std::span<const float> samples) {
    return {reinterpret_cast<const char*>(samples.data()), samples.size_bytes()};
}

}  // namespace

// With "/var/c" as the first value the result is /var/c/lanerush; with "cache" or an empty value
// it falls back to .cache under home. Without a home either, there is no folder.
std::optional<fs::path> PcmCache::FolderFor(std::string_view xdgCacheHome, std::string_view home) {
    const fs::path xdg(xdgCacheHome);
    if (xdg.is_absolute()) return xdg / "lanerush";  // relative values are ignored, as XDG says
    if (home.empty()) return std::nullopt;
    return fs::path(home) / ".cache" / "lanerush";
}

std::optional<fs::path> PcmCache::DefaultFolder() {
    // getenv gives null for an unset variable, and a string_view must not be built from null,
    // hence the empty string.
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    return FolderFor(xdg ? xdg : "", platform::EnvironmentPaths::FromProcess().home);
}

std::string PcmCache::KeyFor(std::string_view description) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (std::uint8_t b : platform::Sha256(description)) {
        // High half first, so byte 0xA7 becomes "a7". The 64 characters are all hex digits and fit
        // any file name, whatever the description holds.
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    return key;
}

fs::path PcmCache::PathFor(std::string_view key) const {
    return folder_ / (std::string(key) + ".pcm");
}

std::optional<std::vector<float>> PcmCache::Load(std::string_view key, int channels, int sampleRate,
                                                 std::size_t frames) const {
    const std::optional<std::string> file = platform::ReadWholeFile(PathFor(key));
    // This check must come first: the reads below rely on a full header being there.
    if (!file || file->size() < kHeaderSize) return std::nullopt;
    const std::string_view in(*file);
    if (std::memcmp(in.data(), kMagic, sizeof kMagic) != 0) return std::nullopt;
    if (Get<std::uint32_t>(in, 8) != kOrderMark ||
        Get<std::uint32_t>(in, 12) != static_cast<std::uint32_t>(channels) ||
        Get<std::uint32_t>(in, 16) != static_cast<std::uint32_t>(sampleRate) ||
        Get<std::uint64_t>(in, 24) != frames)
        return std::nullopt;
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    // The size must match exactly, so a cut or overlong file is a miss and the copy below fills
    // the vector precisely. 100 stereo frames need 64 + 200 * 4 = 864 bytes.
    if (in.size() != kHeaderSize + count * sizeof(float)) return std::nullopt;
    const std::string_view payload = in.substr(kHeaderSize);
    const auto digest = Get<platform::Sha256Digest>(in, 32);
    // Catches damaged samples that still have the right length.
    if (platform::Sha256(payload) != digest) return std::nullopt;
    std::vector<float> samples(count);
    std::memcpy(samples.data(), payload.data(), payload.size());
    return samples;
}

bool PcmCache::Store(std::string_view key, int channels, int sampleRate,
                     std::span<const float> samples, std::string& error) const {
    Header h;
    h.channels = static_cast<std::uint32_t>(channels);
    h.sampleRate = static_cast<std::uint32_t>(sampleRate);
    // The sample count should be a multiple of the channels. Five samples in stereo would be
    // recorded as 2 frames, and Load would then refuse the file for its size.
    h.frames = channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    h.digest = platform::Sha256(AsBytes(samples));
    std::string bytes(kMagic, sizeof kMagic);
    Put(bytes, h.order);
    Put(bytes, h.channels);
    Put(bytes, h.sampleRate);
    Put(bytes, h.zero);
    Put(bytes, h.frames);
    Put(bytes, h.digest);
    bytes.append(AsBytes(samples));

    if (!platform::CreateDataFolder(folder_, error)) return false;
    const fs::path target = PathFor(key);
    // A name of this writer's own, so writers of one sound never share a temporary file.
    const fs::path temp =
        folder_ /
        (std::string(key) + "." + std::to_string(::getpid()) + "-" +
         std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()) % 100000) +
         ".tmp");
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check, because buffered bytes may fail to reach the disk only at this
        // point.
        out.close();
        if (!out) {
            error = "cannot write " + temp.string();
            fs::remove(temp, ec);
            return false;
        }
    }
    // Both names are in the same folder, so the rename replaces an older file in one step.
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built before the clean-up, since remove overwrites `ec`.
        error = "cannot move " + temp.string() + " into place: " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace media
